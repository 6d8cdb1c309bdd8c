// The battle's money and fame: the campaign money the arena pays, the participant's battle
// money, fame from conversations and the arena, and the information lines of destroyed
// siege engines, reinforcements and skills that rose.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

using game_detail::TableText;

// Moves the campaign money first, so a scene without the label still pays. The label shows 50 as a
// yellow "+50" and -30 as a red "-30", the minus sign coming from the number itself.
void sc_game::AddMoney(int amount) {
  if (script_info) script_info->AddMoney(amount);
  if (!lab_money_add) return;
  const std::string shown = std::to_string(amount);
  lab_money_add->text = amount > 0 ? Functions::GetColorText("+" + shown, eng::Color::yellow())
                                   : Functions::GetColorText(shown, eng::Color::red());
  lab_money_add->SetEnabled(true);
  if (auto* sound = lab_money_add->GetComponent<eng::AudioSource>()) sound->Play();
}

void sc_game::AddMoneyInfo(int amount, bool show) {
  // Without a local participant neither the money nor the information line changes.
  if (!player_info) return;
  player_info->AddMoney(amount);
  if (!show) return;
  InfoAdd("+" + std::to_string(amount), eng::Color::yellow());
  PlaySoundEffect(EnumSoundEffect::add_money, 1);
}

// Only a test: it takes nothing, and having exactly the amount is enough. Without a participant
// the answer is no.
bool sc_game::CheckMoneyInfo(int amount) const { return player_info && player_info->money >= amount; }

// Fame is kept between 0 and 1000. The line reports the amount asked for, not the clamped change:
// 990 plus 25 is stored as 1000 and shown as +25.
void sc_game::AddFame(int amount) {
  if (!script_info || script_info->fame >= 1000) return;
  // Wide enough that no amount overflows on the way to the clamp.
  script_info->fame =
      static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(script_info->fame) + amount, 0, 1000));
  const std::string change =
      amount > 0 ? "<color=green> +" + std::to_string(amount) + "</color>"
                 : "<color=red> -" + std::to_string(std::llabs(static_cast<long long>(amount))) + "</color>";
  InfoAdd(TableText(language.get(), &sc_language::gwn_info, 0) + change, eng::Color::white());
}

bool sc_game::AddSolder(int, int) { return false; }

void sc_game::AddSiegeDestroy(int kind, int _team) {
  // Kinds 0 to 2 map to rows 18 to 20 of the information table. Any other kind is dropped, as its
  // row would belong to another message.
  if (kind < 0 || kind > 2) return;
  InfoAdd(TableText(language.get(), &sc_language::gwn_info, 18 + kind),
          _team != 0 ? eng::Color::green() : eng::Color::red());
}

void sc_game::AddSupport(bool enemy, int count) {
  InfoAdd(TableText(language.get(), &sc_language::gwn_info, enemy ? 16 : 15) + " +" + std::to_string(count),
          enemy ? eng::Color::red() : eng::Color::green());
}

void sc_game::AddEntSupport(bool enemy) {
  InfoAdd(TableText(language.get(), &sc_language::gwn_info, 17), enemy ? eng::Color::red() : eng::Color::green());
}

// Sums the first info value of each worn object. Slots 0 to 2 are counted in any case, the later
// ones only when weapons are asked for.
int sc_game::CalculateArmor(const ClassGlobalUnit* _unit, bool weapons) const {
  if (!_unit || !script_info) return 0;
  float sum = 0;
  for (size_t slot = 0; slot < _unit->armor.size(); ++slot) {
    if (slot > 2 && !weapons) break;
    const auto& worn = _unit->armor[slot];
    // An empty slot, an index outside the object table or a record without numbers adds nothing,
    // and the sum goes on with the next slot.
    if (!worn || worn->value.empty()) continue;
    const int object = worn->value[0];
    if (object < 0 || object >= static_cast<int>(script_info->objects.size())) continue;
    const auto& record = script_info->objects[static_cast<size_t>(object)];
    if (record && !record->info.empty()) sum += record->info[0];
  }
  // The fraction is dropped once, after the sum, so two pieces of 1.5 give 3 and not 2.
  return eng::Mathf::TruncOrZero(sum);
}

// The skill's enum value is also its row in the skills table, so the two orders must stay the
// same. AddSkillExperience calls this once per gain with the number of steps risen.
void sc_game::SkillRiseInfo(EnumSkill skill, int steps) {
  const std::string name = TableText(language.get(), &sc_language::skills, static_cast<int>(skill));
  InfoAdd(TableText(language.get(), &sc_language::gwn_info, 30) +
              Functions::GetColorText(" <" + name + ">", eng::Color::green()) +
              Functions::GetColorText(" +" + std::to_string(steps), eng::Color::green()),
          eng::Color::white());
}
