// The main menu scene ("MenuNew"): a castle on a hill behind the menu windows.
#include "battle.h"
#include "terrain_parts.h"

namespace assets::terrain {

bool WriteMenu(const Context& c) {
  Json objects = Json::array();
  objects.push_back(SceneCamera({0, 6, -24}, {6, 0, 0}, {0.35f, 0.42f, 0.55f, 1}, 600).ToJson());
  objects.push_back(SceneSun(1.0f).ToJson());
  // A castle on a hill behind the menu windows.
  Obj bg = Point("Background", {}, {});
  bg.Add(Shape("Ground", "plane", "terrain/materials/ls_g_plane_0", {0, 0, 0}, {400, 1, 400}));
  Obj wall = WallObject("Wall", 24);
  wall.position = {0, 0, 30};
  bg.Add(std::move(wall));
  for (int i = 0; i < 2; ++i) {
    Obj tower = TowerObject("Tower_" + std::to_string(i));
    tower.position = {i == 0 ? -13.0f : 13.0f, 0, 30};
    bg.Add(std::move(tower));
  }
  Rng rng(c.seed, 800);
  Obj trees = TreeRing("Trees", 0, 20, 32, 14, rng, [](float, float) { return 0.0f; });
  trees.position = {0, 0, 42};
  bg.Add(std::move(trees));
  objects.push_back(bg.ToJson());
  // Off until the scene builder has given the profile its lists (see game::RegisterGameScenes).
  Obj simple = Point("InfoSimple", {}, {});
  simple.active = false;
  simple.components.push_back(Component("sc_info_simple"));
  objects.push_back(simple.ToJson());
  Obj lang = Point("Language", {}, {});
  lang.active = false;
  lang.components.push_back(Component("sc_language"));
  objects.push_back(lang.ToJson());
  return WriteJson(c, "scenes/MenuNew.json", {{"objects", objects}});
}

}  // namespace assets::terrain
