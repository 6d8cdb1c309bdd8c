#pragma once
// The town walk scene on its "Town" object: places the player's character, keeps walkers
// coming and going along the path graph around the camera, leads through street doors into
// interiors (built on first entry, then only shown and hidden) and back, and switches the
// town's renderers, sound, weather and music off and the interior's light on while inside.
#include <memory>
#include <vector>

#include "data/records/items.h"
#include "data/records/scene.h"
#include "engine/core/object.h"

class sc_game;
class sc_info;
class sc_path;
class sc_interior;
class sc_man;
class sc_fight_info;
class ClassUnitIndex;
namespace eng {
class Light;
class Renderer;
}  // namespace eng

class sc_town : public eng::Behaviour {
  ENG_COMPONENT(sc_town, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Behaviour>> buttons;  // not used
  std::vector<eng::Ref<eng::Transform>> spawn_pints;
  std::vector<eng::Ref<eng::Renderer>> town_renderers;
  std::vector<std::shared_ptr<ClassTownInterior>> interior;
  std::vector<std::shared_ptr<ClassBuildBuisnes>> create_buisness;  // one per door
  std::vector<int> interior_index;                                  // variant per EnumInteriorType
  bool interior_activate = false;
  int interior_point = -1;
  int build_unit_index = 0;
  int build_unit_clan = 0;
  int man_max = 10;
  int man_current = 0;
  int distance_min = 0;
  int distance_max = 0;
  eng::Ref<eng::Light> dir_light;
  eng::Ref<eng::Transform> _camera;
  eng::Ref<eng::Transform> man_collider;
  eng::Ref<eng::Transform> input_canvas_ob;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_path> script_path;
  eng::Ref<sc_info> script_info;
  eng::Ref<eng::Transform> script_weather;  // the weather object
  eng::Ref<eng::Transform> script_music;    // the music object
  bool create_mans = false;
  int current_interior_point = 0;
  float create_time = 5;
  float create_timer = 0;
  float light_intensity = 0;
  eng::Color dl_color;
  eng::Ref<eng::Transform> warder;  // not used
  std::vector<int> procent;
  std::vector<std::shared_ptr<ClassTownMan>> man;

  // Spawn points placed and not yet turned into walkers (not a scene field): they count
  // against man_max, so a round never makes more walkers than the limit.
  int man_pending = 0;

  void Start() override;
  void Update() override;
  void LoadTown();
  void CreatePlayer();
  void LoadInterior();
  void AddProcent();
  void CreateMan();
  void DeleteMan();
  void ActivateInterior(int _interior_point, int _interior_index, bool _activate);
  void SetLight();
  void CreateMans(sc_interior* _interior);
  void CreateBusinessObjects(sc_interior* _interior);
  void SpawnManInterior(sc_interior* _interior, int _man);
  void CreateManInterior(sc_interior* _interior, int _point, int _man);
  // The interior variant a door builds: interior_index at the door's kind, 0 when missing.
  int Variant(int _interior_point) const;

  static void Reflect(eng::TypeBuilder<sc_town>& t);

 private:
  // The unit type of the era's hero at position `_hero`; null (logged) when there is none
  // or he is not of the town's people.
  const ClassUnitIndex* HeroUnit(int _hero) const;
  sc_fight_info* FightInfo() const;
  ClassBuildBuisnes* Business(int door) const;
  // A town person (clan 4) at a point, made a child of it; null when it cannot be made.
  sc_man* CreateResident(int _man, eng::Transform* at, eng::Transform* parent);
};
