// The campaign window manager's game actions: the top-bar icons and buttons, the
// confirmations the help window reports, the dialogue window's actions, the siege camp,
// the rating prompt and the change to the loading scene.
#include <algorithm>
#include <numeric>

#include "battle/game/scenery/sc_fps.h"
#include "battle/game/scenery/sc_post_process.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_window.h"
#include "data/sc_info.h"
#include "engine/assets/asset.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"

namespace {

// The player's record among the map units (the top bar's king and warlord state).
ClassGlobalMapUnit* PlayerRecord(const sc_info* info) {
  return info && !info->global_unit.empty() ? info->global_unit[0].get() : nullptr;
}

// A clan number is an index into info->clan, so 0 is a real clan and only negative or too large
// numbers give null. The sign is tested first because casting -1 to size_t would turn it into a
// huge value.
ClassClan* ClanOf(const sc_info* info, int clan) {
  if (!info || clan < 0 || static_cast<size_t>(clan) >= info->clan.size()) return nullptr;
  return info->clan[static_cast<size_t>(clan)].get();
}

}  // namespace

// References that are already set are kept, and only the empty ones are taken from the game
// object. This has to come before SetOptPostProcess, which looks for the camera through
// script_game.
void global_windows::Start() {
  if (!script_game) script_game = sc_global_game::instance;
  if (sc_global_game* game = script_game.get()) {
    if (!script_info) script_info = game->script_info;
    if (!language) language = game->language;
    if (!script_player) script_player = game->script_global_player;
    if (!global_input) global_input = game->script_global_input;
    if (!body_screen) body_screen = game->body_screen;
  }
  LoadRate();
  // The player's post-processing switch holds from the map's first frame, not only after
  // the options are saved.
  SetOptPostProcess();
}

void global_windows::Update() {
  sc_info* info = script_info.get();
  // 1. The king button's picture.
  if (eng::UI::Image* king = button_king_ui.get(); king && icons_but_king.size() >= 2) {
    const ClassGlobalMapUnit* me = PlayerRecord(info);
    // Only king == 1 selects the second picture. A warlord (king == 2), a plain unit and a missing
    // record all show the first.
    const eng::AssetRef<eng::Sprite>& want = icons_but_king[me && me->king == 1 ? 1 : 0];
    if (!(king->sprite == want)) king->sprite = want;
  }
  // 2. The difficulty's picture, the whole texture from its lower left corner.
  if (info && info->difficulty != current_icon_difficulty) {
    // The number is stored before the texture is tried, so a missing or out-of-range picture is
    // attempted once per change of difficulty and not again every frame.
    current_icon_difficulty = info->difficulty;
    if (img_difficulty && info->res_icon_difficulty && current_icon_difficulty >= 0 &&
        static_cast<size_t>(current_icon_difficulty) < info->res_icon_difficulty->path.size()) {
      if (eng::AssetRef<eng::Texture> tex = info->res_icon_difficulty->Load(current_icon_difficulty)) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->texture = tex;
        sprite->rect = {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
        sprite->pivot = {0, 0};
        img_difficulty->sprite = eng::AssetRef<eng::Sprite>(sprite);
      }
    }
  }
  // 3.
  ApplyConfirmation();
  // 4. Nothing more while a window holds the campaign.
  sc_global_game* game = Game();
  if (!game || game->pause || !info || !info->game_info) return;
  // 5. The rating prompt's countdown.
  ClassGameInfo& gi = *info->game_info;
  // The countdown runs only while the stored rating is below rate_min. A rate_time of 0 or less
  // keeps it off, since nothing here starts it again from that state.
  if (rate < gi.rate_min && gi.rate_time > 0) {
    gi.rate_time -= game->DeltaTime;
    if (gi.rate_time <= 0) {
      // The timer is refilled before the prompt opens, so the next prompt is a full rate_time_max
      // away. With 0.01 left and a frame of 0.02, the value drops to -0.01, is refilled, and the
      // window opens once.
      gi.rate_time = static_cast<float>(gi.rate_time_max);
      ActivateWindow(true, static_cast<int>(EnumGWN::rate_app), true);
    }
  }
}

// Carries out the action that apply_index names once apply is set. The handled codes clear both
// fields, so one confirmation acts once. Other codes leave both untouched for the window that owns
// them.
void global_windows::ApplyConfirmation() {
  if (!apply) return;
  sc_info* info = script_info.get();
  sc_global_game* game = Game();
  // 4 and 6 take the unit on the player's map object, 5 and 7 the simulation's.
  sc_global_unit* on_map = nullptr;
  if (script_player && script_player->player) on_map = script_player->player->gameObject()->GetComponent<sc_global_unit>();
  sc_global_unit* game_unit = game ? game->script_unit.get() : nullptr;
  // Without a unit component on the player's object, codes 4 and 6 fall back to the simulation's
  // unit. Both may still be null, and then SetKing receives null.
  if (!on_map) on_map = game_unit;
  const auto done = [this] {
    apply = false;
    apply_index = 0;
  };
  // help_index is written before the window opens, so the row is already in place when that window
  // is shown.
  const auto tell = [this](int row) {
    help_index = row;
    OpenWindow(static_cast<int>(EnumGWN::help1));
  };
  switch (apply_index) {
    case 4:
      if (info) info->SetKing(on_map, 1);
      // The request is cleared before the follow-up help opens, so the new window does not appear
      // with the old code still pending.
      done();
      tell(11);
      break;
    case 5:
      if (info) {
        info->ResetClanTribute();
        info->SetKing(game_unit, 0);
      }
      done();
      break;
    case 6:
      if (info) info->SetKing(on_map, 2);
      done();
      tell(20);
      break;
    case 7:
      if (info) info->SetKing(game_unit, 0);
      done();
      break;
    case 8:
      SiegeCamp();
      done();
      break;
    case 9:
      // The unit is hidden at the other party's transform, so without global_unit_1 the move is
      // skipped, yet the request is still cleared.
      if (game && game->script_unit_move && global_unit_1)
        game->script_unit_move->Hide(true, global_unit_1->transform());
      done();
      break;
    default:
      break;  // the window that owns the code acts on it
  }
}

// Besieges the place held in global_unit_1, puts the player's army into camp and swaps the open
// window for the siege background. Each part is skipped on its own if its object is absent, but
// the windows change in any case.
void global_windows::SiegeCamp() {
  sc_global_game* game = Game();
  sc_info* info = script_info.get();
  sc_global_unit* place = global_unit_1.get();
  if (place && place->script_build && info) place->script_build->Siege(info->script_global_player.get());
  if (sc_global_move* move = game ? game->script_unit_move.get() : nullptr) {
    // The flag is raised before the icon is refreshed, in the same order as SiegeCampFalse uses
    // when it lowers the flag.
    move->camp = true;
    move->Stop();
    move->UpdateIcon();
  }
  ActivateWindow(false, 0, true);
  OpenWindowFon(EnumGWindowFon::siege);
}

// Takes the army out of camp and refreshes its icon. It does not touch the besieged building or
// the windows that SiegeCamp changed.
void global_windows::SiegeCampFalse() {
  sc_global_game* game = Game();
  if (sc_global_move* move = game ? game->script_unit_move.get() : nullptr) {
    move->camp = false;
    move->UpdateIcon();
  }
}

// Performs the numbered dialogue action and returns a result number. A 0 covers several outcomes:
// a missing party, a window that was opened, or an action with nothing special to report.
int global_windows::DialogFunction(int _num) {
  sc_global_game* game = Game();
  sc_info* info = script_info.get();
  sc_global_unit* player = game ? game->script_unit.get() : nullptr;
  sc_global_unit* party = global_unit_1.get();
  const int king = player && player->global_unit ? player->global_unit->king : 0;
  if (!info || !player || !party || !party->global_unit) {
    eng::LogWarning("global_windows: dialogue action " + std::to_string(_num) + " without the player or the other party");
    return 0;
  }
  const ClassGlobalMapUnit& other = *party->global_unit;
  switch (_num) {
    // The tests run from the player's title through fame and respect to the party's earlier
    // answer, and the first that applies decides the result. A player short of both fame and
    // respect therefore gets 6, not 7.
    case 2:
      if (king == 1) return 11;
      if (info->fame < info->info_king_fame) return 6;
      if (info->respect < info->info_king_respect) return 7;
      if (party->d_throne == 1) return 10;
      if (party->d_throne == 2) return 9;
      // The answer is stored on the party, so it is rolled only while d_throne holds neither 1 nor
      // 2. A roll of 1 adds 20 through AddThrone and returns 8; asking again returns 10 without
      // adding more. A stored 2 returns 9 each time.
      party->d_throne = eng::Random::Range(1, 3);
      if (party->d_throne == 1) {
        game->AddThrone(20);
        return 8;
      }
      return 9;
    case 3:
      OpenWindow(static_cast<int>(EnumGWN::fight));
      return 0;
    case 4:
      if (party->fight) return 12;
      // Both limits are inclusive: a party with exactly min_units passes here, and one with
      // exactly max_units passes in action 5.
      if (other.unit_count < other.min_units) return 13;
      if (king == 1) {
        if (party->script_move) party->script_move->TargetFriend(player);
        return 14;
      }
      return 0;
    case 5:
      if (other.unit_count > other.max_units) return 16;
      body_screen_interior = 0;
      OpenWindow(static_cast<int>(EnumGWN::units_town));
      return 0;
    // A successful check returns 0 and changes nothing; the title is not granted here. Results 6
    // and 7 have the same meaning as in action 2, but the warlord thresholds apply.
    case 6:
      if (king == 2) return 19;
      if (info->fame < info->info_warlord_fame) return 6;
      if (info->respect < info->info_warlord_respect) return 7;
      return 0;
    case 7:
    case 8: {
      if (party->fight) return 12;
      if (king != 1) return 0;
      // The flag is set before the window's activation reads it.
      ClassGWSit* entry = Entry(static_cast<int>(EnumGWN::go_to_castle));
      if (entry && !entry->window && entry->window_ui && entry->window_ui->Has())
        entry->window = CreateWindow(*entry->window_ui, false);
      if (entry && entry->window)
        if (auto* castle = entry->window->gameObject()->GetComponent<gwn_gocastle>()) castle->attack = _num == 8;
      OpenWindow(static_cast<int>(EnumGWN::go_to_castle));
      return 14;
    }
    default:
      return 0;
  }
}

// True only for number 1 when the player holds no title: king 1 and king 2 both give false, as
// does a missing player.
bool global_windows::DialogDoubleFunction(int _num) {
  const sc_global_game* game = Game();
  const sc_global_unit* player = game ? game->script_unit.get() : nullptr;
  return _num == 1 && player && player->global_unit && player->global_unit->king == 0;
}

// Shows the task element while the saved task text is not empty and hides it otherwise. The input
// bar is taken from this object, then the game, then a search of the scene; if something is still
// missing, visibility stays as it was.
void global_windows::CheckTask() {
  sc_global_game* game = Game();
  sc_global_input* bar = global_input ? global_input.get() : (game ? game->script_global_input.get() : nullptr);
  if (!bar) bar = eng::Runtime::Get().FindObjectOfType<sc_global_input>();
  const sc_info* info = script_info ? script_info.get() : (game ? game->script_info.get() : nullptr);
  if (bar && bar->rect_transform_task && info && info->save_info)
    bar->rect_transform_task->gameObject()->SetActive(!info->save_info->task_info.empty());
}

// Handles a top-bar button. Shared fields such as help_index, global_unit and shop_sale are filled
// before the window that uses them is opened, so new cases should keep that order.
void global_windows::Button(int _button) {
  last_button = _button;
  sc_info* info = script_info.get();
  const auto open = [this](EnumGWN id) { OpenWindow(static_cast<int>(id)); };
  switch (_button) {
    case 0: open(EnumGWN::menu); break;
    case 1: open(EnumGWN::map); break;
    case 2:
      global_unit = info ? info->player_global_unit : nullptr;
      open(EnumGWN::menu_squad);
      break;
    case 3: open(EnumGWN::clans); break;
    case 4:
      shop_sale = false;
      open(EnumGWN::menu_inventory);
      break;
    case 5: open(EnumGWN::player); break;
    case 6:
      // The visible sign of saving comes first and the save itself follows 0.1 seconds later.
      if (sc_global_game* game = Game()) game->VisualSave();
      if (info) info->Invoke("Save", 0.1f);
      break;
    case 7: {
      const ClassGlobalMapUnit* me = PlayerRecord(info);
      // PlayerRecord returns null when info is null, so this return also protects the uses of info
      // below.
      if (!me) return;
      if (me->king != 1 && me->king != 2) {
        if (info->fame < info->info_warlord_fame) {
          help_index = 7;
          help_text_1 = " " + std::to_string(info->info_warlord_fame);
          return open(EnumGWN::help1);
        }
        if (info->respect < info->info_warlord_respect) {
          help_index = 8;
          help_text_1 = " " + std::to_string(info->info_warlord_respect);
          return open(EnumGWN::help1);
        }
        const ClassClan* clan = ClanOf(info, me->clan);
        const long long lords = clan ? static_cast<long long>(clan->unit.size()) : 0;
        // Ten points of support are needed per unit in the clan, up to 1000: 7 units need 70, and
        // 150 units need 1000 rather than 1500. Without a clan the requirement is 0.
        const int required = static_cast<int>(std::clamp(10 * lords, 0LL, 1000LL));
        if (info->lord_support >= required) {
          // This only prepares the question. ApplyConfirmation grants the warlord title for code 6
          // after apply has been set.
          apply_index = 6;
          help_index = 19;
          return open(EnumGWN::help);
        }
        help_index = 18;
        help_text_1 = " " + std::to_string(required);
        return open(EnumGWN::help1);
      }
      const ClassClan* clan = ClanOf(info, me->clan);
      // A king or warlord whose clan is missing or owns no building gets help row 6 instead of the
      // king menu.
      if (!clan || clan->building.empty()) {
        help_index = 6;
        return open(EnumGWN::help1);
      }
      open(EnumGWN::menu_king);
      break;
    }
    case 8:
      if (!info || !info->save_info || info->save_info->task_info.empty()) {
        help_index = 24;
      } else {
        help_index = 23;
        help_text_0 = info->save_info->task_info;
      }
      open(EnumGWN::help1);
      break;
    case 9: open(EnumGWN::menu_shop); break;
    default: break;
  }
}

// The level number travels through the settings, so it must be stored before the scene changes.
// Time scale is set back to 1 so the next scene does not start with a slowed or stopped clock.
void global_windows::LoadLevel(int _level) {
  eng::Time::SetTimeScale(1);
  eng::Settings::SetInt("game_mod", 0);
  eng::Settings::SetInt("LoadLevel", _level);
  eng::SceneManager::LoadScene("Loading");
}

// Empty entries are skipped, so a list with gaps is accepted and an empty list gives 0.
int global_windows::CalculateUnitsPower(const UnitList& _units) {
  int sum = 0;
  for (const auto& u : _units)
    if (u) sum += u->power;
  return sum;
}

void global_windows::SetOptFPS() {
  if (sc_fps* counter = eng::Runtime::Get().FindObjectOfType<sc_fps>()) counter->DrawFPS();
}

void global_windows::SetOptPostProcess() {
  // The map camera's own effect first, then whatever the camera carries.
  sc_global_game* game = script_game ? script_game.get() : sc_global_game::instance.get();
  sc_post_process* post = game && game->script_camera ? game->script_camera->script_post_process.get() : nullptr;
  if (!post && camera_transform) post = camera_transform->gameObject()->GetComponent<sc_post_process>();
  if (!post) post = eng::Runtime::Get().FindObjectOfType<sc_post_process>();
  if (!post) return eng::LogInfo("global_windows: no camera post-processing to switch");
  // Only a stored value of 1 switches the effect on; any other number switches it off.
  post->SetEnabled(eng::Settings::GetInt("postprocessing") == 1);
}

void global_windows::LoadRate() {
  // Read only: the rating window writes the key, and a rating given stays given.
  rated = eng::Settings::HasKey(rate_key);
  rate = eng::Settings::GetInt(rate_key, 0);
}

// Reads the rating again and, if it is still below rate_min, restarts the full wait. At rate_min
// or above the timer is left alone, because Update no longer counts it down.
void global_windows::Rated() {
  LoadRate();
  if (const sc_info* info = script_info.get(); info && info->game_info && rate < info->game_info->rate_min)
    info->game_info->rate_time = static_cast<float>(info->game_info->rate_time_max);
}

void global_windows::CommandSetWindows() { eng::LogInfo("CommandSetWindows"); }
