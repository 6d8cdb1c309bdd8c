// The older campaign map interface: the root's switches and texts, the army list, the
// equipment and level panels, the encounter and enemy menus, the siege build-up, the
// scrolling list and the fill bar.
#include "campaign/windows/sc_gui.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/characters/soldier/sc_man_inventory.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/sc_inventory.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/take_press.h"

namespace GUI = eng::GUI;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Marks the selected row in both the army list and the scrolling list.
const Color kYellow(1, 0.92f, 0.016f, 1);

// Looks one level up only, so a menu finds the root this way just when its object is a direct
// child of the root's. Anywhere else the result is null, and script_gui has to be filled in
// beforehand.
sc_gui* ParentGui(eng::Component& c) {
  eng::Transform* p = c.transform()->parent();
  return p ? p->gameObject()->GetComponent<sc_gui>() : nullptr;
}

// An empty reference and an object without an army both give null, so callers test one result.
sc_global_unit* ArmyOf(const eng::Ref<eng::Transform>& t) {
  return t ? t->gameObject()->GetComponent<sc_global_unit>() : nullptr;
}

// The object found by name wins over the root's own reference, which serves as the fallback; gui
// may be null.
sc_body_screen* Preview(const sc_gui* gui) {
  if (eng::Object* o = eng::Object::Find("BodyScreen"))
    if (auto* b = o->GetComponent<sc_body_screen>()) return b;
  return gui ? gui->script_body_screen.get() : nullptr;
}

// GetUnitName may throw for a group it can't name. The error is caught here because the army list
// calls this between BeginScrollView and EndScrollView, and an escaping exception would skip the
// closing call. Such a group gets an empty name and a log entry.
std::string RowName(const sc_info* info, const std::shared_ptr<ClassGlobalTypeUnit>& row) {
  if (!info || !row) return "";
  try {
    return info->GetUnitName(row);
  } catch (const std::exception& e) {
    eng::LogError(std::string("sc_gui: a soldier group of no known kind: ") + e.what());
    return "";
  }
}

void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

// ---- sc_gui ----

void sc_gui::Start() {
  // Only empty references are looked up, so those already set are kept. The order matters: the
  // game must be known before it can supply the player's army as unit, and script_unit is then
  // taken from unit.
  if (script_body_ob && !script_body_screen) script_body_screen = script_body_ob->gameObject()->GetComponent<sc_body_screen>();
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("GlobalGame")) script_game = o->GetComponent<sc_global_game>();
  if (!script_info)
    if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
  // A scene that names no army shows the player's.
  if (!unit && script_game && script_game->script_unit) unit = script_game->script_unit->transform();
  if (unit) script_unit = ArmyOf(unit);
}

void sc_gui::Update() {
  // Whole-number division: a 1920 x 1080 screen gives 3000 / 70 = 42. The styles are changed in
  // place, so the army list, which draws with gui_style_0, follows the screen size too.
  const int font = (eng::Screen::width() + eng::Screen::height()) / 70;
  for (const auto& s : {gui_style_0, gui_style_1})
    if (s) s->fontSize = font;
}

// Both indices are checked against the loaded tables, the clan first, because the type only has
// meaning inside that clan. A negative or too large index gives null.
std::shared_ptr<ClassGlobalUnit> sc_gui::KindOf(const ClassGlobalTypeUnit& row) const {
  const sc_info* info = script_info.get();
  if (!info || row.clan < 0 || static_cast<size_t>(row.clan) >= info->clan.size()) return nullptr;
  const auto& clan = info->clan[static_cast<size_t>(row.clan)];
  if (!clan || row.type < 0 || static_cast<size_t>(row.type) >= clan->units.size()) return nullptr;
  return clan->units[static_cast<size_t>(row.type)];
}

// Looks the selection up afresh on each call. The panels call it in their Update, which is how a
// change of unit_select reaches them without any notification.
std::shared_ptr<ClassGlobalUnit> sc_gui::SelectedKind() const {
  const sc_global_unit* army = script_unit.get();
  if (!army || !army->global_unit) return nullptr;
  const auto& rows = army->global_unit->unit;
  if (unit_select < 0 || static_cast<size_t>(unit_select) >= rows.size() || !rows[static_cast<size_t>(unit_select)])
    return nullptr;
  return KindOf(*rows[static_cast<size_t>(unit_select)]);
}

// Each flag picks a panel to switch, while the preview and the pause follow _activate whatever the
// flags say. On opening, the preview gets the kind of the army's first row; unit_select is not
// touched.
void sc_gui::Activate(bool _activate, bool _unit, bool, bool _inventory, bool) {
  if (_unit && menu_unit) {
    Show(menu_unit, _activate);
    if (auto* m = menu_unit->gameObject()->GetComponent<sc_gui_units>()) m->Activate(_activate);
  }
  if (_inventory && menu_inventory) {
    Show(menu_inventory, _activate);
    if (auto* m = menu_inventory->gameObject()->GetComponent<sc_gui_inventory>()) m->Activate(_activate);
  }
  if (sc_body_screen* body = script_body_screen.get()) {
    body->Activate(_activate, 0, 0, 0, 0);
    const sc_global_unit* army = script_unit.get();
    if (_activate && army && army->global_unit && !army->global_unit->unit.empty() && army->global_unit->unit[0])
      if (auto kind = KindOf(*army->global_unit->unit[0]))
        body->CreateUnit(kind, false, false, false, true, false, true, true, 0);
  }
  Pause(_activate);
}

// Each valid call overwrites the pause flag, so in a close and open pair the last call decides it.
// An unknown menu number returns before Pause and leaves the flag alone.
void sc_gui::ActivateMenu(bool _active, int _menu) {
  switch (_menu) {
    case 1:
      if (menu_fight) {
        // Active runs on closing as well as on opening, so the texts are rebuilt both times.
        menu_fight->gameObject()->SetActive(_active);
        menu_fight->Active();
      }
      break;
    case 2:
      if (menu_info) {
        menu_info->gameObject()->SetActive(_active);
        menu_info->Active();
      }
      break;
    case 3:
      if (menu_siege) menu_siege->gameObject()->SetActive(_active);
      break;
    default:
      return;
  }
  Pause(_active);
}

void sc_gui::ActivateIcon(bool _activate) {
  Show(icon, _activate);
  if (icon)
    if (auto* i = icon->gameObject()->GetComponent<sc_gui_icon>()) i->activate = _activate;
}

// Keeps each party's transform and its army component in step. The encounter and siege menus read
// script_unit2, so setting unit2 by hand would leave them with the earlier army.
void sc_gui::SetUnit(eng::Transform* _unit1, eng::Transform* _unit2) {
  unit1 = _unit1;
  unit2 = _unit2;
  script_unit1 = ArmyOf(unit1);
  script_unit2 = ArmyOf(unit2);
}

// The menus build their texts from these lists when they are switched, so the lists must be set
// before ActivateMenu opens menu 1 or 2.
void sc_gui::SetUnits(const std::vector<eng::Ref<eng::Transform>>& _units1,
                      const std::vector<eng::Ref<eng::Transform>>& _units2) {
  units1 = _units1;
  units2 = _units2;
}

// The flag is needed beside the number because 0 is both the starting value and a usable index.
void sc_gui::SelectInventory(int, int inventory) {
  inventory_select_num = inventory;
  inventory_select = true;
}

void sc_gui::UpdateInventory(int, const ClassGlobalUnit* _unit) {
  sc_body_screen* body = script_body_screen.get();
  const sc_info* info = script_info.get();
  if (!body || !info || !_unit) return;
  // The panels hand over the kind itself; the preview keeps it by the clan's own pointer.
  for (const auto& clan : info->clan) {
    // The match is by address, not by content: a copy of a kind is not found and the preview stays
    // as it was. The return leaves both loops at the first match.
    if (!clan) continue;
    for (const auto& kind : clan->units)
      if (kind.get() == _unit) return body->CreateUnit(kind, false, false, false, true, false, true, true, 0);
  }
}

void sc_gui::LoadLevel(int) {
  eng::Time::SetTimeScale(1);
  // The older road never settled where its battle is: the loading scene has no entry 11.
  eng::Settings::SetInt("LoadLevel", 11);
  eng::SceneManager::LoadScene("Loading");
}

// A plain flag, not a counter: two calls with true are undone by a single false.
void sc_gui::Pause(bool _pause) {
  if (script_game) script_game->pause = _pause;
}

void sc_gui::Label2(float x, float y, const std::string& text, int style) {
  const eng::GUIStyle* s = style == 0 ? gui_style_0.get() : style == 1 ? gui_style_1.get() : nullptr;
  // The tint is shared by everything drawn afterwards, so it is saved here and put back at the
  // end.
  const Color before = GUI::color;
  // The offset serves both axes. Black is drawn first so that the shifted white copy lies on top
  // of it.
  for (const auto& [dx, tint] : {std::pair{0.0f, Color::black()}, std::pair{4.0f, Color::white()}}) {
    GUI::color = tint;
    const Rect r(x + dx, y + dx, 200, 200);
    if (s)
      GUI::Label(r, text, *s);
    else
      GUI::Label(r, text);
  }
  GUI::color = before;
}

// On a screen 600 high, y = 100 puts the label's top edge at 500 from the top.
void sc_gui::DrawText(const Vector2& _position, const std::string& _text, int _style) {
  Label2(_position.x, static_cast<float>(eng::Screen::height()) - _position.y, _text, _style);
}

void sc_gui::DrawText2(const Vector2& _position, const std::string& _text, int _style) {
  Label2(_position.x, _position.y, _text, _style);
}

// ---- the army list ----

void sc_gui_units::Start() {
  // The root's own Start may not have run yet, leaving its unit empty. Then script_unit stays
  // empty here and Update takes it from the root later.
  if (!script_gui) script_gui = ParentGui(*this);
  if (script_gui && !script_unit) script_unit = ArmyOf(script_gui->unit);
  if (!script_body_screen) script_body_screen = Preview(script_gui.get());
}

void sc_gui_units::Activate(bool _activate) {
  Show(inventory_man_ob, _activate);
  Show(info_ob, _activate);
}

void sc_gui_units::Update() {
  if (!script_gui) return;
  if (!script_unit) script_unit = script_gui->script_unit;
  unit = script_gui->SelectedKind();
}

void sc_gui_units::OnGUI() {
  sc_gui* gui = script_gui.get();
  const sc_global_unit* army = script_unit.get();
  if (!gui || !army || !army->global_unit) return;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // On 1920 x 1080, W is 548 and H is 135. The view is then 702 high, so five rows fit whole and a
  // sixth needs scrolling.
  const float W = std::trunc(static_cast<float>(sw) / 3.5f), H = static_cast<float>(sh / 8);
  const auto& rows = army->global_unit->unit;
  if (eng::GuiSkin* s = style_0.get()) GUI::skin = s;
  scrollPosition = GUI::BeginScrollView(Rect(static_cast<float>(sw) - 1.1f * W, 1.2f * H, W, 0.65f * static_cast<float>(sh)),
                                        scrollPosition, Rect(0, 0, W / 2, H * static_cast<float>(rows.size())));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The row's place comes from its index, so a null entry leaves a gap and the rows below keep
    // the numbers that unit_select refers to.
    if (!rows[i]) continue;
    const int row = static_cast<int>(i);
    GUI::color = row == gui->unit_select ? kYellow : Color::white();
    const Rect r(0, H * static_cast<float>(row), 0.86f * W, H);
    // The button carries no text; the name is laid over it further down, after the tint is back to
    // white, so the yellow colours the button alone.
    const bool pressed = button_style_0 ? GUI::Button(r, "", *button_style_0) : GUI::Button(r, "");
    GUI::color = Color::white();
    if (pressed) {
      // A group of unknown kind leaves the preview as it was but still becomes the selected row;
      // SelectedKind then gives null.
      if (auto kind = gui->KindOf(*rows[i]))
        if (script_body_screen) script_body_screen->CreateUnit(kind, false, false, false, false, false, true, true, 0);
      gui->unit_select = row;
    }
    std::string name = RowName(gui->script_info.get(), rows[i]);
    // A group of one shows its bare name; a group of three gets "(3)" behind it.
    if (rows[i]->count >= 2) name += "(" + std::to_string(rows[i]->count) + ")";
    const Rect text(W / 10, 0.25f * H + static_cast<float>(row) * H, 0.8f * W, H);
    if (gui->gui_style_0)
      GUI::Label(text, name, *gui->gui_style_0);
    else
      GUI::Label(text, name);
  }
  // Closes the view opened above the loop. An early return in between would leave it open, which
  // is why bad rows are skipped with continue.
  GUI::EndScrollView();
}

// ---- the equipment and level panels ----

void sc_gui_inventory::Start() {
  if (!script_gui) script_gui = ParentGui(*this);
  if (script_gui && !script_unit) script_unit = ArmyOf(script_gui->unit);
  // The item list works on the same map unit as the root, so it is handed over before the first
  // Update.
  if (inventory_ob && script_gui)
    if (auto* inv = inventory_ob->gameObject()->GetComponent<sc_inventory>()) inv->unit = script_gui->unit;
  // Run at once so that the soldier panel has its kind and army without waiting for the next
  // frame.
  Update();
}

void sc_gui_inventory::Activate(bool _activate) {
  Show(inventory_ob, _activate);
  Show(inventory_man_ob, _activate);
}

void sc_gui_inventory::Update() {
  if (!inventory_man_ob || !script_gui) return;
  if (!script_unit) script_unit = script_gui->script_unit;
  if (auto* man = inventory_man_ob->gameObject()->GetComponent<sc_man_inventory>()) {
    // Overwritten on each Update, so a row pressed in the army list shows up here and a value set
    // elsewhere does not last. Without a valid selection the panel gets null.
    man->unit = script_gui->SelectedKind();
    man->script_unit = script_unit;
  }
}

void sc_gui_info::Start() {
  if (!script_gui) script_gui = ParentGui(*this);
  if (script_gui && !script_unit) script_unit = ArmyOf(script_gui->unit);
  if (!script_body_screen) script_body_screen = Preview(script_gui.get());
}

void sc_gui_info::Update() {
  if (!script_gui) return;
  if (!script_unit) script_unit = script_gui->script_unit;
  // Null when no valid row is selected, and OnGUI then draws nothing.
  class_unit = script_gui->SelectedKind();
}

void sc_gui_info::OnGUI() {
  if (!script_gui || !class_unit) return;
  // Whole-number division: on 1920 x 1080 the line starts at 192, 360, measured from the top.
  script_gui->DrawText2(Vector2(static_cast<float>(eng::Screen::width() / 10), static_cast<float>(eng::Screen::height() / 3)),
                        "Level - " + std::to_string(class_unit->level), 1);
}

// ---- the encounter and the enemy's armies ----

namespace {

// The level of a group's kind; -1 for an unknown kind.
int KindLevel(const sc_info* info, const ClassGlobalTypeUnit& row) {
  if (!info || row.clan < 0 || static_cast<size_t>(row.clan) >= info->clan.size()) return -1;
  const auto& clan = info->clan[static_cast<size_t>(row.clan)];
  if (!clan || row.type < 0 || static_cast<size_t>(row.type) >= clan->units.size()) return -1;
  const auto& kind = clan->units[static_cast<size_t>(row.type)];
  // Side prints levels from 0 up, so -1 makes it leave the level out.
  return kind ? kind->level : -1;
}

// The rows counted are soldier groups, not heads or army ends; the menus derive the label height
// from them.
struct SideText {
  std::string text;
  int rows = 0;
};

// Every army of the side with its head, then its groups: `head_end` closes an army's head,
// `row_end` follows each group, `army_end` each army; with `levels` a group names its level.
SideText Side(const sc_info* info, const std::vector<eng::Ref<eng::Transform>>& side, const std::string& head_end,
              const std::string& row_end, const std::string& army_end, bool levels, bool map_name) {
  SideText out;
  for (const auto& t : side) {
    const sc_global_unit* army = ArmyOf(t);
    if (!army || !army->global_unit) continue;
    const ClassGlobalMapUnit& r = *army->global_unit;
    // The head opens a bracket that head_end has to close: an army "North" of 12 with ")===="
    // reads "====North(12)====".
    out.text += "====" + (map_name ? r.name_text : t->gameObject()->name) + "(" + std::to_string(r.unit_count) + head_end;
    for (const auto& row : r.unit) {
      if (!row) continue;
      ++out.rows;
      out.text += RowName(info, row);
      // With levels, a group of five at level 3 reads "Archer (3Lvl) (5)".
      if (levels)
        if (const auto kind = KindLevel(info, *row); kind >= 0) out.text += " (" + std::to_string(kind) + "Lvl) ";
      if (row->count >= 2) out.text += "(" + std::to_string(row->count) + ")";
      out.text += row_end;
    }
    out.text += army_end;
  }
  return out;
}

// Adds the recorded unit_count, the same number Side prints in each head, and skips the same
// armies, so the ALL figure equals the sum of the heads.
int Soldiers(const std::vector<eng::Ref<eng::Transform>>& side) {
  int n = 0;
  for (const auto& t : side)
    if (const sc_global_unit* a = ArmyOf(t); a && a->global_unit) n += a->global_unit->unit_count;
  return n;
}

}  // namespace

void sc_gui_fight::Start() {
  if (!script_gui) script_gui = ParentGui(*this);
  if (script_gui && !script_info) script_info = script_gui->script_info;
}

void sc_gui_fight::Active() {
  // The root may call this before the component's Start has run, so the references are fetched
  // here. Start fills only what is empty, so a second run does no harm to them.
  if (!script_gui) Start();
  if (!script_gui) return;
  const sc_info* info = script_info.get();
  const auto fill = [&](const eng::Ref<gui_label_scroll>& label, const std::vector<eng::Ref<eng::Transform>>& side,
                        const std::string& head_end) {
    if (!label) return;
    const SideText s = Side(info, side, head_end, "                 ", "_______________        ", false, false);
    label->text = "      ALL(" + std::to_string(Soldiers(side)) + ")          " + s.text;
    // 40 for each group, so six groups give 240. The pieces are parted by runs of spaces and hold
    // no line breaks of their own.
    label->height = 40 * s.rows;
  };
  fill(label_0, script_gui->units1, ")====        ");
  fill(label_1, script_gui->units2, ")====             ");
}

void sc_gui_fight::Update() {
  sc_gui* gui = script_gui.get();
  if (!gui) return;
  // The list's size is tested before each index, as the scene may supply fewer buttons. One press
  // is handled per Update, the fight button first.
  if (button.size() > 0 && TakeDownPressed(button[0])) {
    const sc_global_unit* other = gui->script_unit2.get();
    // Type 0, or a siege already built up, goes to the battle. Otherwise the build-up comes first;
    // it sets siege, so the next press on this button takes the battle branch.
    if (other && other->global_unit && (other->global_unit->type == 0 || other->siege)) {
      gui->LoadLevel(gui->level);
    } else {
      gui->ActivateMenu(false, 1);
      gui->ActivateMenu(true, 3);
      // Opening menu 3 has just set the pause flag; it is cleared again so the map is not paused
      // during the build-up.
      gui->Pause(false);
    }
  } else if (button.size() > 1 && TakeDownPressed(button[1])) {
    gui->ActivateMenu(false, 1);
  }
}

void sc_gui_menuinfo::Start() {
  if (!script_gui) script_gui = ParentGui(*this);
}

void sc_gui_menuinfo::Active() {
  if (!script_gui) Start();
  if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
  if (!script_gui || !label) return;
  const std::string rule = "    _______________________    ";
  // Back to the top, so a new list does not open at the place where the last one was left.
  label->scrollPosition = Vector2();
  // Unlike the encounter, this list takes the army's name from its record instead of the scene
  // object, and shows levels.
  const SideText s = Side(script_info.get(), script_gui->units2, ")====              ", "                          ", rule,
                          true, true);
  label->text = "    ALL(" + std::to_string(Soldiers(script_gui->units2)) + ")          " + rule + s.text;
  label->height = 50 * s.rows;
}

void sc_gui_menuinfo::Update() {
  sc_gui* gui = script_gui.get();
  if (!gui) return;
  const bool go = TakeDownPressed(button_go);
  // The back button is asked only when go was not pressed; both close the menu, and only go
  // continues to the order below.
  if (!go && !TakeDownPressed(button_back)) return;
  // Closing comes first, so the pause flag is already cleared when the army gets its order to move
  // towards unit2.
  gui->ActivateMenu(false, 2);
  if (!go) return;
  sc_global_unit* army = gui->script_unit.get();
  if (army && army->script_move) army->script_move->Go(eng::Vector3(), gui->unit2.get());
}

// ---- the siege build-up ----

void sc_gui_buildsiege::Start() {
  if (!script_gui) script_gui = ParentGui(*this);
}

void sc_gui_buildsiege::Update() {
  sc_gui* gui = script_gui.get();
  if (!gui) return;
  sc_global_unit* other = gui->script_unit2.get();
  // Giving up clears the siege mark and the timer, so the next build-up starts from zero, and
  // returns before this frame's time is added.
  if (button_back && button_back->pressed) {
    if (other) other->siege = false;
    timer = 0;
    gui->ActivateMenu(false, 3);
    return;
  }
  timer += eng::Time::deltaTime();
  if (bar) {
    // The bar shows the timer against the full time: after 2.5 of 10 seconds a quarter is filled.
    bar->count_0 = kBuildTime;
    bar->count_1 = timer;
  }
  if (timer < kBuildTime) return;
  // The mark must be set before the encounter reopens, since its fight button reads it. Closing
  // menu 3 before opening menu 1 leaves the pause flag set; the other way round would clear it.
  if (other) other->siege = true;
  timer = 0;
  gui->ActivateMenu(false, 3);
  gui->ActivateMenu(true, 1);
}

// ---- the scrolling list and the bar ----

void sc_gui_scroll::Update() {
  const float sw = static_cast<float>(eng::Screen::width()), sh = static_cast<float>(eng::Screen::height());
  // On 1920 x 1080 this is 1000.
  scale = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 3);
  const eng::Vector3& lp = transform()->localPosition();
  const eng::Vector3& ls = transform()->localScale();
  position = Vector2(lp.x * sw, lp.y * sh);
  // With proporce both sides use the one scale, so the shape holds on any screen: a local scale of
  // 0.5 x 0.5 gives 500 x 500 on 1920 x 1080. Without it the sides are fractions of the screen,
  // here 960 x 540.
  size = proporce ? Vector2(scale * ls.x, scale * ls.y) : Vector2(ls.x * sw, ls.y * sh);
  // With center the transform's position marks the middle of the list, otherwise its top left
  // corner.
  center_pos = center ? Vector2(-size.x / 2, -size.y / 2) : Vector2();
  rect = Rect(position.x + center_pos.x, position.y + center_pos.y, size.x, size.y);
  if (eng::GuiSkin* s = gui_skin.get()) {
    // Written into the skin itself, so other lists drawn with the same skin get these widths too.
    s->verticalScrollbar.fixedWidth = scroll_size;
    s->verticalScrollbarThumb.fixedWidth = scroll_size;
    s->horizontalScrollbar.fixedHeight = scroll_size;
    s->horizontalScrollbarThumb.fixedHeight = scroll_size;
  }
  // The added 1 keeps the text visible at the default font_size of 0: at a scale of 1000 that
  // gives 10, and a font_size of 2 gives 30.
  if (gui_style_text) gui_style_text->fontSize = static_cast<int>((font_size + 1) * scale / 100);
}

void sc_gui_scroll::OnGUI() {
  if (eng::GuiSkin* s = gui_skin.get()) GUI::skin = s;
  const float rows = static_cast<float>(button.size());
  // The content is never lower than the view. With a view of 500 and rows of 30, ten rows keep it
  // at 500, while twenty make it 600 and it scrolls.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition,
                                        Rect(0, 0, (size.x - scroll_size) / 2, std::max(size.y, button_size * rows)));
  for (size_t i = 0; i < button.size(); ++i) {
    const int row = static_cast<int>(i);
    const Rect r(0, button_size * static_cast<float>(row), size.x - scroll_size, button_size);
    // The tint is chosen before the press is known, so a newly pressed row turns yellow on the
    // next drawing pass.
    GUI::color = row == select ? kYellow : Color::white();
    const bool pressed = gui_style ? GUI::Button(r, "", *gui_style) : GUI::Button(r, "");
    if (pressed) select = row;
    // Here the black copy is the shifted one and goes first, so the white text stays in place with
    // its shadow below right.
    for (const auto& [d, tint] : {std::pair{3.0f, Color::black()}, std::pair{0.0f, Color::white()}}) {
      GUI::color = tint;
      const Rect t(r.x + d, r.y + d, r.width, r.height);
      if (gui_style_text)
        GUI::Label(t, button[i], *gui_style_text);
      else
        GUI::Label(t, button[i]);
    }
    GUI::color = Color::white();
  }
  GUI::EndScrollView();
}

// The position is a fraction of the whole screen but the size a fraction of half of it: on 1920 x
// 1080 a local scale of 0.5 x 0.1 gives a bar of 480 x 54.
void sc_bar::Rects(int w, int h, Rect& full, Rect& filled) const {
  const eng::Vector3& lp = transform()->localPosition();
  const eng::Vector3& ls = transform()->localScale();
  const float x = lp.x * static_cast<float>(w), y = lp.y * static_cast<float>(h);
  const float fw = ls.x * static_cast<float>(w / 2), fh = ls.y * static_cast<float>(h / 2);
  full = Rect(x, y, fw, fh);
  // An empty or negative maximum shows nothing filled rather than dividing by it.
  const float part = count_0 > 0 ? count_1 / count_0 : 0;
  // Only the width changes, so the bar fills from the left: 25 of 100 on a bar 480 wide gives 120.
  filled = Rect(x, y, fw * part, fh);
}

void sc_bar::OnGUI() {
  Rect full, filled;
  Rects(eng::Screen::width(), eng::Screen::height(), full, filled);
  // The filled part is drawn second so that it covers the full bar. Either texture may be missing.
  if (texture_0) GUI::DrawTexture(full, texture_0);
  if (texture_1) GUI::DrawTexture(filled, texture_1);
}
