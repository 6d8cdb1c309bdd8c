/*
 * Moves a squad marker over the field and turns formation and command orders, from the menu or
 * from the squad itself, into fields of the soldiers' bots. The menu's Update reads the buttons,
 * picks the sc_squad for the chosen group and calls Squad for the formation and SquadCommand for
 * the goal. In a formation each man is given a point of a set to walk to, while the marker turns
 * and moves towards its target; in kSpread each man gets his own order from CommandRanSquad
 * instead. The bots do the walking themselves. Each order goes to whoever Group returns at that
 * moment, so men whose can_command is off are passed over.
 */
#include "battle/characters/ai/sc_squad.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_bot_helpers.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_point_radius.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/sc_player.h"
#include "battle/siege/sc_siege.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"

namespace {

using bot_detail::As;
using bot_detail::BotOf;
using bot_detail::Heading;
using bot_detail::kSquadAhead;
using eng::Quaternion;
using eng::Vector3;

constexpr float kStartRetry = 2;  // seconds between tries of the first command
constexpr float kPause = 5;       // a formation change stands the squad this long

// A soldier of the side picked at random: index 0..count-1 (the entry may be gone).
sc_man* RandomSoldier(const sc_game* game, int team) {
  const auto& men = bot_detail::TeamMen(game, team);
  if (men.empty()) return nullptr;
  // RandomInt includes its upper end, unlike the integer eng::Random::Range, hence the size minus
  // one.
  return As<sc_man>(men[static_cast<size_t>(bot_detail::RandomInt(0, static_cast<int>(men.size()) - 1))]);
}

}  // namespace

// ---- the squad ----

void sc_squad::Start() {
  if (!script_game) script_game = soldier::FindNamed<sc_game>("Game");
  // Maps side 0 to 1 and side 1 to 0; it works for two sides only.
  team_enemy = std::abs(team - 1);
  // A squad that is inactive now gets its first command later, from Squad.
  if (activate) Invoke("StartCommand", kStartRetry);
}

// Built afresh at each call, in the order of the side's list. solders 1 keeps melee men, 2 keeps
// ranged men and any other value keeps both. Men with a position_point are left out, as are those
// without a bot.
std::vector<sc_man*> sc_squad::Group() const {
  std::vector<sc_man*> out;
  for (const auto& r : bot_detail::TeamMen(script_game.get(), team)) {
    auto* m = As<sc_man>(r);
    const sc_bot* bot = BotOf(m);
    if (!bot || !bot->can_command || m->position_point) continue;
    if ((solders == 1 && !bot_detail::Melee(*m)) || (solders == 2 && !bot_detail::Ranged(*m))) continue;
    out.push_back(m);
  }
  return out;
}

// Waits for the other side to have soldiers, trying again every 2 s. Squad can call this too, so
// IsInvoking keeps a second chain of retries from starting. start_command stays false until the
// attack has really been given.
void sc_squad::StartCommand() {
  if (bot_detail::TeamMen(script_game.get(), team_enemy).empty()) {
    if (!IsInvoking("StartCommand")) Invoke("StartCommand", kStartRetry);
    return;
  }
  start_command = true;
  SquadCommand(kAttack);
}

void sc_squad::SquadCommand(int _command) {
  if (_command < kHold || _command > kAdvance) {
    eng::LogWarning("SquadCommand: no command " + std::to_string(_command));
    return;
  }
  // Cleared first, so a follow order without a player leaves no target and Update keeps the last
  // target_position.
  target = nullptr;
  switch (_command) {
    case kAttack:
      // The marker heads for one random enemy; with none to be had it becomes its own target and
      // stands.
      if (sc_man* enemy = RandomSoldier(script_game.get(), team_enemy)) target = enemy->transform();
      else target = transform();
      break;
    // Its own transform as target keeps the distance at 0, so the marker does not move.
    case kHold: target = transform(); break;
    case kFollow:
      if (script_game && script_game->script_man) target = script_game->script_man->transform();
      break;
    // The marker jumps ahead in one step and then stands there, being its own target.
    case kAdvance:
      target = transform();
      transform()->SetPosition(transform()->position() + transform()->forward() * kSquadAhead);
      break;
  }
  // In a formation the men follow their points, but spread men have none and must be told one by
  // one. command is stored only afterwards, which is why the new value is passed along.
  if (squad == kSpread) CommandRanSquad(_command);
  command = _command;
}

// Setting speed to 0 starts the pause that Update ends. The old squad value is still needed for
// the test below, so it is overwritten only after SquadPos and StartCommand.
void sc_squad::Squad(int _squad) {
  speed = 0;
  // Spread men leave the marker behind, so on the way back into a formation it is first put among
  // them again. The same is done until it has been placed once.
  if ((_squad != kSpread && squad == kSpread) || !create_squad) SquadPos();
  if (!start_command) StartCommand();
  squad = _squad;
  if (squad == kSpread) {
    CommandRanSquad(command);
    return;
  }
  // An index outside the list and an empty entry both end as null and are reported below.
  const ClassTransform* set =
      squad >= 0 && squad < static_cast<int>(type.size()) ? type[static_cast<size_t>(squad)].get() : nullptr;
  if (!set) {
    eng::LogWarning("Squad: no point set " + std::to_string(squad));
    return;
  }
  // Point 0 of a set is not handed out; a set short of points stops handing out there.
  size_t k = 1;
  // A set of 5 points serves four men, at points 1 to 4; the fifth man and those after him keep
  // the orders they had.
  for (sc_man* m : Group()) {
    if (k >= set->_transform.size()) break;
    sc_bot* bot = BotOf(m);
    bot->target = true;
    bot->other_doing = true;
    // The bot's walk step looks at an enemy goal before squad_target, so one left here would draw
    // the man away from his place.
    bot->target_enemy = nullptr;
    bot->squad_target = set->_transform[k++];
    bot->stop_distance = 1;
    bot->offset_angle = 0;
  }
}

void sc_squad::CommandRanSquad(int _command) {
  // A fifth of the whole side, not just of the men being ordered: 23 soldiers give half 4 and
  // offsets from -4 to 3.
  const int half = static_cast<int>(bot_detail::TeamMen(script_game.get(), team).size()) / 5;
  // -half .. half-1 on each axis.
  auto offset = [half] {
    return Vector3(static_cast<float>(eng::Random::Range(-half, half)), 0, static_cast<float>(eng::Random::Range(-half, half)));
  };
  for (sc_man* m : Group()) {
    sc_bot* bot = BotOf(m);
    // A formation point left here would overwrite target_position in the bot's walk step.
    bot->squad_target = nullptr;
    bot->stop_distance = 1;
    switch (_command) {
      case kHold:
        // Without target the bot's walk step returns before it moves him.
        bot->target = false;
        bot->other_doing = false;
        bot->command_stop = true;
        break;
      case kAttack:
        bot->target = true;
        bot->other_doing = false;
        bot->command_stop = false;
        bot->target_enemy = nullptr;
        break;
      // The place is taken once, when the order is given: the men go to where the player stands
      // now and do not track him. Each man draws his own offset, which keeps them from all heading
      // for one spot.
      case kFollow:
        bot->target = true;
        bot->other_doing = true;
        bot->command_stop = false;
        if (script_game && script_game->script_man)
          bot->target_position = script_game->script_man->transform()->position() + offset();
        break;
      case kAdvance:
        bot->target = true;
        bot->other_doing = true;
        bot->command_stop = true;
        bot->target_position = transform()->position() + transform()->forward() * kSquadAhead + offset();
        break;
      default: break;
    }
  }
}

// Puts the marker on a soldier of the side and turns it towards a random enemy. With several men
// entry 0 is not drawn. If the man drawn has a position_point, the first one in the list without
// it is taken.
void sc_squad::SquadPos() {
  const auto& men = bot_detail::TeamMen(script_game.get(), team);
  sc_man* at = nullptr;
  if (men.size() > 1) {
    at = As<sc_man>(men[static_cast<size_t>(bot_detail::RandomInt(1, static_cast<int>(men.size()) - 1))]);
    if (at && at->position_point) {
      at = nullptr;
      for (const auto& r : men)
        if (auto* m = As<sc_man>(r); m && !m->position_point) {
          at = m;
          break;
        }
    }
  } else if (men.size() == 1) {
    at = As<sc_man>(men.front());
  }
  // create_squad stays false here, so the next call of Squad tries again.
  if (!at) return;
  transform()->SetPosition(at->transform()->position());
  if (sc_man* enemy = RandomSoldier(script_game.get(), team_enemy))
    transform()->SetRotation(Quaternion::Euler(0, Heading(transform()->position(), enemy->transform()->position()), 0));
  create_squad = true;
}

// Afterwards Group passes these men over, so any order meant for them has to be given before this
// call.
void sc_squad::CanCommand() {
  for (sc_man* m : Group()) BotOf(m)->can_command = false;
}

// Turns by a share of the remaining angle, so it has to be called every frame and slows down near
// the end: at 0.02 s a frame it covers 4% of what is left.
void sc_squad::RotateTo(float angle) {
  eng::Transform* t = transform();
  t->SetRotation(Quaternion::Slerp(t->rotation(), Quaternion::Euler(0, angle, 0), eng::Time::deltaTime() * 2));
}

void sc_squad::Update() {
  if (!activate) return;
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  // Read anew each frame because the target may move. When it is gone the last position stays the
  // goal. Following aims at a place ahead of the player, not at the player himself.
  if (target && command >= kHold && command <= kAdvance) {
    target_position = target->position();
    if (command == kFollow) target_position += target->forward() * kSquadAhead;
  }
  // The enemy aimed at no longer exists. A new one is drawn after timer_max seconds, which is then
  // reset to a value from 5 to 9.
  if (!target && command == kAttack) {
    timer += dt;
    if (timer >= timer_max) {
      SquadCommand(kAttack);
      timer = 0;
      timer_max = static_cast<float>(bot_detail::RandomInt(5, 9));
    }
  }

  // Height is left out, so a slope cannot keep the marker from arriving.
  const Vector3 pos = t->position();
  distance = Vector3(target_position.x - pos.x, 0, target_position.z - pos.z).magnitude();
  if (distance > 1) {
    RotateTo(Heading(pos, target_position));
    // It moves along its own facing, not straight at the goal, and so swings round in a curve.
    // During the pause speed is 0 and it only turns.
    t->SetPosition(pos + t->forward() * (speed * dt));
  } else if (command == kFollow && target) {
    RotateTo(target->rotation().eulerAngleY());
  }

  // The castle squad waits at the stop point, also once it stands there (holding targets
  // itself), and splits once the way in is open.
  if (castle && !split_ && script_game && script_game->game_setting) {
    if (auto* stop = As<sc_point_radius>(script_game->game_setting->squad_stop_point)) {
      const Vector3 s = stop->transform()->position(), here = t->position();
      if (Vector3(s.x - here.x, 0, s.z - here.z).magnitude() <= stop->radius) {
        auto* fight = As<sc_fight>(script_game->scrip_fight);
        if (fight && fight->can_attack) {
          split_ = true;
          // The order of the three calls counts: spreading comes first so that the attack reaches
          // each man, and CanCommand last because it takes them out of Group. split_ keeps this
          // from happening again.
          Squad(kSpread);
          SquadCommand(kAttack);
          CanCommand();
        } else if (command != kHold) {
          // Given once; the test on command keeps it from being repeated every frame.
          SquadCommand(kHold);
        }
      }
    }
  }

  // speed 0 is itself the sign of a pause. Squad does not reset speed_timer, so a second formation
  // change 3 s into a pause does not lengthen it.
  if (speed == 0) {
    speed_timer += dt;
    if (speed_timer > kPause) {
      speed_timer = 0;
      speed = speed_max;
    }
  }
}

// ---- the menu ----

void sc_squard_menu::Start() {
  if (!script_game) script_game = soldier::FindNamed<sc_game>("Game");
  ActivateParam();
}

// Groups 0 and 1 share the squad at index 0 and differ only in its solders filter; group 2 has its
// own at index 2.
sc_squad* sc_squard_menu::GroupSquad(int group) const {
  const size_t i = group == 2 ? 2 : 0;
  return i < squad_ob.size() ? squad_ob[i].get() : nullptr;
}

void sc_squard_menu::Update() {
  auto clicked = [](const eng::Ref<gui_button_active>& b) { return b && b->down_pressed; };
  auto entry = [this](int g) -> ClassSquadMenu* {
    return g >= 0 && g < static_cast<int>(squad_menu.size()) ? squad_menu[static_cast<size_t>(g)].get() : nullptr;
  };
  for (size_t i = 0; i < but_solder.size(); ++i) {
    const int n = static_cast<int>(i);
    if (clicked(but_solder[i])) {
      solder = n;
      // The filter takes effect at the next order; men already sent out are not recalled.
      if (sc_squad* s = GroupSquad(solder)) s->solders = n;
      ActivateParam();
    }
    if (i < but_squad.size() && clicked(but_squad[i])) {
      if (ClassSquadMenu* e = entry(solder)) e->squad = n;
      ActivateSquadMenu();
      if (sc_squad* s = GroupSquad(solder)) s->Squad(n);
      // The ranged men now have a formation of their own, so the next command to everyone must
      // first bring them together again.
      if (solder == 2) all_squad = false;
      ActivateParam();
    }
  }
  for (size_t i = 0; i < but_command.size(); ++i) {
    if (!clicked(but_command[i])) continue;
    const int n = static_cast<int>(i);
    if (ClassSquadMenu* e = entry(solder)) e->command = n;
    ActivateSquadMenu();
    // Puts everyone back into the formation of group 0 before the command is given. all_squad then
    // keeps later commands from forming them up anew each time.
    if (!all_squad && solder == 0) {
      if (sc_squad* s = GroupSquad(0)) s->Squad(entry(0) ? entry(0)->squad : 0);
      all_squad = true;
    }
    if (n == sc_squad::kAttack && script_game && script_game->script_man)
      script_game->script_man->Action(sc_man::EnumAction::command_attack);
    if (sc_squad* s = GroupSquad(solder)) s->SquadCommand(n);
    ActivateParam();
  }
  if (but_close && but_close->pressed) {
    // Reset by hand, or the menu would close again as soon as it is reopened. The return skips the
    // catapult buttons, since the menu is now hidden.
    but_close->pressed = false;
    gameObject()->SetActive(false);
    if (but_squad_player) but_squad_player->Enabled(true);
    if (input) input->gameObject()->SetActive(true);
    return;
  }
  for (size_t i = 0; i < but_cat_com.size(); ++i)
    if (clicked(but_cat_com[i])) {
      ActivateButtons(but_cat_com, static_cast<int>(i), true);
      CatapultCommand(0, static_cast<int>(i));
    }
  for (size_t i = 0; i < but_cat_tar.size(); ++i)
    if (clicked(but_cat_tar[i])) {
      ActivateButtons(but_cat_tar, static_cast<int>(i), true);
      CatapultCommand(1, static_cast<int>(i));
    }
}

// Works as a radio group: one button stays pressed at most. An index of -1 or on = false releases
// them all.
void sc_squard_menu::ActivateButtons(const std::vector<eng::Ref<gui_button_active>>& buttons, int index, bool on) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->pressed = on && static_cast<int>(i) == index;
}

// Shows the stored choices of the selected group. A group that is not active shows no formation
// and no command, even if it has old values.
void sc_squard_menu::ActivateParam() {
  ActivateButtons(but_solder, solder, true);
  const ClassSquadMenu* e =
      solder >= 0 && solder < static_cast<int>(squad_menu.size()) ? squad_menu[static_cast<size_t>(solder)].get() : nullptr;
  const bool on = e && e->activate;
  ActivateButtons(but_squad, on ? e->squad : -1, on);
  ActivateButtons(but_command, on ? e->command : -1, on);
}

// Keeps the entry for everyone apart from the two partial groups, and switches on the squad that
// will carry out the order.
void sc_squard_menu::ActivateSquadMenu() {
  auto entry = [this](int g) -> ClassSquadMenu* {
    return g >= 0 && g < static_cast<int>(squad_menu.size()) ? squad_menu[static_cast<size_t>(g)].get() : nullptr;
  };
  if (ClassSquadMenu* e = entry(solder)) e->activate = true;
  if (solder == 0) {
    for (int g : {1, 2})
      if (ClassSquadMenu* e = entry(g)) e->activate = false;
    // An inactive squad skips its Update, so the ranged marker stops moving while everyone is led
    // by squad 0.
    if (squad_ob.size() > 2 && squad_ob[2]) squad_ob[2]->activate = false;
  }
  // Choosing 0 and then 1 leaves both active; only when 2 is chosen as well do the two parts cover
  // everyone and entry 0 goes off.
  if (entry(1) && entry(2) && entry(1)->activate && entry(2)->activate)
    if (ClassSquadMenu* e = entry(0)) e->activate = false;
  if (solder == 0 || solder == 1) {
    if (sc_squad* s = GroupSquad(0)) s->activate = true;
  } else if (solder == 2) {
    if (sc_squad* s = GroupSquad(2)) s->activate = true;
  }
}

// type 1 sets the kind of target, with index read as an EnumTarget up to gate. type 0 is the order
// itself: index 1 releases the catapults to act, index 0 clears their target and holds them
// through other_doing.
void sc_squard_menu::CatapultCommand(int type, int index) {
  if (type == 1 && (index < 0 || index > static_cast<int>(EnumTarget::gate))) {
    eng::LogWarning("CatapultCommand: no target kind " + std::to_string(index));
    return;
  }
  if (!script_game) return;
  bool acted = false;
  for (const auto& r : script_game->siege) {
    auto* e = As<sc_siege>(r);
    // Only the player's side's catapults take his orders.
    if (!e || e->death || e->type != EnumSiegeType::catapult || !e->player) continue;
    if (type == 1) {
      e->main_target_type = static_cast<EnumTarget>(index);
      e->NullEnemy();
    } else if (type == 0 && index == 1) {
      e->other_doing = false;
      acted = true;
    } else if (type == 0 && index == 0) {
      e->target = nullptr;
      e->other_doing = true;
    }
  }
  // Played once for the order, however many catapults took it, and not at all when none did.
  if (acted && script_game->script_man) script_game->script_man->Action(sc_man::EnumAction::command_attack);
}

// ---- type descriptions ----

void sc_squad::Reflect(eng::TypeBuilder<sc_squad>& t) {
  using T = sc_squad;
  t.Field("castle", &T::castle)
      .Field("activate", &T::activate)
      .Field("team_enemy", &T::team_enemy)
      .Field("squad", &T::squad)
      .Field("command", &T::command)
      .Field("solders", &T::solders)
      .Field("speed_max", &T::speed_max)
      .Field("target", &T::target)
      .Field("target_position", &T::target_position)
      .Field("team", &T::team)
      .Field("squad_limit_pos", &T::squad_limit_pos)
      .Field("type", &T::type)
      .Field("script_game", &T::script_game)
      .Field("speed", &T::speed)
      .Field("distance", &T::distance)
      .Field("timer", &T::timer)
      .Field("timer_max", &T::timer_max)
      .Field("speed_timer", &T::speed_timer)
      .Field("start_command", &T::start_command)
      .Field("create_squad", &T::create_squad);
  // StartCommand has to keep this name, as it is the string passed to Invoke and IsInvoking.
  t.Method("StartCommand", &T::StartCommand)
      .Method("SquadCommand", &T::SquadCommand)
      .Method("Squad", &T::Squad)
      .Method("CanCommand", &T::CanCommand)
      .Method("Solders", &T::Solders);
}
ENG_DEFINE_COMPONENT(sc_squad)

void sc_squard_menu::Reflect(eng::TypeBuilder<sc_squard_menu>& t) {
  using T = sc_squard_menu;
  t.Field("input", &T::input)
      .Field("squad_menu", &T::squad_menu)
      .Field("but_squad_player", &T::but_squad_player)
      .Field("but_solder", &T::but_solder)
      .Field("but_squad", &T::but_squad)
      .Field("but_command", &T::but_command)
      .Field("but_cat_com", &T::but_cat_com)
      .Field("but_cat_tar", &T::but_cat_tar)
      .Field("but_close", &T::but_close)
      .Field("squad_ob", &T::squad_ob)
      .Field("script_player", &T::script_player)
      .Field("script_game", &T::script_game)
      .Field("solder", &T::solder)
      .Field("all_squad", &T::all_squad);
  t.Method("ActivateParam", &T::ActivateParam).Method("ActivateSquadMenu", &T::ActivateSquadMenu);
}
ENG_DEFINE_COMPONENT(sc_squard_menu)
