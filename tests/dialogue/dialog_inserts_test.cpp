// The placeholder kinds, their precedence, and how an insert is applied to a text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialog_fixture.h"

namespace BANNERET_UNIT {

using A = EnumAnswerInsert;
using U = EnumInsertUnit;

// Fixture for the texts that replace placeholders. It opens a conversation and numbers the English
// rows, so a result such as "#39" names the row it came from.
class DialogInserts : public test::DialogTest {
 public:
  void SetUp() override {
    DialogTest::SetUp();
    Open();
    // Every English row reads "#row", so rows that read alike are told apart.
    auto table = std::make_shared<ClassLanguage>(*language->gwn_dialog);
    // The English rows are copied as well as the table, because a copied table still points to the
    // original rows.
    auto english = std::make_shared<ClassString>(*table->language[0]);
    for (size_t i = 0; i < english->text.size(); ++i) english->text[i] = "#" + std::to_string(i);
    table->language[0] = english;
    language->gwn_dialog = table;
  }
  // Evaluates one insert by itself, without a surrounding text. The default number 0 and empty
  // text count as not given, so the kind decides the result.
  std::string Of(A kind, U unit = U::player, int number = 0, const std::string& text = "") {
    auto e = sc_dialog::CreateInsert(kind, unit, "*");
    e->insert_int = number;
    e->insert_text = text;
    return dialog->Insert(*e);
  }
};

TEST_F(DialogInserts, KindsForAManAndAWoman) {
  // One kind with the result expected for a man and for a woman. The endings are literal Russian
  // text, while the forms of address come from rows of the dialogue table.
  struct Case {
    A kind;
    std::string man, woman;
  };
  const Case cases[] = {
      {A::stranger, "#39", "#40"},
      {A::sir_madam, "#41", "#42"},
      {A::sir_lady, "#43", "#44"},
      {A::milord_milady, "#199", "#202"},
      {A::sovereign, "#200", "#203"},
      {A::majesty_excellency, "#201", "#204"},
      {A::ending_l_la, "", "а"},
      {A::ending_sya_as, "ся", "ась"},
      {A::ending_en_na, "ен", "на"},
      {A::ending_ets_ka, "ец", "ка"},
      {A::ending_ik_itsa, "ик", "ица"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // In this field 0 means a man and 1 a woman. Only the respondent is changed, so the player's
    // result staying male shows that the unit argument selects whose sex counts.
    respondent_person->man = 0;
    EXPECT_EQ(Of(c.kind, U::respondent), c.man);
    respondent_person->man = 1;
    EXPECT_EQ(Of(c.kind, U::respondent), c.woman);
    EXPECT_EQ(Of(c.kind, U::player), c.man) << "the player is a man";
  }
  // The insults pick among three rows by sex; "not a man" counts as a woman for them.
  for (int man : {0, 1, 2}) {
    respondent_person->man = man;
    std::set<std::string> traitor, scoundrel;
    // Sixty draws let all three rows turn up: with equal chances, a given row would be missed
    // about 3 times in 100 billion. Comparing whole sets also rules out any row of the other sex.
    for (int i = 0; i < 60; ++i) {
      traitor.insert(Of(A::traitor_insult, U::respondent));
      scoundrel.insert(Of(A::scoundrel_insult, U::respondent));
    }
    EXPECT_EQ(traitor, (man == 0 ? std::set<std::string>{"#89", "#91", "#93"}
                                 : std::set<std::string>{"#90", "#92", "#94"}))
        << man;
    EXPECT_EQ(scoundrel, (man == 0 ? std::set<std::string>{"#95", "#107", "#109"}
                                   : std::set<std::string>{"#96", "#108", "#110"}))
        << man;
  }
}

TEST_F(DialogInserts, NamesPlacesPricesAndPrecedence) {
  info->hero_info->price = 250;
  info->hero_info->week_price = 40;
  respondent_person->price_index = 2;
  const std::string clan0 = Functions::GetColorText("Player Land", info->clan[0]->color);
  // The calls to Of run while this array is being built, so prices must be set above it, and the
  // names assigned further down do not affect these rows. Level 3 gives a hero price of 3 x 250 =
  // 750 and a wage of 3 x 40 = 120.
  const std::pair<std::string, std::string> cases[] = {
      {Of(A::player, U::player, 5), Slot("5", 3)},           // the number wins over the kind
      {Of(A::player, U::player, 0, "Vale"), Slot("Vale", 3)},  // then the text
      {Of(A::player, U::player, 5, "Vale"), Slot("5", 3)},
      {Of(A::player), Slot("Ragnar", 0)},
      {Of(A::respondent_name), Slot("Lord Odo", 0)},
      {Of(A::possessions), "#59"},
      {Of(A::respondent_possessions), ""},
      {Of(A::state), clan0},
      {Of(A::home_state), clan0},
      {Of(A::title), Slot(language->GetText(language->unit_title, 2), 1)},
      {Of(A::hero_price), Slot("750", 4)},
      {Of(A::hero_wage), Slot("120", 4)},
      {Of(A::soldier_wage), Slot("60", 4)},
      {Of(A::soldier_price), Slot("0", 4)},  // no townsman: his price slot reads 0
      {Of(A::fame), ""},
      {Of(A::lords_support), ""},
      {Of(A::none), ""},
      {Of(static_cast<A>(60)), ""},
  };
  // An unknown kind, such as 60, and kinds without a text of their own yield an empty string
  // rather than an error.
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  info->player_global_unit->name_home = "Eastmarch";
  respondent_unit->name_home = "Westmarch";
  // Until a home name was set, the player's possessions fell back to row 59 and the respondent's
  // to nothing. With names, both show them in the same slot.
  EXPECT_EQ(Of(A::possessions), Slot("Eastmarch", 2));
  EXPECT_EQ(Of(A::respondent_possessions), Slot("Westmarch", 2));
  // Being king changes the player's title from row 2 to row 1.
  info->player_global_unit->king = 1;
  EXPECT_EQ(Of(A::title), Slot(language->GetText(language->unit_title, 1), 1));
}

TEST_F(DialogInserts, ApplyingAnInsertToAText) {
  auto all = std::make_shared<ClassDialogInsert>();
  all->type = EnumDialogElementType::add;
  auto first = sc_dialog::CreateInsert(A::none, U::player, "*");
  // The first insert deliberately puts in the second one's symbol. Each "*" becomes a slot holding
  // "&&", then each "&" becomes "ся", which gives "сяся" inside the slot. In the reverse order the
  // "&&" would remain.
  first->insert_text = "&&";
  auto second = sc_dialog::CreateInsert(A::ending_sya_as, U::player, "&");
  all->insert = {first, second};
  // Every occurrence, in order: the second sees what the first put in.
  EXPECT_EQ(dialog->GetLanguageDialog("a * b *", all), "a " + Slot("сяся", 3) + " b " + Slot("сяся", 3));
  // Neither a null insert nor one with an empty list changes the text; the symbol stays visible.
  EXPECT_EQ(dialog->GetLanguageDialog("x*y", nullptr), "x*y");
  EXPECT_EQ(dialog->GetLanguageDialog("x*y", std::make_shared<ClassDialogInsert>()), "x*y");

  // One of three, drawn once: the other placeholders stay.
  auto one = std::make_shared<ClassDialogInsert>();
  one->type = EnumDialogElementType::random;
  for (const char* s : {"*", "&", "$"}) {
    auto e = sc_dialog::CreateInsert(A::none, U::player, s);
    e->insert_text = "X";
    one->insert.push_back(e);
  }
  std::set<std::string> seen;
  // Forty draws are enough to see all three outcomes: with equal chances, one given outcome would
  // be missed about once in 11 million.
  for (int i = 0; i < 40; ++i) seen.insert(dialog->GetLanguageDialog("*&$", one));
  const std::string x = Slot("X", 3);
  EXPECT_EQ(seen, (std::set<std::string>{x + "&$", "*" + x + "$", "*&" + x}));

  // A male player's ending leaves nothing where it stood.
  EXPECT_EQ(dialog->GetLanguageDialog("Он сказал*.", sc_dialog::GetDialogInsert(A::ending_l_la, U::player, "*")),
            "Он сказал.");
  // Row 36 reads "#36" here, so replacing its "#" with "~" gives "~36".
  EXPECT_EQ(dialog->GetLanguageDialogInsert(36, "#", "~"), "~36");
}

}  // namespace BANNERET_UNIT
