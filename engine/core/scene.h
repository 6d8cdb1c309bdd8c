#pragma once
// Scenes: registered by name with a builder (code or a scene file); the order of
// registration gives each its build index.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct AsyncLoad {
  float progress = 0;  // 0..1
  bool isDone = false;
  std::string scene;
};

namespace SceneManager {

// Registering a name again replaces its builder and keeps its index.
void Register(const std::string& name, std::function<void()> builder);
void RegisterFile(const std::string& name, const std::string& content_path);
bool Exists(const std::string& name);
int IndexOf(const std::string& name);  // -1 when unknown
int sceneCount();
std::string NameAt(int index);  // "" when out of range

// Inside a frame the switch happens at the end of the frame; outside, at once.
// Unknown scenes are logged and refused.
bool LoadScene(const std::string& name);
bool LoadScene(int index);
// Progress is reported over the next frames; the switch happens at the end of a frame.
std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

const std::string& activeSceneName();
int activeSceneIndex();  // -1 before the first load

// Called after every scene switch (the name of the new scene).
int AddLoadedListener(std::function<void(const std::string&)> fn);
void RemoveLoadedListener(int id);

}  // namespace SceneManager
}  // namespace eng
