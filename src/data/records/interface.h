#pragma once
// Window entries of the window managers, widget rows, text parameters, touch-scroll state,
// tutorial and news entries, and the control settings.
//
// Every member is a declared field, so content can set it: textures and sprites that code
// also fills at run time (icons of rows, panel pictures) are asset handles, written as
// their resource paths; widgets and canvas elements are references to their components.
#include <memory>
#include <string>
#include <vector>

#include "data/resources.h"
#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/gui/style.h"

// Battle windows; their names double as the window types (EnumWindow_fight_loss).
enum class EnumWindow {
  none = 0,
  level = 1,
  button_opt = 2,
  player_list = 3,
  winner = 4,
  units = 5,
  chat = 6,
  shop = 7,
  dialog = 8,
  menu = 9,
  fight_loss = 10,
  fight_soldiers = 11,
  vote = 12,
  custom_battle = 13,
  menu_options = 14,
};

// Text tables of the language store that interface texts are bound to.
enum class EnumLanguageType {
  none = 0,
  gwn_town = 1,
  gwn_open_windows = 2,
  other = 3,
  gwn_other = 4,
  global_menu = 5,
  gwn_king = 6,
  menu_window = 7,
  menu = 8,
  menu_options = 9,
  game_menu = 10,
  gwn_army = 11,
  base_skills = 12,
  skills = 13,
  object_info = 14,
  window_level = 15,
  menu_button = 16,
  shop_objects = 17,
  global_mod = 18,
  gwn_info = 34,
};

enum class EnumTextShadow { none = -1, simple = 0, around = 1, around_cross = 2 };

namespace eng {
// A style held by reference (widgets resize its font in place), written as a style object
// like GUIStyle fields; null is no style. Copies get a style of their own.
template <>
struct FieldTraits<std::shared_ptr<GUIStyle>> {
  static void Read(std::shared_ptr<GUIStyle>& v, const Json& j, LoadContext& ctx);
  static Json Dump(const std::shared_ptr<GUIStyle>& v);
  static void Copy(std::shared_ptr<GUIStyle>& dst, const std::shared_ptr<GUIStyle>& src) {
    dst = src ? std::make_shared<GUIStyle>(*src) : nullptr;
  }
};
}  // namespace eng

// ---- windows ----

// A battle window of the battle window manager.
class ClassWindow {
  ENG_RECORD(ClassWindow)
 public:
  EnumWindow name = EnumWindow::none;
  eng::Ref<eng::Transform> window;
  std::shared_ptr<ResourcesTransform> window_res;
  int time = 0;
  bool pause = true;  // the game pauses while it is open
  bool _camera = false;
  bool camera_controll = false;
  bool input = false;
  bool _weather = false;
  static void Reflect(eng::TypeBuilder<ClassWindow>& t);
};

// A campaign window of the campaign window manager.
class ClassGWSit {
  ENG_RECORD(ClassGWSit)
 public:
  eng::Ref<eng::Transform> window;
  std::shared_ptr<ResourcesTransform> window_ui;  // template made on first opening
  int time = 0;
  bool UI = false;
  bool _camera = false;
  bool empty_camera = false;
  bool light = false;
  bool input = false;
  bool pause = true;  // the clock stops while it is open
  bool camera_controll = false;
  bool fon_windows = false;
  static void Reflect(eng::TypeBuilder<ClassGWSit>& t);
};

// The part of the map a background window leaves to map touches.
class ClassGWNTouchLimit {
  ENG_RECORD(ClassGWNTouchLimit)
 public:
  bool activate = false;
  eng::Vector2 x;
  eng::Vector2 y;
  static void Reflect(eng::TypeBuilder<ClassGWNTouchLimit>& t);
};

// A background (camp) window.
class ClassFGWN {
  ENG_RECORD(ClassFGWN)
 public:
  eng::Ref<eng::Transform> window;
  std::shared_ptr<ResourcesTransform> window_ui;
  bool camera_controll = false;
  std::shared_ptr<ClassGWNTouchLimit> touch_limit;
  static void Reflect(eng::TypeBuilder<ClassFGWN>& t);
};

class ClassSimpleWindows {
  ENG_RECORD(ClassSimpleWindows)
 public:
  eng::Ref<eng::Behaviour> button;  // gui_button2
  int text = 0;
  static void Reflect(eng::TypeBuilder<ClassSimpleWindows>& t);
};

// A main-menu button bound to a menu window and a function.
class ClassButton {
  ENG_RECORD(ClassButton)
 public:
  eng::Ref<eng::Behaviour> button;  // gui_button2
  int window = 0;                   // sc_main_menu::EnumMenuWindow
  int text = 0;
  int function = 0;
  static void Reflect(eng::TypeBuilder<ClassButton>& t);
};

// Tower buttons of the town window.
class ClassButton2 {
  ENG_RECORD(ClassButton2)
 public:
  std::vector<eng::Ref<eng::Behaviour>> button;  // gui_button2
  static void Reflect(eng::TypeBuilder<ClassButton2>& t);
};

class ClassButtonUnit {
  ENG_RECORD(ClassButtonUnit)
 public:
  std::string name;
  int index = 0;
  static void Reflect(eng::TypeBuilder<ClassButtonUnit>& t);
};

// On-screen control settings.
class ClassControllInfo {
  ENG_RECORD(ClassControllInfo)
 public:
  int bb_orientation = 4;  // anchor of the battle buttons (EnumOrintation), bottom right
  int bb_scale = 0;        // back-button size step
  static void Reflect(eng::TypeBuilder<ClassControllInfo>& t);
};

// ---- widgets ----

// Touch-scroll state of one scrolling widget.
class ClassUpdateScroll {
  ENG_RECORD(ClassUpdateScroll)
 public:
  eng::Rect rect_without_scroll;
  float move_delta = 0;
  float move_delta_temp = 0;
  bool can_press = true;
  bool can_press_hor = true;
  bool can_press_ver = true;
  eng::Vector2 start_touch;
  static void Reflect(eng::TypeBuilder<ClassUpdateScroll>& t);
};

// Screen-scaled text settings of a widget. The style is held by reference: widgets change
// its font size in place when the screen changes.
class ClassTextParams {
  ENG_RECORD(ClassTextParams)
 public:
  bool use = false;
  EnumTextShadow shadow = EnumTextShadow::simple;
  float size = 0;
  eng::Vector2 shadow_offset;
  eng::Vector2 max_size;
  eng::Color color_shadow = eng::Color::black();
  std::shared_ptr<eng::GUIStyle> gui_style = std::make_shared<eng::GUIStyle>();
  float temp_size = 0;
  eng::Vector2 temp_shadow_offset;
  static void Reflect(eng::TypeBuilder<ClassTextParams>& t);
};

// A label or button of a language panel, bound to a text table row.
class ClassGuiLabel {
  ENG_RECORD(ClassGuiLabel)
 public:
  eng::Ref<eng::Behaviour> label;       // gui_label
  eng::Ref<eng::Behaviour> button;      // gui_button2
  eng::Ref<eng::Behaviour> new_label;   // gui_new_label
  eng::Ref<eng::Behaviour> new_button;  // gui_new_button
  eng::Ref<eng::Behaviour> tumbler;     // gui_tumbler
  EnumLanguageType language_type = EnumLanguageType::none;
  int language_index = 0;
  int language_type_index = 0;
  static void Reflect(eng::TypeBuilder<ClassGuiLabel>& t);
};

// A canvas text bound to a text table row.
class ClassGWNUILangElement {
  ENG_RECORD(ClassGWNUILangElement)
 public:
  eng::Ref<eng::Component> text;  // canvas text, gui_button2 or gui_label
  EnumLanguageType language_type = EnumLanguageType::none;
  int language_index = 0;
  int language_type_index = 0;
  static void Reflect(eng::TypeBuilder<ClassGWNUILangElement>& t);
};

// A line of the info and simple text lists.
class ClassGLS {
  ENG_RECORD(ClassGLS)
 public:
  std::string text;
  std::string text_shadow;
  eng::Color color = eng::Color::clear();
  static void Reflect(eng::TypeBuilder<ClassGLS>& t);
};

// A row of the kills list.
class ClassGKL_Element {
  ENG_RECORD(ClassGKL_Element)
 public:
  eng::AssetRef<eng::Texture> texture;  // weapon icon
  std::string text1;
  std::string text2;
  eng::Color color1 = eng::Color::clear();
  eng::Color color2 = eng::Color::clear();
  bool horse = false;
  static void Reflect(eng::TypeBuilder<ClassGKL_Element>& t);
};

class ClassGUIList {
  ENG_RECORD(ClassGUIList)
 public:
  std::string name;
  int index = 0;
  eng::Color _color = eng::Color::clear();
  static void Reflect(eng::TypeBuilder<ClassGUIList>& t);
};

class ClassGUIListBar {
  ENG_RECORD(ClassGUIListBar)
 public:
  std::string name;
  eng::Color _color = eng::Color::clear();
  int bar_count_0 = 0;
  int bar_count_1 = 0;
  static void Reflect(eng::TypeBuilder<ClassGUIListBar>& t);
};

class ClassGUIInventory {
  ENG_RECORD(ClassGUIInventory)
 public:
  eng::AssetRef<eng::Texture> texture;
  static void Reflect(eng::TypeBuilder<ClassGUIInventory>& t);
};

class ClassGUIManInventory {
  ENG_RECORD(ClassGUIManInventory)
 public:
  eng::AssetRef<eng::Texture> texture_0;
  eng::AssetRef<eng::Texture> texture_1;
  static void Reflect(eng::TypeBuilder<ClassGUIManInventory>& t);
};

class ClassGiuInvList {
  ENG_RECORD(ClassGiuInvList)
 public:
  eng::AssetRef<eng::Texture> texture;
  std::string text_0;
  std::string text_1;
  static void Reflect(eng::TypeBuilder<ClassGiuInvList>& t);
};

// A picture of the squad-type strip.
class ClassGiuInvListST {
  ENG_RECORD(ClassGiuInvListST)
 public:
  std::shared_ptr<ResourcesTexture> res_texture;
  static void Reflect(eng::TypeBuilder<ClassGiuInvListST>& t);
};

// A cell of the custom inventory grid.
class ClassICObject {
  ENG_RECORD(ClassICObject)
 public:
  int index = 0;
  std::shared_ptr<ResourcesTexture> res_image;
  std::string text_0;
  std::string info;
  int bar_value = 0;
  int bar_value_max = 0;
  eng::Color color_bar = eng::Color::white();
  eng::Color color_text_0 = eng::Color::white();
  static void Reflect(eng::TypeBuilder<ClassICObject>& t);
};

// A cell of the simple inventory.
class ClassISObject {
  ENG_RECORD(ClassISObject)
 public:
  int index = 0;
  eng::AssetRef<eng::Texture> image;
  std::shared_ptr<ResourcesTexture> res_image;
  int price = 0;
  std::string text_0;
  std::string text_1;
  eng::Color color = eng::Color::white();
  static void Reflect(eng::TypeBuilder<ClassISObject>& t);
};

// A cell of the detailed inventory.
class ClassISObjectHard {
  ENG_RECORD(ClassISObjectHard)
 public:
  int index = 0;
  eng::AssetRef<eng::Texture> image;
  eng::AssetRef<eng::Texture> image2;
  int price = 0;
  std::string text_0;
  std::string text_1;
  eng::Color color = eng::Color::white();
  static void Reflect(eng::TypeBuilder<ClassISObjectHard>& t);
};

// An object button of the town window.
class ClassOS {
  ENG_RECORD(ClassOS)
 public:
  eng::AssetRef<eng::Texture> texture;
  std::shared_ptr<ResourcesTexture> res_texture;
  int price = 0;
  int type = 0;
  static void Reflect(eng::TypeBuilder<ClassOS>& t);
};

class ClassOSList {
  ENG_RECORD(ClassOSList)
 public:
  std::vector<std::shared_ptr<ClassOS>> element;
  static void Reflect(eng::TypeBuilder<ClassOSList>& t);
};

// A slot of the squad list.
class ClassSLObject {
  ENG_RECORD(ClassSLObject)
 public:
  int index = 0;
  std::shared_ptr<ResourcesTexture> res_image;
  eng::AssetPath image_active;     // texture: the badge in the slot's corner
  eng::Ref<eng::Behaviour> squad;  // sc_squad_soldiers
  static void Reflect(eng::TypeBuilder<ClassSLObject>& t);
};

// A texture placed in screen fractions.
class ClassGUITexture {
  ENG_RECORD(ClassGUITexture)
 public:
  eng::AssetPath texture;  // texture
  eng::Vector2 _position;
  eng::Vector2 size;
  static void Reflect(eng::TypeBuilder<ClassGUITexture>& t);
};

// A floating damage number.
class ClassGUIDamageElement {
  ENG_RECORD(ClassGUIDamageElement)
 public:
  eng::AssetRef<eng::Texture> image;
  std::string text;
  float timer = 0;
  float position = 0;
  float alpha = 0;
  int icon = 0;  // the marker index the entry was made from
  static void Reflect(eng::TypeBuilder<ClassGUIDamageElement>& t);
};

class ClassTexture2D {
  ENG_RECORD(ClassTexture2D)
 public:
  std::vector<eng::AssetPath> texture;  // textures
  static void Reflect(eng::TypeBuilder<ClassTexture2D>& t);
};

// Score widgets of one team in the HUD.
class ClassTeamScoreUI {
  ENG_RECORD(ClassTeamScoreUI)
 public:
  eng::Ref<eng::Component> count;   // canvas text
  eng::Ref<eng::Component> score;   // canvas text
  eng::Ref<eng::Component> select;  // canvas image
  eng::Ref<eng::Component> bar;     // canvas image
  static void Reflect(eng::TypeBuilder<ClassTeamScoreUI>& t);
};

// A widget of the portrait screen.
class ClassBSgui {
  ENG_RECORD(ClassBSgui)
 public:
  eng::Ref<eng::Transform> gui;
  bool touch_area = false;
  bool buttons = false;
  static void Reflect(eng::TypeBuilder<ClassBSgui>& t);
};

// A line of the canvas info list.
class ClassUIInfoElement {
  ENG_RECORD(ClassUIInfoElement)
 public:
  std::string text;
  eng::Color color = eng::Color::clear();
  static void Reflect(eng::TypeBuilder<ClassUIInfoElement>& t);
};

// A line of the canvas kills list.
class ClassUKLInfoElement {
  ENG_RECORD(ClassUKLInfoElement)
 public:
  std::string name_left;
  std::string name_right;
  eng::Color color_left = eng::Color::clear();
  eng::Color color_right = eng::Color::clear();
  eng::AssetRef<eng::Sprite> weapon;
  bool horse = false;
  static void Reflect(eng::TypeBuilder<ClassUKLInfoElement>& t);
};

// ---- tutorials and news ----

// A video link tile of a tutorial.
class ClassTotLink {
  ENG_RECORD(ClassTotLink)
 public:
  eng::AssetPath image;    // texture
  eng::AssetPath yt_logo;  // texture
  std::string link;
  std::string name;
  std::string lang;
  static void Reflect(eng::TypeBuilder<ClassTotLink>& t);
};

class ClassTEText {
  ENG_RECORD(ClassTEText)
 public:
  std::string text;
  int type = -1;  // text kind; -1 none
  std::string link_text;
  eng::AssetPath link_texture;  // texture
  static void Reflect(eng::TypeBuilder<ClassTEText>& t);
};

class ClassTotElement {
  ENG_RECORD(ClassTotElement)
 public:
  std::string name;
  float version = 0;
  std::vector<std::shared_ptr<ClassTotLink>> chanel_link;
  std::vector<std::shared_ptr<ClassTEText>> text;
  static void Reflect(eng::TypeBuilder<ClassTotElement>& t);
};

class ClassWNEText {
  ENG_RECORD(ClassWNEText)
 public:
  std::string text;
  int type = -1;   // text kind; -1 none
  int offset = 1;  // spacing
  static void Reflect(eng::TypeBuilder<ClassWNEText>& t);
};

class ClassWhatsNewElement {
  ENG_RECORD(ClassWhatsNewElement)
 public:
  float version = 0;
  std::vector<eng::AssetPath> armor;  // textures
  std::vector<std::string> link;
  std::vector<std::shared_ptr<ClassWNEText>> text;
  static void Reflect(eng::TypeBuilder<ClassWhatsNewElement>& t);
};
