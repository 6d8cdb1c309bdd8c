#pragma once
// Castle and town battles: `sc_ls_castle` dresses the scene's fixed castle ground with the
// chosen landscape's materials, terrain piece and trees; `sc_castle` gives the besieged
// castle its wall and roof materials, roof, flag and wall cauldron from the hand-over record.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/scenery/sc_weather_new.h"
#include "data/records/scene.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"

namespace eng {
class Light;
class Material;
class MeshRenderer;
}  // namespace eng
class sc_game;
class sc_fight;
class sc_fight_info;
class sc_post_process;

class sc_ls_castle : public eng::Behaviour {
  ENG_COMPONENT(sc_ls_castle, eng::Behaviour)
 public:
  // The weather family of a landscape: the weather's own.
  using EnumLSWeather = ::EnumLSWeather;

  eng::Ref<sc_game> script_game;            // found as "Game" at start when not linked
  eng::Ref<eng::Behaviour> script_town;     // sc_town; may be absent
  eng::Ref<eng::Behaviour> script_weather;  // sc_weather_new; may be absent
  eng::Ref<sc_post_process> post_process;   // may be absent
  eng::Ref<eng::Transform> mesh;            // the castle ground: a renderer and a collider
  eng::Ref<eng::Transform> fon, floor;      // may be absent
  eng::Ref<eng::Light> direction_light;
  int landscape_index = -1;
  bool trees = false;
  bool edit_light_intensity = true;
  std::vector<std::shared_ptr<ClassLSCastle>> land_scape;
  eng::Ref<eng::Transform> landscape;  // the instanced terrain piece, or none
  eng::Ref<eng::Transform> tree;       // the instanced trees, or none

  // An index outside the table is refused with a log line (once per value).
  void CreateLandscape(int _landscape);
  void CreateTrees(bool _trees);
  void RandomTrees();
  void SetLight();

  static void Reflect(eng::TypeBuilder<sc_ls_castle>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  int refused_landscape_ = INT_MIN;  // the last index refused, told once
};

// The besieged castle of castle battles; dresses once, before the first frame.
class sc_castle : public eng::Behaviour {
  ENG_COMPONENT(sc_castle, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;  // found as "Game" at start when not linked
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_fight_info> script_fi;  // "FightInfo", found at start; may be absent
  // [0] wall material, [1] roof material, [2] roof variant (0 none), as ClassCastleType.
  std::vector<int> type_castle = std::vector<int>(4, 0);
  int gate_weapon = 0;                // 1: the boiling-oil cauldron
  eng::Ref<eng::Behaviour> katel;     // sc_katel; inactive until chosen
  eng::Ref<eng::MeshRenderer> castle_mesh;
  std::vector<eng::Ref<eng::MeshRenderer>> body_meshes;
  std::vector<eng::Ref<eng::MeshRenderer>> roof_mesh;  // by roof variant
  std::vector<eng::Ref<eng::MeshRenderer>> roof_meshes;
  std::vector<eng::Ref<eng::Transform>> roof;  // by roof variant; inactive until chosen
  std::vector<std::string> mat_body, mat_roof;
  eng::Ref<eng::MeshRenderer> flag_mesh;
  eng::AssetRef<eng::Material> material_body, material_roof;

  // An index outside mat_body, mat_roof or the flags is refused with a log line and that
  // piece keeps the scene's look.
  void CreateCastle();
  void CreateTowers();
  void SetTowerMaterial();

  static void Reflect(eng::TypeBuilder<sc_castle>& t);

 protected:
  void Start() override;
};
