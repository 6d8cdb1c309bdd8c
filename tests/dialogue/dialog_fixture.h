/*
 * Gives the dialogue tests a ready sc_dialog and short helpers to build trees, run them and read
 * the screen. SetUp fills the campaign first and then wires the dialog to it by hand. A test
 * composes nodes with Node, Say, Guard, Test and Does, installs them with Tree, shows them with
 * Open and moves on with Press. It then compares the answer and Captions with texts from Row and
 * Slot, which come from the same language tables and colours the dialog uses.
 */
#pragma once
// A conversation engine over a small campaign: the shipped text tables, "Info" with three
// clans (0 the player's, 1 a realm, 2 bandits of a rival realm), the player (a man, clan 0)
// and a lord of clan 1 as respondent, each with an entry of their own. Trees are built in
// the test with the helpers below. Colour slot k is the grey (k, k, k) so a test can tell
// which slot coloured a text. The random source is seeded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/functions.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "language/language_store.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace test {

class DialogTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the language and dialog components are made, since the shipped texts and trees
    // come from this directory.
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Random::InitState(7);
    language = Make("Language")->AddComponent<sc_language>();
    eng::Object* info_object = Make("Info");
    // Has to precede AddComponent, or sc_info would be added to an active object.
    info_object->SetActive(false);  // no slot to load: the test fills the campaign
    info = info_object->AddComponent<sc_info>();
    info->language = language;
    for (int c = 0; c < 3; ++c) {
      auto clan = std::make_shared<ClassClan>();
      clan->index = c;
      clan->name = "Clan " + std::to_string(c);
      clan->name_index = c;
      clan->color = eng::Color(0.5f, 0, 0, 1);
      clan->title = {1, 2};
      info->clan.push_back(clan);
    }
    info->clan[0]->name = "Player Land";
    info->player_unit = Person(0, 0, 0);
    // unit is a position in info->unit, filled below: 1 is "Ragnar" and 2, for the respondent,
    // "Lord Odo".
    info->player_unit->unit = 1;
    respondent_person = Person(1, 0, 0);
    respondent_person->unit = 2;
    respondent_person->level = 3;
    info->clan[0]->units.push_back(info->player_unit);
    info->clan[1]->units.push_back(respondent_person);
    // Both lists grow together, so entry u and its unit_info share position u.
    for (int u = 0; u < 3; ++u) {
      auto entry = std::make_shared<ClassUnit>();
      entry->name_text = "Entry " + std::to_string(u);
      entry->unit_info = u;
      info->unit.push_back(entry);
      info->unit_info.push_back(std::make_shared<ClassUnitInfo>());
    }
    info->unit[1]->name_text = "Ragnar";
    info->unit[2]->name_text = "Lord Odo";
    // MapUnit numbers units by call order: the player's gets index 0 and the respondent's, made at
    // the end, index 1.
    info->player_global_unit = MapUnit(0);
    info->player_global_unit->commander = Type(0, 0);
    info->player_global_unit->unit = {Type(0, 0)};
    Money(1000);

    dialog = Make("Dialog")->AddComponent<sc_dialog>();
    dialog->dialog.clear();  // the shipped trees: only where a test loads them
    dialog->language = language;
    dialog->script_info = info;
    // Seven slots, 0 to 6; a slot number passed to Slot must stay in that range.
    for (int k = 0; k < 7; ++k) {
      const float g = static_cast<float>(k) / 255.0f;
      dialog->color.push_back(eng::Color(g, g, g, 1));
    }
    respondent_unit = MapUnit(1);
    // Clan 1 and type 0 match respondent_person, the first unit in that clan's list.
    respondent_unit->commander = Type(1, 0);
  }
  void TearDown() override {
    // The directory is set globally, so it is cleared here to keep it from reaching later tests in
    // the same process.
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  static std::shared_ptr<ClassGlobalUnit> Person(int clan, int type, int man) {
    auto p = std::make_shared<ClassGlobalUnit>();
    p->clan = clan;
    p->type = type;
    p->man = man;
    p->level = 1;
    p->skills = std::make_shared<ClassSkills>();
    // Puts an object into every skill slot, so code that looks up a skill finds one to read.
    for (auto& s : p->skills->base_skill) s = std::make_shared<ClassBaseSkill>();
    for (auto& s : p->skills->skill) s = std::make_shared<ClassSkill>();
    return p;
  }
  // Appends to info->global_unit, so info must exist first. old_clan starts equal to clan, which
  // makes the clan count as unchanged.
  std::shared_ptr<ClassGlobalMapUnit> MapUnit(int clan) {
    auto m = std::make_shared<ClassGlobalMapUnit>();
    m->clan = m->old_clan = clan;
    // Read before push_back, so the index equals the unit's position in the list.
    m->index = static_cast<int>(info->global_unit.size());
    m->dialog.assign(6, 0);
    info->global_unit.push_back(m);
    return m;
  }
  static std::shared_ptr<ClassGlobalTypeUnit> Type(int clan, int type) {
    auto t = std::make_shared<ClassGlobalTypeUnit>();
    t->clan = clan;
    t->type = type;
    t->count = t->count_alive = 1;
    return t;
  }

  bool Logged(const std::string& part) const { return LogHas(part); }
  // Money as a saved campaign holds it: the amount and the copy changes start from.
  void Money(int amount) {
    // Set both together: with money alone lowered, the next charge would still start from the
    // older amount in money_current.
    info->money = amount;
    info->money_current = sc_info::Encode(std::to_string(amount));
  }

  // ---- trees ----
  static std::shared_ptr<ClassAnswer> Say(std::vector<int> rows,
                                          EnumDialogElementType type = EnumDialogElementType::condition) {
    // The elements get no condition, and a missing guard holds; a test adds guards to single
    // elements afterwards.
    auto a = std::make_shared<ClassAnswer>();
    a->type = type;
    for (int r : rows) {
      auto e = std::make_shared<ClassAnswerElement>();
      e->text = r;
      a->element.push_back(e);
    }
    return a;
  }
  static std::shared_ptr<ClassDialogElement> Node(EnumDialogType type, std::vector<int> answer = {},
                                                  std::vector<int> question = {}) {
    auto n = std::make_shared<ClassDialogElement>();
    n->type = type;
    // An empty list adds no group at all, because even an empty group would put a blank into the
    // answer. Without a question the reply gets the default caption of its kind.
    if (!answer.empty()) n->answer.push_back(Say(answer));
    if (!question.empty()) n->question.push_back(Say(question));
    return n;
  }
  static std::shared_ptr<ClassDialogCondition> Guard(std::vector<std::shared_ptr<ClassDialogConditionElement>> e,
                                                     EnumDialogConditionType type = EnumDialogConditionType::all) {
    auto c = std::make_shared<ClassDialogCondition>();
    c->type = type;
    c->element = std::move(e);
    return c;
  }
  static std::shared_ptr<ClassDialogConditionElement> Test(EnumAnswerCondition kind, bool value_bool = true,
                                                           int value_int = 0) {
    // A dialog_param condition made here looks at acquainted.
    return sc_dialog::CreateCondition(kind, value_bool, value_int, 0, EnumDialogParam::acquainted);
  }
  static std::shared_ptr<ClassDialogFunction> Does(std::vector<std::shared_ptr<ClassDialogFunctionElement>> e) {
    auto f = std::make_shared<ClassDialogFunction>();
    f->element = std::move(e);
    return f;
  }
  // One tree of the given roots as conversation kind `kind`.
  void Tree(std::vector<std::shared_ptr<ClassDialogElement>> roots, EnumDialog kind = EnumDialog::Lord) {
    auto d = std::make_shared<ClassDialog>();
    d->element = std::move(roots);
    // Drops the trees of earlier calls, so one kind is loaded at a time. The kind is used as an
    // unchecked index and must be below 10.
    dialog->dialog.assign(10, nullptr);
    dialog->dialog[static_cast<size_t>(kind)] = d;
  }
  void Open(EnumDialog kind = EnumDialog::Lord) { dialog->LoadDialogFULL(kind, respondent_unit, true, nullptr); }

  std::string Row(int row) const { return language->GetText(language->gwn_dialog, row); }
  std::string Back() const { return language->GetText(language->menu_button, 2); }
  std::string Slot(const std::string& text, int slot) const { return dialog->Colored(text, slot); }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    // A null button keeps its place in the list, so positions here match those Press takes.
    for (const auto& b : dialog->button_dialog) out.push_back(b ? b->caption : "<gone>");
    return out;
  }
  void Press(size_t button) {
    // button is the position on the screen, not the button's index: with child 3 guarded out,
    // position 3 is child 4. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    ASSERT_LT(button, dialog->button_dialog.size());
    dialog->button_dialog[button]->PressButton();
  }

  // Null until SetUp has run.
  sc_language* language = nullptr;
  sc_info* info = nullptr;
  sc_dialog* dialog = nullptr;
  std::shared_ptr<ClassGlobalUnit> respondent_person;
  std::shared_ptr<ClassGlobalMapUnit> respondent_unit;
};

}  // namespace test
