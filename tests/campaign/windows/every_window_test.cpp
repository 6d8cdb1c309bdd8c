// Every window id of the map in turn, headless on the real scene: each opens from its
// template, is the one window shown, and its Back leaves the map running again, so no id
// stops the clock behind nothing the player can close; in every language its texts fit and
// none the tables translate shows in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/qwn_solders_menu.h"
#include "engine/canvas/canvas.h"
#include "engine/gui/draw_list.h"
#include "language/language_store.h"
#include "language/sc_language.h"
#include "menu/widgets/wn_help.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

class CampaignEveryWindowTest : public test::CampaignWindowsTest {
 protected:
  // Opens each window id alone and hands the id and that frame's drawing to `look`.
  template <class Look>
  void EachWindowDrawn(Look&& look) {
    for (int id = 0; id < kGWNCount; ++id) {
      if (!IsGWN(id)) continue;
      w->Close();
      w->back_level = -1;
      w->OpenWindow(id);
      Frames(2, 1.0 / 60);
      look(id, eng::GUI::LastFrameDrawList());
    }
  }
  // The open window's way back: its Back button, or a canvas window's back or close button.
  // Back, or what stands for it: the world map's OK, the game menu's Continue (its first entry).
  bool LeaveByBack(eng::Object& o, int id) {
    const auto leaves = [id](const std::string& n) {
      return n == "button_back" || n == "button_close" || n == "button_ok" || (id == 0 && n == "button_0");
    };
    for (gui_button2* b : o.GetComponentsInChildren<gui_button2>())
      if (leaves(b->gameObject()->name)) {
        b->down_pressed = true;
        Frames(1, 1.0 / 60);
        return true;
      }
    for (eng::UI::PushButton* b : o.GetComponentsInChildren<eng::UI::PushButton>()) {
      if (leaves(b->gameObject()->name)) {
        b->Press();
        Frames(2, 1.0 / 60);
        return true;
      }
    }
    return false;
  }
  // Next through the wizard's pages, then its first start history.
  bool PlayTheWizard(eng::Object& o) {
    gui_button2 *next = nullptr, *history = nullptr;
    for (gui_button2* b : o.GetComponentsInChildren<gui_button2>(true)) {
      if (b->gameObject()->name == "button_ok") next = b;
      if (b->gameObject()->name == "button_history_0") history = b;
    }
    if (!next || !history) return false;
    for (int page = 0; page < 3; ++page) {
      next->down_pressed = true;
      Frames(1, 1.0 / 60);
    }
    history->down_pressed = true;
    Frames(1, 1.0 / 60);
    return true;
  }
};

TEST_F(CampaignEveryWindowTest, EveryIdOpensAndItsBackLeavesTheMapRunning) {
  info->add_level = false;
  const int rank = game->script_unit->global_unit->king;
  for (int id = 0; id < kGWNCount; ++id) {
    if (!IsGWN(id)) continue;
    SCOPED_TRACE(std::string("window ") + std::to_string(id) + " " + GWNName(id));
    w->Close();
    w->back_level = -1;
    // The king's menu is for a king or warlord only (the top bar opens it for them); it closes
    // at once for anyone else.
    game->script_unit->global_unit->king = id == static_cast<int>(EnumGWN::menu_king) ? 1 : rank;
    w->OpenWindow(id);
    Frames(1, 1.0 / 60);
    ASSERT_EQ(w->current_window, id);
    eng::Object* o = Shown(id);
    ASSERT_NE(o, nullptr) << "made from its template";
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(ShownCount(), 1);
    if (id == static_cast<int>(EnumGWN::player_menu)) {
      // The wizard has no way back: its pages lead to a start history, which starts the
      // campaign in the skills window with the history cleared.
      ASSERT_TRUE(PlayTheWizard(*o));
      ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_skills));
      eng::Object* skills = Shown(w->current_window);
      ASSERT_NE(skills, nullptr);
      ASSERT_TRUE(LeaveByBack(*skills, w->current_window)) << "no way back from the skills";
    } else {
      ASSERT_TRUE(LeaveByBack(*o, id)) << "no way back";
      // The booty window's Back turns to its prisoner page first, and leaves from there.
      if (id == static_cast<int>(EnumGWN::booty)) {
        EXPECT_EQ(w->current_window, id) << "still open on its prisoner page";
        ASSERT_TRUE(LeaveByBack(*o, id));
      }
    }
    EXPECT_EQ(w->current_window, -1);
    EXPECT_TRUE(w->history.empty());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the clock runs again";
    EXPECT_FALSE(game->pause);
  }
}

// Longer words of other languages once wrapped onto a second line that ran out of its button
// ("Прогуляться по городу" in the town walk, "Abondance de marchandises" over the prices).
// Texts placed at a point (no rectangle) are left out: they are drawn from there by design.
TEST_F(CampaignEveryWindowTest, InEveryLanguageEachWindowsTextsStayInsideTheirRectangles) {
  info->add_level = false;
  constexpr float kSlack = 3;  // pixels
  std::string faults;
  for (int language = 0; language < sc_language::kTableLanguages; ++language) {
    ASSERT_TRUE(sc_language::instance);
    sc_language::instance->SetLanguage(language);
    EachWindowDrawn([&](int id, const eng::GUI::DrawList& drawn) {
      for (const eng::GUI::DrawCommand& c : drawn.commands) {
        using K = eng::GUI::DrawKind;
        if (c.kind != K::Label && c.kind != K::Button && c.kind != K::CanvasText) continue;
        if (c.lines.empty() || c.rect.width <= 0 || c.rect.height <= 0) continue;
        float top = c.lines[0].position.y, bottom = top, left = c.lines[0].position.x, right = left;
        for (const eng::GUI::TextLine& l : c.lines) {
          top = std::min(top, l.position.y);
          bottom = std::max(bottom, l.position.y + l.height);
          left = std::min(left, l.position.x);
          right = std::max(right, l.position.x + l.width);
        }
        const eng::Rect& r = c.rect;
        if (left < r.x - kSlack || right > r.x + r.width + kSlack || top < r.y - kSlack ||
            bottom > r.y + r.height + kSlack)
          faults += "language " + std::to_string(language) + ", window " + std::to_string(id) + " " + GWNName(id) +
                    ": \"" + c.text + "\" takes " + std::to_string(static_cast<int>(right - left)) + "x" +
                    std::to_string(static_cast<int>(bottom - top)) + " px in " + std::to_string(static_cast<int>(r.width)) +
                    "x" + std::to_string(static_cast<int>(r.height)) + "\n";
      }
    });
  }
  sc_language::instance->SetLanguage(0);
  EXPECT_EQ(faults, "");
}

// A caption the tables translate must not show in English: the army window's "Upgrade", the
// camp's "Hunting" and the town walk's "Tavern" were scene texts nothing looked up. A word that
// some table leaves in English (a name, "Sell" of the untranslated item texts) is not counted.
TEST_F(CampaignEveryWindowTest, InRussianNoTranslatedCaptionShowsInEnglish) {
  constexpr int kRussian = 1;
  const auto set = LanguageTables::Cached(std::filesystem::path(BANNERET_CONTENT_DIR) / "language");
  std::set<std::string> translated, kept;
  for (const auto& [name, file] : set->files)
    for (const auto& table : file.tables) {
      if (!table || table->language.size() <= static_cast<size_t>(kRussian)) continue;
      const auto& english = table->language[0]->text;
      const auto& russian = table->language[kRussian]->text;
      for (size_t r = 0; r < english.size() && r < russian.size(); ++r) {
        if (english[r].empty()) continue;
        (russian[r] == english[r] ? kept : translated).insert(english[r]);
      }
    }
  for (const std::string& k : kept) translated.erase(k);
  // The language is read as the scene starts: texts set once then must be in it too.
  eng::Settings::SetInt("language", kRussian);
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
  w = game->script_windows.get();
  info = game->script_info.get();
  info->add_level = false;
  std::set<std::string> faults;
  EachWindowDrawn([&](int id, const eng::GUI::DrawList& drawn) {
    for (const eng::GUI::DrawCommand& c : drawn.commands)
      if (translated.count(c.text)) faults.insert("window " + std::to_string(id) + " " + GWNName(id) + ": \"" + c.text + "\"");
  });
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_EQ(all, "");
  eng::Settings::SetInt("language", 0);
}

// The own town's Recruit soldiers opened a stand-in naming its window id; it is the soldier
// sources menu, with the own soldier designs.
TEST_F(CampaignEveryWindowTest, TheOwnTownsSoldierSourcesAreTheRealMenu) {
  w->OpenWindow(static_cast<int>(EnumGWN::menu_soldiers_self));
  Frames(1, 1.0 / 60);
  eng::Object* o = Shown(static_cast<int>(EnumGWN::menu_soldiers_self));
  ASSERT_NE(o, nullptr);
  auto* menu = o->GetComponent<qwn_solders_menu>();
  ASSERT_NE(menu, nullptr) << "no stand-in";
  EXPECT_TRUE(menu->button_create_soldiers);
  EXPECT_EQ(menu->label_name->text, "Recruit soldiers");
  menu->button_create_soldiers->down_pressed = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::create_solders));
}

}  // namespace
