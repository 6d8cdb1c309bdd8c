// The battle windows on the forest field at 1280x720: each opens from its template over the
// battle, is the one window shown, and draws its buttons where the layout puts them.
#include <gtest/gtest.h>

#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/window/capture.h"
#include "engine/window/window.h"
#include "interface/widgets/gui_button2.h"
#include "support/battlefield_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

class BattleWindowsWindowTest : public test::BattlefieldWindowFixture {
 protected:
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    BattlefieldWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The size the windows are laid out for.
    Reopen("banneret battle windows", kW, kH);
  }
};

struct Shown {
  EnumWindow id;
  const char* name;
};
const Shown kShown[] = {{EnumWindow::level, "level"},
                        {EnumWindow::button_opt, "button_opt"},
                        {EnumWindow::player_list, "player_list"},
                        {EnumWindow::winner, "winner"},
                        {EnumWindow::units, "units"},
                        {EnumWindow::chat, "chat"},
                        {EnumWindow::shop, "shop"},
                        {EnumWindow::menu, "menu"},
                        {EnumWindow::fight_loss, "fight_loss"},
                        {EnumWindow::fight_soldiers, "fight_soldiers"},
                        {EnumWindow::vote, "vote"}};

int Brightness(uint32_t rgba) { return static_cast<int>((rgba >> 24) + ((rgba >> 16) & 255) + ((rgba >> 8) & 255)); }

TEST_F(BattleWindowsWindowTest, EachWindowOpensOverTheBattleWithItsButtonsDrawn) {
  test::FieldBattle battle;
  std::string error;
  ASSERT_TRUE(battle.Load(&error)) << error;
  eng::Object* w = eng::Object::Find("Windows");
  ASSERT_NE(w, nullptr);
  auto* manager = w->GetComponent<windows>();
  ASSERT_NE(manager, nullptr);
  for (int i = 0; i < 5; ++i) eng::Window::Frame(1.0 / 25);

  for (const Shown& s : kShown) {
    SCOPED_TRACE(s.name);
    manager->ActivateWindow(s.id);
    for (int i = 0; i < 3; ++i) eng::Window::Frame(1.0 / 25);
    const auto& entry = manager->window.at(static_cast<size_t>(s.id));
    ASSERT_TRUE(entry->window) << "made from its template";
    eng::Object* shown = entry->window->gameObject();
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(manager->current_window, s.id);
    const eng::Image img = Capture(std::string("battle_window_") + s.name + ".png");
    ASSERT_EQ(img.width, kW);

    // Each button's plate: the light rim on its left edge and the dark fill just inside,
    // whatever the battle behind shows.
    const auto buttons = shown->GetComponentsInChildren<gui_button2>();
    EXPECT_EQ(buttons.empty(), s.id == EnumWindow::winner) << "the end of a round has no buttons";
    for (const gui_button2* b : buttons) {
      const eng::Vector3 at = b->transform()->localPosition(), size = b->transform()->localScale();
      const int x = static_cast<int>((at.x - size.x * 0.42f) * kW), y = static_cast<int>(at.y * kH);
      EXPECT_LT(Brightness(img.Rgba(x, y)), 3 * 90) << b->gameObject()->name;
      // The layout editor's buttons are the default box, without the window plate's rim.
      if (s.id == EnumWindow::button_opt) continue;
      // Retreat is drawn grey outside a campaign battle, and this one is a custom battle.
      if (s.id == EnumWindow::menu && b->gameObject()->name == "button_4") continue;
      const int rim = static_cast<int>((at.x - size.x * 0.5f) * kW) + 2;
      EXPECT_GT(Brightness(img.Rgba(rim, y)), 3 * 170) << b->gameObject()->name;
    }
  }
  manager->ActivateWindow(EnumWindow::none);
  eng::Window::Frame(1.0 / 25);
  for (const Shown& s : kShown) {
    const auto& made = manager->window.at(static_cast<size_t>(s.id))->window;
    if (made) {
      EXPECT_FALSE(made->gameObject()->activeInHierarchy()) << s.name;
    }
  }
  battle.Unload();
}

}  // namespace
