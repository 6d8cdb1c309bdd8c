#pragma once
// The battle's score table: one block per side (a heading with the alive count, then a row
// per participant with an icon, name, money, kills and deaths), ordered by kills; a tap
// picks a participant for the window's vote buttons. It can show the information log
// instead, and for an administrator the rows are twice as tall and the ban list follows.
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class windows;
class sc_player_info;

class gui_player_list : public eng::Behaviour {
  ENG_COMPONENT(gui_player_list, eng::Behaviour)
 public:
  // One side's block.
  class ClassPLETeam {
    ENG_RECORD(ClassPLETeam)
   public:
    int team = 0;  // -1: the participants without a side
    // Members alive, counted while drawing: the heading shows the previous pass's count.
    int leave_count = 0;
    std::string team_name;
    eng::Color color = eng::Color::clear();
    std::vector<eng::Ref<sc_player_info>> element;  // empty entries are skipped
    static void Reflect(eng::TypeBuilder<ClassPLETeam>& t);
  };
  // A row record; the rows are drawn from the participants themselves.
  class ClassPLElement {
    ENG_RECORD(ClassPLElement)
   public:
    std::string player_name;
    bool admin = false;
    bool player = false;
    int platform = 0;
    int money = 0;
    int kills = 0;
    int deaths = 0;
    static void Reflect(eng::TypeBuilder<ClassPLElement>& t);
  };

  eng::Ref<windows> script_windows;
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<ResourcesTexture> texture_select, texture_player;
  std::shared_ptr<ResourcesTexture> icon_admin, icon_bot, icon_money, icon_kills, icon_deaths;
  std::shared_ptr<ResourcesTextures> icon_platform;
  bool shadow = false;
  bool draw_log = false;
  bool selected = false;
  int depth = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float icon_size = 0.3f;
  float button_size = 0.3f, info_size = 0.3f;  // converted each frame, drawn nowhere
  float pos_platform = 0, pos_name = 0, pos_money = 0, pos_kills = 0, pos_deaths = 0;  // fractions of W
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 slot_step;  // inner row margin, tenths of the scale
  eng::Vector2 scroll_size{0.1f, 0.1f};
  std::vector<std::shared_ptr<ClassPLETeam>> element;
  std::vector<std::string> button;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  std::shared_ptr<ResourcesSkin> res_gui_skin, res_gui_skin_select;
  std::shared_ptr<eng::GUIStyle> gui_style_text, gui_style_team, gui_style_button;
  eng::Color color_shadow = eng::Color::black();
  eng::Color color_money = eng::Color::white(), color_kills = eng::Color::white(),
             color_deaths = eng::Color::white();
  eng::Vector2 position, size, scroll_position;
  eng::Vector2 current_scroll_size, current_slot_size, current_admin_size, current_slot_step;
  int select_list = -1;
  int select_element = -1;
  float scale = 0;
  float all_size = 0;  // content height found by the last drawing pass
  float current_icon_size = 0, current_button_size = 0, current_info_size = 0;
  eng::Rect rect;
  std::shared_ptr<ClassUpdateScroll> update_scroll = std::make_shared<ClassUpdateScroll>();

  // Orders every block by kills, most first, ties in their order; drops empty entries and
  // anyone at -1000 kills or fewer. The pick follows its participant to the new row.
  void SortList();
  void SelectedFalse();
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_player_list>& t);

 private:
  // The pick is stored by position; after the blocks change it moves with its participant
  // or, when they left, is cleared, so the vote buttons never act on someone else.
  void FollowPick();
  eng::Ref<sc_player_info> picked_;
  void DrawTeams(float W, eng::GuiSkin* skin, eng::GuiSkin* select_skin);
};
