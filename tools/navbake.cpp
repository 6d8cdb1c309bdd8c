// banneret-navbake: the off-line navmesh bake. Loads each named scene headless, bakes every
// NavMeshSurface in it from the scene's colliders and writes the result under the content
// folder, next to the scene (the surface's data file), where loading the scene finds it.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "menu/scenes.h"

namespace {

constexpr const char* kUsage = "usage: banneret-navbake [--content-dir DIR] SCENE...\n";

int Fail(const std::string& message) {
  std::cerr << "banneret-navbake: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> scenes;
  std::string content_dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content-dir") {
      if (i + 1 >= argc) return Fail("--content-dir needs a value");
      content_dir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown flag \"" + a + "\"");
    } else {
      scenes.push_back(a);
    }
  }
  if (scenes.empty()) return Fail("name at least one scene");
  if (!content_dir.empty())
    eng::SetContentDir(content_dir);
  else if (!std::getenv("BANNERET_CONTENT_DIR"))
    eng::SetContentDir(BANNERET_CONTENT_DIR);
  // Nothing of a run is kept: settings and the log go to a throwaway folder.
  eng::SetDataDir(std::filesystem::temp_directory_path() / "banneret-navbake");
  game::RegisterGameScenes();

  int failed = 0;
  for (const std::string& scene : scenes) {
    if (!eng::SceneManager::Exists(scene)) {
      std::cerr << "banneret-navbake: unknown scene \"" << scene << "\"\n";
      ++failed;
      continue;
    }
    eng::SceneManager::LoadScene(scene);
    auto begin = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    bool ok = eng::NavMeshSurface::BakeAndSaveAll(&lines);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    for (const std::string& l : lines) (ok ? std::cout : std::cerr) << scene << ": " << l << "\n";
    if (ok) std::cout << scene << ": baked in " << static_cast<long>(ms) << " ms\n";
    failed += !ok;
  }
  return failed ? 1 : 0;
}
