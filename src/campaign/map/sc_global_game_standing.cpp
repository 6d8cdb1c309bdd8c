// sc_global_game: the player's standing (money, fame, respect, throne, lords' support,
// skills), the info list, the squad's attention marker, binding the player and map texts.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

using eng::Color;

namespace {

// Upper limit of the counters that go through AddCounter, and also the most experience one
// AddSkillExperience call can add.
constexpr int kMax = 1000;

// " +n" in green or " -n" in red.
std::string Amount(int n) {
  // The sign is written by hand, so a negative number is negated first; widening to long long
  // keeps this defined for INT_MIN, whose positive value does not fit an int.
  return n > 0 ? Functions::GetColorText(" +" + std::to_string(n), Color::green())
               : Functions::GetColorText(" -" + std::to_string(n < 0 ? -static_cast<long long>(n) : 0), Color::red());
}

}  // namespace

// Throws std::out_of_range when no language is bound, the same type the callers catch around their
// message building, so a missing text ends in a log line.
std::string sc_global_game::Label(int row) const {
  if (!language) throw std::out_of_range("no \"Language\"");
  return language->GetText(language->gwn_info, row);
}

// A bad index falls back to white and does not throw, so InfoColor may be called outside a try
// block, as AddLordSupport does. Bytes become fractions: 51 gives 51 / 255 = 0.2.
eng::Color sc_global_game::InfoColor(size_t index) const {
  if (index >= color_info.size()) {
    eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: no info colour " + std::to_string(index) + "; white instead");
    return Color::white();
  }
  const eng::Color32 c = color_info[index];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// The enum value itself is the row in the skills text table, so the order of EnumSkill and of that
// table must stay in step.
std::string sc_global_game::SkillName(EnumSkill skill) const {
  if (!language) throw std::out_of_range("no \"Language\"");
  return language->GetText(language->skills, static_cast<int>(skill));
}

void sc_global_game::AddCounter(int& counter, int _num, int label, const eng::Color& label_color, bool guard) {
  if (_num == 0 || guard) return;
  // The sum is formed in long long so that a large _num cannot overflow before the clamp: 990 + 50
  // is stored as 1000.
  counter = static_cast<int>(std::clamp<long long>(static_cast<long long>(counter) + _num, 0, kMax));
  try {
    // The counter has already changed here, so a missing label costs just the message. The line
    // shows the requested _num, not the clamped difference: 990 + 50 still reads " +50".
    InfoAdd(Functions::GetColorText(Label(label), label_color) + Amount(_num));
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no standing label " + std::to_string(label));
  }
}

void sc_global_game::AddFame(int _num) {
  if (!script_info) return;
  AddCounter(script_info->fame, _num, 0, Color::green(), script_info->fame >= kMax);
}

void sc_global_game::AddRespect(int _num) {
  if (!script_info) return;
  AddCounter(script_info->respect, _num, 1, Color::green(), false);
}

void sc_global_game::AddThrone(int _num) {
  if (!script_info) return;
  AddCounter(script_info->throne, _num, 2, Color::cyan(), script_info->throne >= kMax);
}

void sc_global_game::AddLordSupport(int _num) {
  if (!script_info) return;
  AddCounter(script_info->lord_support, _num, 8, InfoColor(4), script_info->lord_support >= kMax);
}

namespace {

// The campaign's difficulty record (null when the slot holds none), or nothing, logged, when
// its index names no row of the table.
std::optional<std::shared_ptr<ClassDifficulty>> DifficultyOf(const sc_info& info) {
  try {
    return info.GetDifficultyClass();
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no difficulty " + std::to_string(info.difficulty));
    return std::nullopt;
  }
}

}  // namespace

void sc_global_game::AddSpirit(int _num) {
  if (!script_info) return;
  const auto d = DifficultyOf(*script_info);
  if (!d) return;
  // The difficulty decides whether fight spirit is in play at all; without a record it counts as
  // switched off.
  const bool guard = !*d || !(*d)->squad_fight_spirit;
  AddCounter(script_info->spirit, _num, 3, Color::green(), guard);
  // A fresh gain puts the next decay off.
  if (!guard && _num > 10) script_info->spirit_count += _num / 5;
}

void sc_global_game::AddSquadStamina(int _num) {
  if (!script_info) return;
  const auto d = DifficultyOf(*script_info);
  if (!d) return;
  AddCounter(script_info->squad_stamina, _num, 13, InfoColor(5), !*d || !(*d)->squad_stamina);
}

// The running sum in add_money is for display; the campaign's balance receives the plain _money at
// the end, with or without a label. The sound does not depend on _visual either.
void sc_global_game::AddMoney(int _money, bool _visual) {
  gui_label* label = lab_money_add.get();
  if (_visual) {
    // Amounts shown close together add up until MoneyVisualFalse resets the sum: 100 followed by
    // 50 shows "+150". The clamp keeps that sum inside the int range.
    add_money = static_cast<int>(std::clamp(static_cast<long long>(add_money) + _money,
                                            static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX)));
    if (label) {
      if (!label->gui_style) label->gui_style = std::make_shared<eng::GUIStyle>();
      if (add_money >= 1) {
        label->text = "+" + std::to_string(add_money);
        label->gui_style->normal.textColor = Color::yellow();
      } else {
        // A negative number brings its own minus sign, so none is added. A sum of exactly 0 also
        // lands here and is shown in red.
        label->text = std::to_string(add_money);
        label->gui_style->normal.textColor = Color::red();
      }
      label->SetEnabled(true);
    }
    StartRoutine(MoneyVisualFalse());
  }
  if (label)
    if (auto* sound = label->gameObject()->GetComponent<eng::AudioSource>()) sound->Play();
  if (script_info) script_info->AddMoney(_money);
}

eng::Routine sc_global_game::MoneyVisualFalse() {
  co_await eng::WaitForSecondsRealtime{3};
  if (gui_label* label = lab_money_add.get()) {
    label->SetEnabled(false);
    label->text.clear();
  }
  // Reset even when the label is gone, so the next visible amount starts a new sum.
  add_money = 0;
}

void sc_global_game::AddStartMoney() {
  // Adds the full million on top of a smaller balance, so 400,000 asks for 1,000,000 more; with a
  // million or more already there, nothing happens.
  if (script_info && script_info->money < 1000000) AddMoney(1000000, true);
}

// Turns experience into score points. _mex controls just the experience line; a gained score point
// is announced regardless.
void sc_global_game::AddSkillExperience(EnumSkill _skill, int _exp, bool _mex) {
  if (!player || !player->skills) return;
  const int index = static_cast<int>(_skill);
  auto& skills = player->skills->skill;
  if (index < 0 || index >= static_cast<int>(skills.size()) || !skills[static_cast<size_t>(index)]) {
    eng::LogWarning("GlobalGame: the player has no skill " + std::to_string(index));
    return;
  }
  ClassSkill& s = *skills[static_cast<size_t>(index)];
  if (_exp == 0 || s.score > 99) return;
  // A negative amount counts as 0, and a single call adds no more than kMax.
  const int e = std::clamp(_exp, 0, kMax);
  s.experience += e;
  int r = 0;
  // Each pass compares with the current score's threshold, then subtracts that of the raised
  // score. Score 0 with 250 experience: 250 > 100 gives score 1 and leaves 140; 140 > 110 gives
  // score 2 and leaves 20; 20 is not above 120, so r ends at 2.
  while (s.experience > s.score * 10 + 100) {
    ++r;
    ++s.score;
    s.experience -= s.score * 10 + 100;
  }
  s.score = std::clamp(s.score, 0, 100);
  // The subtraction can go below zero, for example 101 at score 0 becomes 101 - 110 = -9, which
  // this raises to 0.
  s.experience = std::clamp(s.experience, 0, s.score * 10 + 100);
  try {
    const std::string name = Functions::GetColorText(" <" + SkillName(_skill) + ">", Color::green());
    if (_mex)
      InfoAdd(Functions::GetColorText(Label(29), InfoColor(11)) + name +
              Functions::GetColorText(" +" + std::to_string(e), Color::green()));
    if (r > 0)
      InfoAdd(Functions::GetColorText(Label(30), Color::white()) + name +
              Functions::GetColorText(" +" + std::to_string(r), Color::green()));
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no skill texts for skill " + std::to_string(index));
  }
}

// Changes the score directly and leaves the collected experience as it is, unlike
// AddSkillExperience.
void sc_global_game::AddSkillScore(EnumSkill _skill, int _exp) {
  if (!player || !player->skills) return;
  const int index = static_cast<int>(_skill);
  auto& skills = player->skills->skill;
  if (index < 0 || index >= static_cast<int>(skills.size()) || !skills[static_cast<size_t>(index)]) {
    eng::LogWarning("GlobalGame: the player has no skill " + std::to_string(index));
    return;
  }
  ClassSkill& s = *skills[static_cast<size_t>(index)];
  if (_exp == 0 || s.score >= 100) return;
  s.score = static_cast<int>(std::clamp(static_cast<long long>(s.score) + _exp, 0LL, 100LL));
  try {
    InfoAdd(Functions::GetColorText(Label(30), Color::white()) +
            Functions::GetColorText(" <" + SkillName(_skill) + ">", Color::green()) +
            Functions::GetColorText(" +" + std::to_string(_exp), Color::green()));
  } catch (const std::out_of_range&) {
    eng::LogWarning("GlobalGame: no skill texts for skill " + std::to_string(index));
  }
}

// Shows the squad marker when a stack of the player's army can be upgraded or a hero has unspent
// skill points. It reads script_unit, which SetPlayer binds; without an army the marker is hidden.
void sc_global_game::CheckExperience(bool _mail) {
  (void)_mail;
  ++check_experience_calls;
  bool flag = false;
  const ClassGlobalMapUnit* army = script_unit && script_unit->global_unit ? script_unit->global_unit.get() : nullptr;
  if (army && script_info) {
    for (const auto& st : army->unit) {
      if (!st) continue;
      const ClassGlobalUnit* type = nullptr;
      try {
        type = script_info->GetClanUnit(st->clan, st->type).get();
      } catch (const std::out_of_range&) {
        eng::LogWarning("GlobalGame: the army holds unit type " + std::to_string(st->type) + " of clan " +
                        std::to_string(st->clan) + ", which the campaign lacks");
        // A stack with an unknown type is skipped, so one bad record does not keep the others from
        // being checked.
        continue;
      }
      if (!type) continue;
      // Full experience alone is not enough: the type must also name a next soldier to become.
      const bool upgrade = st->experience > st->experience_max && type->next_solder && !type->next_solder->empty();
      const bool points = type->hero && type->skills && type->skills->score > 0;
      if (upgrade || points) {
        flag = true;
        break;
      }
    }
  }
  // Independent of the marker: a pending add_level opens the skills window even if no stack
  // qualified.
  if (script_info && script_info->add_level && script_windows)
    script_windows->ActivateWindow(true, static_cast<int>(EnumGWN::menu_skills), true);
  if (lab_squad_arrow) lab_squad_arrow->gameObject()->SetActive(flag);
}

// Binds the player's map object to the camera, the campaign records and the player script. A null
// object leaves all bindings as they were.
void sc_global_game::SetPlayer(eng::Transform* _player) {
  if (!_player) return;
  if (_camera) _camera->SetPosition(_player->position());
  if (script_global_player) script_global_player->player = _player;
  if (script_camera) script_camera->target = _player;
  if (script_info) {
    // Each level is checked before indexing, since a damaged campaign may lack clan 0 or its
    // units; player then keeps its former value.
    if (!script_info->clan.empty() && script_info->clan[0] && !script_info->clan[0]->units.empty())
      player = script_info->clan[0]->units[0];
    else
      eng::LogError("GlobalGame: the campaign has no player character (unit 0 of clan 0)");
    if (!script_info->global_unit.empty()) player_global_unit = script_info->global_unit[0];
  }
  script_unit = _player->gameObject()->GetComponent<sc_global_unit>();
  script_unit_move = _player->gameObject()->GetComponent<sc_global_move>();
  // Comes last because it hands on script_unit, script_unit_move and player, which are set just
  // above.
  if (sc_global_player* p = script_global_player.get()) {
    p->script_unit = script_unit;
    p->script_move = script_unit_move;
    p->player_unit = player;
    p->TargetVisual(_player->position());
  }
}

// Sends one line to both the info list and the input object's feed; either may be absent. Colours
// are already part of _text, as the callers build it with GetColorText.
void sc_global_game::InfoAdd(const std::string& _text) {
  if (gui_info* list = list_info.get()) {
    list->SetEnabled(true);
    auto line = std::make_shared<ClassGLS>();
    line->text = _text;
    list->element.push_back(std::move(line));
  }
  if (script_global_input)
    if (ui_info* feed = script_global_input->info.get()) feed->AddElement(_text, Color::white());
  // Every new line restarts the timer, even when neither display exists.
  info_timer = 0;
}

void sc_global_game::DrawText(const eng::Vector2& _position, const std::string& _text, int _style,
                              const eng::Color& _color) {
  (void)_style;
  if (!gui_style) return;
  gui_style->normal.textColor = _color;
  const float h = static_cast<float>(eng::Screen::height());
  // Shadow offset in whole pixels that grows with the screen: 1920 x 1080 gives 3000 / 1000 = 3,
  // and a width and height summing to less than 1000 give 0.
  const float k = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 1000);
  eng::GUI::color = Color::black();
  // The black copy goes first so that the real text covers it. Subtracting y from the height turns
  // a position counted from the bottom into one counted from the top: y 100 on a height of 1080 is
  // drawn at 980.
  eng::GUI::Label(eng::Rect(_position.x + k, h - _position.y + k, 0, 0), _text, *gui_style);
  eng::GUI::color = Color::white();
  eng::GUI::Label(eng::Rect(_position.x, h - _position.y, 0, 0), _text, *gui_style);
}

// Single pass without a shadow, for the same bottom-based positions as DrawText. Both write their
// colour into the shared gui_style, so it must be set again before each label.
void sc_global_game::DrawTextSimple(const eng::Vector2& _position, const std::string& _text, int _style,
                                    const eng::Color& _color) {
  (void)_style;
  if (!gui_style) return;
  gui_style->normal.textColor = _color;
  eng::GUI::color = Color::white();
  eng::GUI::Label(eng::Rect(_position.x + 2, static_cast<float>(eng::Screen::height()) - _position.y, 100, 100), _text,
                  *gui_style);
}

void sc_global_game::DrawNames() {
  // Each unit's InCamera does the work; empty references in the list are passed over.
  for (const auto& u : unit)
    if (sc_global_unit* m = u.get()) m->InCamera();
}

void sc_global_game::VisualSave() {
  if (lab_save) lab_save->gameObject()->SetActive(true);
}
