#pragma once
// The engine's services in one fixed order: each installs its frame hooks when the runtime
// is made and is reset by Runtime::Reset. The order and the rules are in
// docs/architecture.md, "Services".
#include <span>

namespace eng {

class Runtime;

namespace services {

// One service: `install` adds its phase hooks to a runtime being made (it must not call
// Runtime::Get: the runtime is not handed out yet); `reset` brings its state back to that
// of a fresh process. Either may be null.
struct Service {
  const char* name;
  void (*install)(Runtime&);
  void (*reset)();
};

// The list, in install order; hooks of one phase run in this order and resets run in
// reverse.
std::span<const Service> All();

void InstallAll(Runtime& rt);
void ResetAll();

// Each service's pair, defined next to the service's own state.
void InstallInput(Runtime& rt);
void ResetInput();
void InstallResources(Runtime& rt);
void ResetResources();
void InstallScenes(Runtime& rt);
void ResetScenes();
void InstallPhysics(Runtime& rt);
void ResetPhysics();
void InstallAudio(Runtime& rt);
void ResetAudio();
void InstallAnimation(Runtime& rt);
void ResetAnimation();
void InstallAnimator(Runtime& rt);
void ResetAnimator();
void InstallRender(Runtime& rt);
void ResetRender();
void InstallCanvas(Runtime& rt);
void ResetCanvas();
void InstallGui(Runtime& rt);
void ResetGui();
void ResetLog();
void ResetDevice();
void InstallNetwork(Runtime& rt);
void ResetNetwork();
void ResetCapture();
void ResetNav();
void InstallAds(Runtime& rt);
void ResetAds();

}  // namespace services
}  // namespace eng
