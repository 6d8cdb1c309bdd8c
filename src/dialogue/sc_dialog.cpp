/*
 * Runs a branching conversation between the player and one respondent, from trees of elements read
 * out of a JSON file. Opening fills both sides first, because the texts and reply lists read them,
 * then walks from a root through random, condition and action nodes until it reaches an element to
 * show. Showing an element sets the answer text and rebuilds the reply buttons, and Update turns a
 * press into the next walk. The walks share a step counter that stops endless loops, and a history
 * whose last entry is the element on screen. Activate draws the header and has to run after
 * opening, since it reads the sides and the finished button list.
 */
#include "dialogue/sc_dialog.h"
#include "dialogue/dialog_lists.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "engine/core/fields.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/audio/audio.h"
#include "data/records/animation.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

using dialog_lists::At;
using dialog_lists::AtShared;
using dialog_lists::Replaced;

// The button only carries data: the owning dialogue decides what a press does. With no owner set
// the press is ignored.
void sc_dialog_button::PressButton() {
  if (sc_dialog* owner = script_dialog.get()) owner->PressButton(*this);
}

void sc_dialog_button::Reflect(eng::TypeBuilder<sc_dialog_button>& t) {
  using T = sc_dialog_button;
  t.Field("script_dialog", &T::script_dialog)
      .Field("function", &T::function)
      .Field("condition_function", &T::condition_function)
      .Field("condition", &T::condition)
      .Field("index", &T::index)
      .Field("button", &T::button)
      .Method("PressButton", &T::PressButton);
}
ENG_DEFINE_COMPONENT(sc_dialog_button)

void sc_dialog::Reflect(eng::TypeBuilder<sc_dialog>& t) {
  using T = sc_dialog;
  t.Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("script_windows", &T::script_windows)
      .Field("script_body_screen", &T::script_body_screen)
      .Field("script_camera", &T::script_camera)
      .Field("info_list", &T::info_list)
      .Field("image_avatar", &T::image_avatar)
      .Field("text_name", &T::text_name)
      .Field("text_level", &T::text_level)
      .Field("text_answer", &T::text_answer)
      .Field("parent_buttons", &T::parent_buttons)
      .Field("button_close", &T::button_close)
      .Field("button_template", &T::button_template)
      .Field("button_pos", &T::button_pos)
      .Field("button_step", &T::button_step)
      .Field("button_rows", &T::button_rows)
      .Field("button_column_step", &T::button_column_step)
      .Field("color", &T::color)
      .Field("audio_source", &T::audio_source)
      .Field("sounds", &T::sounds)
      .Field("dialog", &T::dialog)
      .Field("trees", &T::trees)
      .Field("interior", &T::interior)
      .Field("target", &T::target)
      .Method("ButtonClose", &T::ButtonClose);
}
ENG_DEFINE_COMPONENT(sc_dialog)

// ---- the trees ----

namespace {
// Context for reading the trees outside a scene, so lookups of objects and templates find nothing.
// Its main use is to say where in the file a value was bad.
class TreesContext final : public eng::LoadContext {
 public:
  explicit TreesContext(std::string file) : file_(std::move(file)) {}
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  std::string Describe(const std::string& message) const override {
    std::string where;
    // Joins the path with dots, but puts none before a list index or at the start: the parts
    // "element", "[2]", "type" become "element[2].type".
    for (const auto& part : path) where += (where.empty() || part[0] == '[' ? "" : ".") + part;
    return file_ + (where.empty() ? "" : " at " + where) + ": " + message;
  }

 private:
  std::string file_;
};
}  // namespace

// Returns true only when the whole file was read. An unreadable file, bad JSON or a field of the
// wrong shape is logged and gives false.
bool sc_dialog::LoadTrees() {
  const std::filesystem::path path = eng::ContentDir() / trees;
  const auto text = eng::File::ReadText(path);
  if (!text) {
    eng::LogError("dialog: the conversation trees " + path.string() + " cannot be read");
    return false;
  }
  try {
    const eng::Json j = eng::Json::parse(*text);
    // The position in the list is the kind: LoadDialog uses the EnumDialog value as an index, so
    // the order of the trees in the file must follow that enum.
    if (!j.is_array()) throw eng::SceneFileError(path.string() + ": the trees must be a list, one per kind");
    TreesContext ctx(path.string());
    std::vector<std::shared_ptr<ClassDialog>> read;
    eng::FieldTraits<std::vector<std::shared_ptr<ClassDialog>>>::Read(read, j, ctx);
    // The trees are read into a local list and moved over last, so an exception halfway leaves
    // dialog as it was.
    dialog = std::move(read);
    return true;
  } catch (const std::exception& e) {
    eng::LogError(std::string("dialog: ") + e.what());
  }
  return false;
}

void sc_dialog::Awake() {
  // Trees already held by the component win; the file is read only when there are none and a path
  // is given.
  if (dialog.empty() && !trees.empty()) LoadTrees();
}

void sc_dialog::TakeLanguage() {
  if (!language) language = sc_language::instance;
}

// ---- the two sides ----

sc_global_game* sc_dialog::GlobalGame() const {
  // The campaign game that the info record points to comes before the global instance, which is
  // only the fallback.
  if (script_info && script_info->script_global_game) return script_info->script_global_game.get();
  return sc_global_game::instance.get();
}

// Null when there is no battle window manager, as in a campaign conversation, so callers test the
// result.
sc_game* sc_dialog::BattleGame() const {
  if (script_windows) return script_windows->script_game.get();
  return nullptr;
}

// Drops everything known of both sides, so nothing of an earlier respondent leaks into the next
// conversation. Emptying script_player and script_respondent also switches off the distance check
// in Update, which needs both.
void sc_dialog::ClearSides() {
  script_global_player = nullptr;
  script_global_respondent = nullptr;
  player = respondent = nullptr;
  global_player = global_respondent = nullptr;
  global_type_player = global_type_respondent = nullptr;
  unit_player = unit_respondent = nullptr;
  // A townsman's conversation is the only one that names the figures.
  script_player = nullptr;
  script_respondent = nullptr;
}

// Begins each SetDialogUnit overload. It clears the respondent too, so the respondent must be
// filled after this call, not before.
void sc_dialog::FillPlayerSide() {
  ClearSides();
  if (script_global_windows)
    if (sc_global_game* g = GlobalGame()) script_global_player = g->script_unit;
  if (sc_info* info = script_info.get()) {
    global_player = info->player_global_unit;
    player = info->player_unit;
    // The person holds only an index into the unit table; the record itself is looked up here.
    if (player) unit_player = AtShared(info->unit, player->unit);
  }
}

// Follows the commander's indices: clan 2 and type 3 lead to units[3] of clan 2, and that person's
// unit index leads to the unit record. Where a link gives null, the fields after it stay null from
// ClearSides.
void sc_dialog::FillRespondentFromCommander(const std::shared_ptr<ClassGlobalTypeUnit>& _commander) {
  global_type_respondent = _commander;
  if (!_commander || !script_info) return;
  const ClassClan* c = At(script_info->clan, _commander->clan);
  respondent = c ? AtShared(c->units, _commander->type) : nullptr;
  if (respondent) unit_respondent = AtShared(script_info->unit, respondent->unit);
}

// For an army standing on the map. A null army leaves only the player's side filled, without
// global_type_player.
void sc_dialog::SetDialogUnit(sc_global_unit* _unit) {
  FillPlayerSide();
  script_global_respondent = _unit;
  if (!_unit) return;
  global_respondent = _unit->global_unit;
  if (global_player && !global_player->unit.empty()) global_type_player = global_player->unit[0];
  if (global_respondent) FillRespondentFromCommander(global_respondent->commander);
}

// For a lord given by record alone: script_global_respondent stays null, so GetPriceGlobalUnit
// counts the respondent's power as 0.
void sc_dialog::SetDialogUnit(const std::shared_ptr<ClassGlobalMapUnit>& _unit) {
  FillPlayerSide();
  global_respondent = _unit;
  if (global_player) global_type_player = global_player->commander;
  if (_unit) FillRespondentFromCommander(_unit->commander);
}

// For a single person with no army behind him. RespondentClan then falls back to the person's own
// clan.
void sc_dialog::SetDialogUnit(const std::shared_ptr<ClassGlobalUnit>& _unit) {
  FillPlayerSide();
  if (global_player) global_type_player = global_player->commander;
  respondent = _unit;
  if (_unit && script_info) unit_respondent = AtShared(script_info->unit, _unit->unit);
}

// Only a unit record is known here, so respondent stays null: Activate leaves the level caption
// empty and RespondentClan gives -1.
void sc_dialog::SetDialogUnit(const std::shared_ptr<ClassUnit>& _unit) {
  FillPlayerSide();
  if (global_player) global_type_player = global_player->commander;
  unit_respondent = _unit;
}

void sc_dialog::SetDialogUnit(const std::shared_ptr<ClassGlobalTypeUnit>& _unit) {
  FillPlayerSide();
  if (global_player) global_type_player = global_player->commander;
  FillRespondentFromCommander(_unit);
}

// For a townsman in battle. This overload also sets the two figures and the town bot, and Update
// needs all three to end the talk when the two move apart.
void sc_dialog::SetDialogUnit(sc_man* _unit) {
  FillPlayerSide();
  if (global_player) global_type_player = global_player->commander;
  if (!_unit) return;
  respondent = _unit->unit;
  if (respondent && script_info) unit_respondent = AtShared(script_info->unit, respondent->unit);
  if (script_windows)
    if (sc_game* g = BattleGame()) script_player = g->script_man;
  script_respondent = _unit;
  script_talk_man = _unit->gameObject()->GetComponent<sc_bot_town>();
}

// ---- opening ----

#define SC_DIALOG_LOAD_FULL(Unit)                                                                           \
  void sc_dialog::LoadDialogFULL(EnumDialog _dialog, Unit _unit, bool _interior, eng::Transform* _target) { \
    ce_count = 0;                                                                                           \
    TakeLanguage();                                                                                         \
    SetDialogUnit(_unit);                                                                                   \
    LoadDialog(_dialog);                                                                                    \
    target = _target;                                                                                       \
    interior = _interior;                                                                                   \
  }
// One opener for each kind of respondent, all with the same order of steps. The counter is zeroed
// before the walk that uses it, and the language and both sides are in place before LoadDialog,
// which builds the first answer and replies from them.
SC_DIALOG_LOAD_FULL(sc_global_unit*)
SC_DIALOG_LOAD_FULL(const std::shared_ptr<ClassGlobalMapUnit>&)
SC_DIALOG_LOAD_FULL(const std::shared_ptr<ClassGlobalUnit>&)
SC_DIALOG_LOAD_FULL(const std::shared_ptr<ClassUnit>&)
SC_DIALOG_LOAD_FULL(const std::shared_ptr<ClassGlobalTypeUnit>&)
SC_DIALOG_LOAD_FULL(sc_man*)
#undef SC_DIALOG_LOAD_FULL

void sc_dialog::LoadDialog(EnumDialog _dialog) {
  kind = _dialog;
  // The kind picks the tree by position. If there is none, current_dialog is left null and no
  // element is loaded.
  current_dialog = AtShared(dialog, static_cast<int>(_dialog));
  if (!current_dialog) {
    eng::LogWarning("dialog: no conversation of kind " + std::to_string(static_cast<int>(_dialog)));
    return;
  }
  LoadDialog(current_dialog);
}

// Starts at a root chosen by number. Unlike the overload that searches the roots, it does not test
// that root's condition.
void sc_dialog::LoadDialog(EnumDialog _dialog, int _element) {
  kind = _dialog;
  current_dialog = AtShared(dialog, static_cast<int>(_dialog));
  const auto root = current_dialog ? AtShared(current_dialog->element, _element) : nullptr;
  if (!root) {
    eng::LogWarning("dialog: conversation " + std::to_string(static_cast<int>(_dialog)) + " has no root " +
                    std::to_string(_element));
    return;
  }
  PreLoadElement(root);
}

void sc_dialog::LoadDialog(const std::shared_ptr<ClassDialog>& _dialog) {
  if (!_dialog) return;
  current_dialog = _dialog;
  // Roots are tried in list order and the first whose condition holds wins, so a root without a
  // narrow condition belongs after the special ones. If none holds, nothing is loaded. A reset
  // comes through here as well, so the choice is made afresh with the conditions of that moment.
  for (const auto& root : _dialog->element)
    if (root && CheckCondition(root->condition)) return PreLoadElement(root);
}

// ---- the walk ----

void sc_dialog::PreLoadElement(const std::shared_ptr<ClassDialogElement>& _element) {
  // A local owner of the node, so it stays alive even if a function run below changes
  // current_dialog or current_element.
  std::shared_ptr<ClassDialogElement> node = _element;
  while (node) {
    // The counter is a member, not a local, because a reset node re-enters this method through
    // LoadDialog. A root that leads straight back to a reset would otherwise recurse without end;
    // this way the steps of one opening or press are counted together.
    if (++ce_count > kWalkSteps) {
      eng::LogWarning("dialog: the walk stopped after " + std::to_string(kWalkSteps) + " steps at \"" + node->name +
                      "\"");
      return;
    }
    // The node's function runs before its type is acted on. A result of reset ends the walk here,
    // so the node is neither shown nor followed.
    if (Function(node->function, node->name) == EnumDialogFunctionReturn::reset) return;
    switch (node->type) {
      case EnumDialogType::random:
        // The draw is used directly as an index, so it must leave out the upper bound: three
        // children need 0, 1 or 2. The children's own conditions are not tested, and an empty list
        // ends the walk.
        node = node->element.empty()
                   ? nullptr
                   : node->element[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(node->element.size())))];
        break;
      case EnumDialogType::condition: {
        std::shared_ptr<ClassDialogElement> next;
        // Order decides again: the first child whose condition holds is followed. If none holds,
        // next stays null and the loop ends without showing a new element.
        for (const auto& child : node->element)
          if (child && CheckCondition(child->condition)) {
            next = child;
            break;
          }
        node = next;
        break;
      }
      case EnumDialogType::back:
        return BackElement();
      case EnumDialogType::reset:
        return LoadDialog(current_dialog);
      case EnumDialogType::close:
      // Both closing types act alike here; they differ in the default caption LoadQuestion gives
      // them.
      case EnumDialogType::close_back:
        return ButtonClose();
      default:
        // The remaining types are elements to show, including those with built-in reply lists such
        // as lords or book_list.
        return LoadElement(node);
    }
  }
}

// The text is kept in answer as well, so it is known even when no label is attached.
void sc_dialog::SetAnswer(const std::string& _text) {
  answer = _text;
  if (text_answer) text_answer->text = _text;
}

void sc_dialog::LoadElement(const std::shared_ptr<ClassDialogElement>& _element) {
  // Set before the buttons are made, because a reply button stores only a child number and
  // PressButton looks it up in current_element. The push keeps the element on screen as the last
  // entry of history, which BackElement relies on.
  current_element = _element;
  history.push_back(_element);
  ++shown_count;
  SetAnswer(LoadAnswer(_element->answer));
  LoadQuestion(_element);
}

// Each group adds a blank after itself, even a group that gives no text. "Yes" followed by a group
// whose condition fails becomes "Yes" and two blanks, which is why LoadQuestion looks for blanks
// instead of an empty string.
std::string sc_dialog::LoadAnswer(const std::vector<std::shared_ptr<ClassAnswer>>& _answer) {
  std::string out;
  for (const auto& group : _answer) out += (group ? LoadAnswerElement(*group) : std::string()) + " ";
  return out;
}

std::string sc_dialog::LoadAnswerElement(const ClassAnswer& _answer) {
  // A group whose condition fails, or that has no entries, gives an empty text and never reaches
  // the fallback row at the end.
  if (!CheckCondition(_answer.condition) || _answer.element.empty()) return {};
  switch (_answer.type) {
    case EnumDialogElementType::random: {
      // A random pick does not look at the entry's own condition, unlike the add and condition
      // groups.
      const auto& e = _answer.element[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_answer.element.size())))];
      return e ? GetText(*e) : std::string();
    }
    case EnumDialogElementType::add: {
      std::string out;
      for (const auto& e : _answer.element)
        if (e && CheckCondition(e->condition)) out += GetText(*e) + " ";
      return out;
    }
    case EnumDialogElementType::condition:
      for (const auto& e : _answer.element)
        if (e && CheckCondition(e->condition)) return GetText(*e);
      break;
  }
  // Reached when a condition group has no entry that holds. An add group returns above even if its
  // text is empty.
  return GetLanguageDialog(35);
}

// Finds the raw text by the entry's type, then passes it with the entry's insert through
// GetLanguageDialog. A type that finds nothing passes on an empty text.
std::string sc_dialog::GetText(const ClassAnswerElement& _element) {
  std::string text;
  switch (_element.type) {
    case EnumDialogTextType::text:
      text = GetLanguageDialog(_element.text);
      break;
    case EnumDialogTextType::history:
      // Two lookups: the entry's number picks a place in the respondent's history, and the value
      // there is the dialogue row. With history 12, 40 and number 1 the row is 40. A number
      // outside the list leaves the text empty.
      if (unit_respondent && _element.text >= 0 && static_cast<size_t>(_element.text) < unit_respondent->history.size())
        text = GetLanguageDialog(unit_respondent->history[static_cast<size_t>(_element.text)]);
      break;
    case EnumDialogTextType::unit_name:
      text = Row(&sc_language::unit_name, _element.text);
      break;
  }
  return GetLanguageDialog(text, _element.insert);
}

// ---- buttons ----

void sc_dialog::ResetButtons() {
  // The list holds only references, so the objects are destroyed through the runtime before the
  // list is emptied.
  for (auto& b : button_dialog)
    if (b) eng::Runtime::Get().Destroy(b->gameObject());
  button_dialog.clear();
}

// The index is the child of current_element that PressButton goes on to, unless the button's
// function ends the press first. Null function or condition arguments leave the component's own
// fields as they are.
sc_dialog_button* sc_dialog::CreateButton(int _index, const std::string& _text,
                                          std::shared_ptr<ClassDialogFunctionElement> _function,
                                          std::shared_ptr<ClassDialogConditionElement> _condition,
                                          std::shared_ptr<ClassDialogFunctionElement> _condition_function) {
  eng::Transform* parent = parent_buttons ? parent_buttons.get() : transform();
  eng::Object* o = nullptr;
  if (button_template) {
    o = eng::Runtime::Get().Instantiate(*button_template->gameObject(), parent);
    o->SetActive(true);
  } else {
    o = eng::Runtime::Get().CreateObject("dialog button", parent);
  }
  if (!button_template) o->transform().SetLocalScale(eng::Vector3(1, 1, 1));
  auto* b = o->GetComponent<sc_dialog_button>();
  if (!b) b = o->AddComponent<sc_dialog_button>();
  b->script_dialog = this;
  b->index = _index;
  b->caption = _text;
  // The copy's own button, whatever the template's reference was left pointing at.
  if (auto* own = o->GetComponent<gui_button2>()) b->button = own;
  if (b->button) b->button->text = _text;
  if (_function) b->function = std::move(_function);
  if (_condition) b->condition = std::move(_condition);
  if (_condition_function) b->condition_function = std::move(_condition_function);
  button_dialog.push_back(b);
  // The whole list is laid out after each addition, because one more button can add a column and
  // so shift the earlier ones.
  LayoutButtons();
  return b;
}

// Fills columns from top to bottom. Seven buttons with button_rows 3 make (7 + 2) / 3 = 3 columns,
// and button 6 lands in the third column, row 0. With button_rows at 0 or below there is one
// column, and the floor of 1 keeps the division valid for an empty list.
void sc_dialog::LayoutButtons() {
  const size_t n = button_dialog.size();
  const size_t rows = button_rows > 0 ? static_cast<size_t>(button_rows) : std::max<size_t>(n, 1);
  const size_t columns = (n + rows - 1) / rows;
  const bool wrapped = columns > 1 && button_column_step > 0;
  for (size_t i = 0; i < n; ++i) {
    sc_dialog_button* b = button_dialog[i].get();
    if (!b) continue;
    // Centres the columns on button_pos.x: three columns get -1, 0 and 1 steps, two get -0.5 and
    // 0.5. Without a column step everything stays in one column, however many rows that takes.
    const float column = wrapped ? static_cast<float>(i / rows) - static_cast<float>(columns - 1) / 2 : 0;
    const float row = static_cast<float>(wrapped ? i % rows : i);
    eng::Transform& t = *b->transform();
    t.SetLocalPosition(eng::Vector3(button_pos.x + column * button_column_step, button_pos.y + button_step * row, 0));
    if (button_template) {
      // Side by side the replies narrow to their column.
      eng::Vector3 scale = button_template->localScale();
      // Starts from the template's scale each time, so repeated layouts do not shrink a button
      // further. It narrows but never widens: a column step of 200 caps the width at 192, leaving
      // a small gap.
      if (wrapped) scale.x = std::min(scale.x, button_column_step * 0.96f);
      t.SetLocalScale(scale);
    }
  }
}

void sc_dialog::CreateButtonBack() {
  CreateButton(static_cast<int>(button_dialog.size()), Row(&sc_language::menu_button, 2),
               CreateFunction(EnumDialogFunction::back, false, 0, 0));
}
void sc_dialog::CreateButtonReset() {
  // Uses the same caption row as the back button; only the function behind it differs.
  CreateButton(static_cast<int>(button_dialog.size()), Row(&sc_language::menu_button, 2),
               CreateFunction(EnumDialogFunction::reset, false, 0, 0));
}
void sc_dialog::CreateButtonQuit() {
  CreateButton(static_cast<int>(button_dialog.size()), GetLanguageDialog(54),
               CreateFunction(EnumDialogFunction::close, false, 0, 0));
}
// Swaps the current replies for a single reset button and leaves the answer text alone.
void sc_dialog::LoadResetElement() {
  ResetButtons();
  CreateButtonReset();
}
void sc_dialog::LoadQuitElement() {
  ResetButtons();
  CreateButtonQuit();
}

std::shared_ptr<ClassDialogFunctionElement> sc_dialog::CreateFunction(EnumDialogFunction _type, bool _bool, int _int,
                                                                      float _float) {
  auto f = std::make_shared<ClassDialogFunctionElement>();
  f->type = _type;
  f->value_bool = _bool;
  f->value_int = _int;
  f->value_float = _float;
  return f;
}

std::shared_ptr<ClassDialogConditionElement> sc_dialog::CreateCondition(EnumAnswerCondition _type, bool _bool,
                                                                        int _int, float _float,
                                                                        EnumDialogParam _param) {
  auto c = std::make_shared<ClassDialogConditionElement>();
  c->condition = _type;
  c->value_bool = _bool;
  c->value_int = _int;
  c->value_float = _float;
  c->dialog_param = _param;
  return c;
}

// Builds the replies in two steps: first the list the element's type calls for, then the children
// whose conditions hold. BackElement calls this too, so those conditions are tested again on
// return.
void sc_dialog::LoadQuestion(const std::shared_ptr<ClassDialogElement>& _element) {
  ResetButtons();
  const ClassDialogElement& e = *_element;
  switch (e.type) {
    case EnumDialogType::lords: {
      const ClassClan* c = script_info ? At(script_info->clan, RespondentClan()) : nullptr;
      if (c)
        for (size_t i = 0; i < c->unit.size(); ++i) {
          const auto lord = AtShared(script_info->global_unit, c->unit[i]);
          // The player and the lord being spoken to are left out. The function still gets the
          // place in the clan's list, not the button number: if the second of three lords is
          // skipped, the third is button 1 but carries 2.
          if (!lord || lord == global_player || lord == global_respondent) continue;
          CreateButton(static_cast<int>(button_dialog.size()),
                       GetTitle(lord) + " <color=" + ColorTag(0) + ">" + script_info->GetGlobalUnitName(lord) + "</color>",
                       CreateFunction(EnumDialogFunction::lord_location, false, static_cast<int>(i), 0));
        }
      CreateButtonBack();
      break;
    }
    // Prices rise from the first button to the last: a power of 300 gives 300, 360, 420, 480 and
    // 540. The value passed on runs the other way here, so the cheapest button carries 4, while in
    // the respondent's list below the cheapest carries 0.
    case EnumDialogType::player_life_prices:
      for (int i = 0; i < 5; ++i)
        CreateButton(i, Colored(std::to_string(GetPriceGlobalUnit(script_global_player.get(), i)), 4),
                     CreateFunction(EnumDialogFunction::player_life_offer, false, 4 - i, 0));
      CreateButtonBack();
      break;
    case EnumDialogType::respondent_life_prices:
      for (int i = 0; i < 5; ++i)
        CreateButton(i, Colored(std::to_string(GetPriceGlobalUnit(script_global_respondent.get(), i)), 4),
                     CreateFunction(EnumDialogFunction::respondent_life_offer, false, i, 0));
      CreateButtonBack();
      break;
    case EnumDialogType::book_list:
      if (build_info && script_info)
        for (int b : build_info->books) {
          // Two indices in a row: build_info names a book, and the book names the object that has
          // the caption and price. The function gets the book's index, not the object's.
          const ClassBook* book = At(script_info->book, b);
          const ClassObject* object = book ? At(script_info->objects, book->index) : nullptr;
          if (!object) continue;
          CreateButton(static_cast<int>(button_dialog.size()),
                       Row(&sc_language::object_name, object->name_index) + "   " +
                           Colored(std::to_string(object->price), 4),
                       CreateFunction(EnumDialogFunction::offer_book, false, b, 0));
        }
      CreateButtonQuit();
      break;
    case EnumDialogType::hero_locations:
      // heroes_info and the mod's hero list are read with the same index, so their order must
      // match. That index is also what hero_location receives, even when earlier heroes were
      // skipped.
      if (build_info && script_info && script_info->current_mod)
        for (size_t i = 0; i < build_info->heroes_info.size(); ++i) {
          const ClassUnitIndex* h = At(script_info->current_mod->hero, static_cast<int>(i));
          const ClassClan* c = h ? At(script_info->clan, h->clan) : nullptr;
          const auto person = c ? AtShared(c->units, h->type) : nullptr;
          if (!person) continue;
          CreateButton(static_cast<int>(button_dialog.size()),
                       Colored(script_info->GetUnitName(person), 0) + " " + GetProfession(person),
                       CreateFunction(EnumDialogFunction::hero_location, false, static_cast<int>(i), 0));
        }
      CreateButtonBack();
      break;
    case EnumDialogType::melody_list: {
      static const char* const kMelodies[] = {"Green Meadows", "Duel", "City Walk", "Adventure Traveler", "Serenity"};
      // The price stands twice, as text in the caption and as the amount in the condition. Only
      // the condition is checked and charged on a press, so both must change together. If it
      // fails, no_money runs instead of the melody.
      for (int i = 0; i < 5; ++i)
        CreateButton(i, std::string(kMelodies[i]) + "   " + Colored("100", 4),
                     CreateFunction(EnumDialogFunction::play_melody, false, i, 0),
                     CreateCondition(EnumAnswerCondition::player_paid, true, 100, 0, EnumDialogParam::acquainted),
                     CreateFunction(EnumDialogFunction::no_money, false, 0, 0));
      CreateButtonQuit();
      break;
    }
    case EnumDialogType::visitor_list:
      CreateButton(0, Row(&sc_language::unit_name, 673), CreateFunction(EnumDialogFunction::tavern_visitor, false, 0, 0));
      CreateButton(1, Row(&sc_language::unit_name, 674), CreateFunction(EnumDialogFunction::tavern_visitor, false, 1, 0));
      CreateButton(2, GetLanguageDialog(183), CreateFunction(EnumDialogFunction::tavern_visitor, false, 2, 0));
      CreateButtonBack();
      break;
    default:
      break;
  }
  // The button keeps the child's place in the element, not its place on screen, so hidden children
  // do not shift what the later replies lead to.
  for (size_t i = 0; i < e.element.size(); ++i) {
    const auto& child = e.element[i];
    if (!child || !CheckCondition(child->condition)) continue;
    std::string text = LoadAnswer(child->question);
    // A question of empty groups is blanks only: the default caption of its kind.
    if (text.find_first_not_of(' ') == std::string::npos) {
      switch (child->type) {
        case EnumDialogType::back:
        case EnumDialogType::reset:
        case EnumDialogType::close_back:
          text = Row(&sc_language::menu_button, 2);
          break;
        case EnumDialogType::close:
          text = GetLanguageDialog(54);
          break;
        default:
          text.clear();
      }
    }
    CreateButton(static_cast<int>(i), text);
  }
}

// A button's function runs first. If its condition holds, the function is the whole press. If the
// condition fails, condition_function runs, and without a condition the function runs directly; in
// both of these cases the press goes on to the child at the button's index unless the result is
// reset.
void sc_dialog::PressButton(sc_dialog_button& _button) {
  // Each press is a new walk with the full number of steps.
  ce_count = 0;
  // What the press needs outlives the buttons a function may destroy.
  const auto function = _button.function;
  const auto condition = _button.condition;
  const auto condition_function = _button.condition_function;
  const int index = _button.index;
  // Taken before any function runs, since a function may load another element, while the button's
  // index belongs to this one.
  const auto element = current_element;
  if (function && function->type != EnumDialogFunction::none) {
    if (condition && condition->condition != EnumAnswerCondition::none) {
      // The true asks the check to take the payment as well, so this must run once per press.
      if (CheckConditionElement(*condition, true)) {
        FunctionElement(*function);
        return;
      }
      if (condition_function && condition_function->type != EnumDialogFunction::none &&
          FunctionElement(*condition_function) == EnumDialogFunctionReturn::reset)
        return;
    } else if (FunctionElement(*function) == EnumDialogFunctionReturn::reset) {
      return;
    }
  }
  // Buttons made from built-in lists can have an index beyond the children; for those the press
  // ends here.
  if (element && index >= 0 && static_cast<size_t>(index) < element->element.size()) {
    const auto& child = element->element[static_cast<size_t>(index)];
    // A pressed reply pays what its own guard asks.
    if (child && child->condition)
      for (const auto& c : child->condition->element)
        if (c && c->condition == EnumAnswerCondition::player_paid) CheckConditionElement(*c, true);
    // Follows the payment above, so conditions met on the walk already see the reduced money.
    PreLoadElement(child);
  }
}

// With history A, B, C this drops C and shows B again. It sets the element directly, because
// LoadElement would push B a second time and PreLoadElement would run its function again. With
// fewer than two entries there is nothing to return to, and the conversation starts over from its
// roots.
void sc_dialog::BackElement() {
  if (history.size() < 2) return LoadDialog(current_dialog);
  history.pop_back();
  current_element = history.back();
  // The answer is built anew, so random groups may give another wording than before.
  SetAnswer(LoadAnswer(current_element->answer));
  LoadQuestion(current_element);
}

// Ends the conversation on either side. History is emptied here and not by LoadDialogFULL, so the
// next conversation cannot step back into this one.
void sc_dialog::ButtonClose() {
  if (info_list) info_list->Clear();
  feed.clear();
  history.clear();
  if (script_body_screen && script_body_screen->gameObject()->activeSelf())
    script_body_screen->Activate(false, 1, 0, 0, 0);
  // The campaign's windows come first; the battle's manager is asked only when there are none. In
  // the campaign, back decides between returning to the previous window and closing.
  if (global_windows* gw = script_global_windows.get()) {
    if (gw->back)
      gw->Back();
    else
      gw->ActivateWindow(false, 0, true);
  } else if (windows* w = script_windows.get()) {
    w->ActivateWindow(EnumWindow::none);
  }
}

// ---- the header ----

void sc_dialog::Activate() {
  // Fills portrait, name and level from the sides, so it has to follow the opening. A side that is
  // not known leaves its caption empty.
  sc_info* info = script_info.get();
  if (image_avatar && unit_respondent && unit_respondent->image) image_avatar->sprite = unit_respondent->image->sprite;
  name_caption.clear();
  if (unit_respondent) {
    name_caption = unit_respondent->name_text;
    // The first unit record does not give its own name: a respondent using it is named as a lord
    // if there is one, otherwise as a person.
    if (info && !info->unit.empty() && info->unit[0] == unit_respondent)
      name_caption = global_respondent ? info->GetGlobalUnitName(global_respondent) : info->GetUnitName(respondent);
  }
  // Entries the content names only through the name table.
  if (name_caption.empty() && info && respondent) name_caption = info->GetUnitName(respondent);
  level_caption = respondent ? std::to_string(respondent->level) + "-" + Row(&sc_language::window_level, 0) : "";
  if (text_name) text_name->text = name_caption;
  if (text_level) text_level->text = level_caption;
  if (interior && script_body_screen) {
    script_body_screen->Activate(true, 0, 5, global_respondent ? global_respondent->flag : 0, 3);
    if (respondent) script_body_screen->CreateUnit(respondent, true, true, true, true, false, false, true, 0);
    // The respondent stands at place 0, and up to two companions from the army's list take places
    // 1 and 2. An army of two entries fills only place 1.
    if (global_respondent && info && global_respondent->unit.size() > 1)
      for (int place = 1; place <= 2 && static_cast<size_t>(place) < global_respondent->unit.size(); ++place) {
        const auto& type = global_respondent->unit[static_cast<size_t>(place)];
        const ClassClan* c = type ? At(info->clan, type->clan) : nullptr;
        if (const auto person = c ? AtShared(c->units, type->type) : nullptr)
          script_body_screen->CreateUnit(person, true, true, true, true, false, true, false, place);
      }
  }
  // Refreshes build_info from the battle, so the book and hero lists opened by later replies read
  // the current building.
  if (script_windows)
    if (sc_game* g = BattleGame(); g && g->script_fight_info) build_info = g->script_fight_info->build_info;
  // A conversation that offers no reply keeps its close button, else nothing would end it.
  if (script_global_windows && button_close)
    button_close->gameObject()->SetActive(script_global_windows->player_hit_unit || button_dialog.empty());
}

void sc_dialog::Update() {
  // The first reply pressed this frame; a press rebuilds the buttons, so one a frame.
  sc_dialog_button* pressed = nullptr;
  for (auto& b : button_dialog)
    if (b && b->button && b->button->down_pressed) {
      b->button->down_pressed = false;
      pressed = b.get();
      break;
    }
  // Called after the loop has ended, because the press may destroy the buttons and empty the list
  // being walked.
  if (pressed) pressed->PressButton();
  if (button_close && button_close->gameObject()->activeInHierarchy())
    if (auto* close = button_close->gameObject()->GetComponent<gui_button2>(); close && close->down_pressed) {
      close->down_pressed = false;
      ButtonClose();
    }
  // Outside an interior the camera keeps turning to the target, with a step scaled by frame time.
  if (!interior && script_camera && target)
    script_camera->LookToTarget(target->position(), eng::Time::deltaTime() * 3, 1.5f);
  // Only a townsman's conversation has all three references. It closes by itself once the two
  // figures are more than 2 units apart.
  if (script_talk_man && script_player && script_respondent &&
      eng::Vector3::Distance(script_player->transform()->position(), script_respondent->transform()->position()) > 2)
    ButtonClose();
}

// ---- helpers ----

int sc_dialog::GetPriceGlobalUnit(const sc_global_unit* _unit, int _index) {
  // The division drops the fraction: power 250 counts as 2, so index 3 costs (60 + 100) * 2 = 320.
  // No army or a power below 100 counts as 1, and the factor stops at 1000.
  const int power = _unit ? _unit->power : 0;
  return (_index * 20 + 100) * std::clamp(power / 100, 1, 1000);
}

std::string sc_dialog::GetTitle(const std::shared_ptr<ClassGlobalMapUnit>& _unit) {
  if (!_unit || !script_info) return {};
  const ClassClan* c = At(script_info->clan, _unit->clan);
  // A clan needs two title rows: the first for a lord whose king is 1, the second for the others.
  if (!c || c->title.size() < 2) return {};
  return Colored(Row(&sc_language::unit_title, c->title[_unit->king == 1 ? 0 : 1]), 1);
}

std::string sc_dialog::GetProfession(const std::shared_ptr<ClassGlobalUnit>& _unit) {
  if (!_unit || !_unit->skills || !script_info) return {};
  return Colored(Row(&sc_language::skill_man_type, script_info->GetSkillType(_unit)), 5);
}

void sc_dialog::Feed(const std::string& _line) {
  // The line is kept in feed even without a list widget; ButtonClose empties both.
  feed.push_back(_line);
  if (info_list) info_list->AddElement(_line);
}

// Changes the money and reports it in one call. For -50 the feed gets a red minus and then 50, the
// sign being written apart from the absolute value. Zero changes nothing and leaves no line or
// sound.
void sc_dialog::AddMoney(int _money) {
  if (_money == 0 || !script_info) return;
  script_info->AddMoney(_money);
  const std::string sign = _money > 0 ? Functions::GetColorText("+", eng::Color::green())
                                      : Functions::GetColorText("-", eng::Color::red());
  Feed(sign + Colored(std::to_string(std::abs(_money)), 4));
  PlaySound(0);
}

void sc_dialog::PlaySound(int _index) {
  const ClassAudio* s = _index >= 0 ? At(sounds, _index) : nullptr;
  if (!s) return;
  // Recorded before the audio source is tested, so it names the sound asked for even when none can
  // be played.
  played_sound = _index;
  if (!audio_source || s->audio.path.empty()) return;
  audio_source->clip = eng::Resources::Load<eng::AudioClip>(s->audio.path);
  audio_source->SetVolume(s->volume);
  audio_source->Play();
}

// A slot outside the palette gives white, so a short colour list still yields a valid tag.
std::string sc_dialog::ColorTag(int _slot) const {
  const eng::Color c = _slot >= 0 && static_cast<size_t>(_slot) < color.size() ? color[static_cast<size_t>(_slot)]
                                                                               : eng::Color::white();
  return Functions::GetColorTeg(c);
}

std::string sc_dialog::Colored(const std::string& _text, int _slot) const {
  return "<color=" + ColorTag(_slot) + ">" + _text + "</color>";
}

std::string sc_dialog::Row(std::shared_ptr<ClassLanguage> sc_language::*_table, int _row) const {
  return LanguageText(language.get(), _table, _row);
}

// A lord's clan comes before the person's own. With neither known the result is -1, which is no
// valid index, so callers must handle finding no clan.
int sc_dialog::RespondentClan() const {
  if (global_respondent) return global_respondent->clan;
  if (respondent) return respondent->clan;
  return -1;
}
