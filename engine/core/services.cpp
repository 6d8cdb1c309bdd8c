#include "engine/core/services.h"

#include <iterator>

namespace eng::services {

namespace {

// Dependencies come first: the GUI reads input and resources, audio and render read resources.
// Within a phase the hooks run in this order: Input is input, then resource unloads,
// then asynchronous scene loads.
constexpr Service kServices[] = {
    {"log", nullptr, ResetLog},
    {"device", nullptr, ResetDevice},
    {"input", InstallInput, ResetInput},
    {"resources", InstallResources, ResetResources},
    {"scenes", InstallScenes, ResetScenes},
    {"network", InstallNetwork, ResetNetwork},
    {"physics", InstallPhysics, ResetPhysics},
    {"audio", InstallAudio, ResetAudio},
    {"animation", InstallAnimation, ResetAnimation},
    {"animator", InstallAnimator, ResetAnimator},
    {"render", InstallRender, ResetRender},
    {"canvas", InstallCanvas, ResetCanvas},
    {"gui", InstallGui, ResetGui},
    {"capture", nullptr, ResetCapture},
    {"nav", nullptr, ResetNav},
    {"ads", InstallAds, ResetAds},
};

}  // namespace

std::span<const Service> All() { return kServices; }

void InstallAll(Runtime& rt) {
  for (const Service& s : kServices)
    if (s.install) s.install(rt);
}

void ResetAll() {
  for (auto it = std::rbegin(kServices); it != std::rend(kServices); ++it)
    if (it->reset) it->reset();
}

}  // namespace eng::services
