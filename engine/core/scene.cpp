/*
 * Keeps the list of registered scenes and carries out the switch from one to another. A direct
 * load runs SwitchNow at once, or leaves it in the runtime's end-of-frame slot when a frame is
 * running. An asynchronous load only records a handle and the frame number; AdvanceAsync, hooked
 * into the Input phase, then moves it along and fills the same slot. All of this shares the one
 * State behind S(), where a scene's position in `scenes` is its build index, so entries are
 * replaced in place and not removed.
 */
#include "engine/core/scene.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_file.h"
#include "engine/core/services.h"
#include "engine/io/settings.h"

namespace eng::SceneManager {

namespace {

struct Entry {
  std::string name;
  std::function<void()> build;
};

struct State {
  std::vector<Entry> scenes;
  std::string active;
  int active_index = -1;
  std::shared_ptr<AsyncLoad> async;
  long long async_frame = 0;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
  int next_listener = 1;
};

// A function-local static, so a Register call made during static initialisation already finds the
// state constructed.
State& S() {
  static State s;
  return s;
}

// Needs a valid index; callers check it. A builder that throws is logged and the switch still
// completes: what it had made is woken and the listeners are called.
void SwitchNow(int index) {
  State& s = S();
  Runtime& rt = Runtime::Get();
  Settings::Save();
  rt.DestroyAllButSurvivors();
  s.active = s.scenes[index].name;
  s.active_index = index;
  // Build everything first, then give the new objects their creation calls.
  size_t before = rt.objects().size();
  rt.HoldLifecycle();
  try {
    s.scenes[index].build();
  } catch (const std::exception& e) {
    LogError("building scene " + s.active + " failed: " + e.what());
  }
  rt.ReleaseLifecycle();
  // The roots are gathered before any is woken, because creation calls may make objects and grow
  // the list being walked.
  std::vector<Object*> fresh;
  for (size_t i = before; i < rt.objects().size(); ++i) {
    Object* o = rt.objects()[i].get();
    if (!o->transform().parent()) fresh.push_back(o);
  }
  for (Object* o : fresh) rt.AwakeObjectTree(o);
  // Iterates over a copy, so a listener may add or remove listeners without invalidating the loop.
  auto listeners = s.listeners;
  for (auto& l : listeners) l.second(s.active);
}

// For a request made in frame 10, progress is 0.5 in frame 11 and 0.9 in frame 12, whose end runs
// the switch and sets 1 and isDone.
void AdvanceAsync() {
  State& s = S();
  if (!s.async || s.async->isDone) return;
  long long waited = Runtime::Get().frame_count - s.async_frame;
  if (waited == 1) s.async->progress = 0.5f;
  if (waited >= 2) {
    s.async->progress = 0.9f;
    // The closure shares ownership of the handle, so it can still be completed if `s.async` is
    // replaced or reset meanwhile.
    auto op = s.async;
    int index = IndexOf(op->scene);
    Runtime::Get().end_of_frame_scene_switch = [op, index] {
      SwitchNow(index);
      op->progress = 1;
      op->isDone = true;
    };
  }
}

}  // namespace

void Register(const std::string& name, std::function<void()> builder) {
  for (auto& e : S().scenes)
    if (e.name == name) {
      e.build = std::move(builder);
      return;
    }
  S().scenes.push_back({name, std::move(builder)});
}

void RegisterFile(const std::string& name, const std::string& content_path) {
  // The file is read at each switch, not here, so a bad path shows up only then, as a logged
  // error.
  Register(name, [content_path] { LoadSceneFile(content_path); });
}

bool Exists(const std::string& name) { return IndexOf(name) >= 0; }

int IndexOf(const std::string& name) {
  const auto& v = S().scenes;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) return static_cast<int>(i);
  return -1;
}

int sceneCount() { return static_cast<int>(S().scenes.size()); }

std::string NameAt(int index) {
  if (index < 0 || index >= sceneCount()) return "";
  return S().scenes[index].name;
}

bool LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    LogError("no scene with build index " + std::to_string(index));
    return false;
  }
  Runtime& rt = Runtime::Get();
  // There is one slot, so a later request in the same frame replaces this one. True means the
  // request was accepted, not that the scene was built.
  if (rt.inFrame())
    rt.end_of_frame_scene_switch = [index] { SwitchNow(index); };
  else
    SwitchNow(index);
  return true;
}

bool LoadScene(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0) {
    LogError("no scene named \"" + name + "\"");
    return false;
  }
  return LoadScene(i);
}

std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name) {
  State& s = S();
  if (!Exists(name)) {
    LogError("no scene named \"" + name + "\"");
    return nullptr;
  }
  s.async = std::make_shared<AsyncLoad>();
  s.async->scene = name;
  s.async_frame = Runtime::Get().frame_count;
  return s.async;
}

const std::string& activeSceneName() { return S().active; }
int activeSceneIndex() { return S().active_index; }

int AddLoadedListener(std::function<void(const std::string&)> fn) {
  // Ids start at 1 and ResetScenes does not restart them, so an old id cannot come to name a newer
  // listener.
  int id = S().next_listener++;
  S().listeners.emplace_back(id, std::move(fn));
  return id;
}

void RemoveLoadedListener(int id) {
  std::erase_if(S().listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace eng::SceneManager

namespace eng {

void services::InstallScenes(Runtime& rt) { rt.AddPhaseHook(Phase::Input, SceneManager::AdvanceAsync, "scenes"); }

// No scene is active and no load is under way; registered scenes and listeners stay.
void services::ResetScenes() {
  auto& s = SceneManager::S();
  s.async = nullptr;
  s.async_frame = 0;
  s.active.clear();
  s.active_index = -1;
}

}  // namespace eng
