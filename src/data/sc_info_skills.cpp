// Skill rules: item requirements, leadership, prisoners, health, specialities and the
// skills a hero lends to the whole army.
#include <algorithm>
#include <cmath>

#include "data/sc_info.h"
#include "engine/io/numtext.h"
#include "engine/math/mathf.h"
#include "language/sc_language.h"

namespace {

// A unit type's score in a skill; a type authored before the skill existed has none.
int Score(const ClassGlobalUnit& u, int skill) {
  // A skills list shorter than the enum is normal here: asking a list of 10 for index 12 gives 0.
  if (!u.skills || skill < 0 || static_cast<size_t>(skill) >= u.skills->skill.size()) return 0;
  const auto& s = u.skills->skill[static_cast<size_t>(skill)];
  return s ? s->score : 0;
}

// Objects of types 0..6 (armour, weapons, horses) may ask for a skill; info[3] is how much.
float Requirement(const ClassObject& o) { return o.info.size() > 3 ? o.info[3] : 0.0f; }
bool TypeHasRequirement(int type) { return type >= 0 && type <= 6; }

// The unit's score in the skill the object's type tests.
int TestedScore(const ClassGlobalUnit& u, int type) {
  // Type 6 tests a skill, the others a base skill: Agility for 5, Strength for the rest.
  // CheckSkillPermission picks its caption by the same split, so change both together.
  if (type == 6) return u.GetSkill(EnumSkill::Riding);
  return u.GetBaseSkill(type == 5 ? EnumBaseSkill::Agility : EnumBaseSkill::Strength);
}

// The square over ten, rounded up: 1 gives 1, 5 gives 25 / 10 = 2.5 and so 3, 10 gives 10.
int Leadership(int score) { return static_cast<int>(std::ceil(static_cast<float>(score * score) / 10.0f)); }

}  // namespace

// The unit is looked at last, so an empty slot (object 0 or below), a difficulty without item
// rules or an item with no requirement passes whatever the unit is.
bool sc_info::CheckSkillPermissionSimple(const std::shared_ptr<ClassGlobalUnit>& unit, int object) const {
  if (object <= 0) return true;
  if (!records::Need(GetDifficultyClass(), "difficulty").item_permission) return true;
  const ClassObject& o = records::Need(objects.at(static_cast<size_t>(object)), "object");
  float need = Requirement(o);
  if (need <= 0 || !TypeHasRequirement(o.type)) return true;
  return TestedScore(records::Need(unit, "unit"), o.type) >= eng::Mathf::TruncOrZero(need);
}

// Decides by the same rule as CheckSkillPermissionSimple but adds a caption and a colour. The
// caption is filled in whenever a requirement applies, met or not.
std::shared_ptr<ClassReturnSkillPermission> sc_info::CheckSkillPermission(const std::shared_ptr<ClassGlobalUnit>& unit,
                                                                          int object) const {
  auto r = std::make_shared<ClassReturnSkillPermission>();
  r->permission = true;
  // Leaves before a colour or text is set, so here the result carries only the permission.
  if (!records::Need(GetDifficultyClass(), "difficulty").item_permission) return r;
  if (object > 0) {
    const ClassObject& o = records::Need(objects.at(static_cast<size_t>(object)), "object");
    float need = Requirement(o);
    if (need > 0 && TypeHasRequirement(o.type)) {
      const sc_language* l = Lang();
      std::string skill_name;
      // Without a language object the names stay empty, but the permission is still decided.
      if (l) skill_name = o.type == 6 ? Text(l->skills, 6) : Text(l->base_skills, o.type == 5 ? 1 : 0);
      std::string required = l ? Text(l->object_info, 14) : std::string();
      // Shows the requirement as authored, while the test below compares with its TruncOrZero
      // value.
      r->text = required + " " + skill_name + " - " + eng::FormatFloat(need);
      if (TestedScore(records::Need(unit, "unit"), o.type) < eng::Mathf::TruncOrZero(need)) {
        r->permission = false;
        r->color = eng::Color(1, 0, 0, 1);
        return r;
      }
    }
  }
  r->color = eng::Color(0, 1, 0, 1);
  return r;
}

// Returns the type_man of the unit's strongest skill that has one, or 0 for no speciality. Scores
// of 6 and 8 give the second skill's type; 7 and 7 give the first's, as only a higher score
// replaces it.
int sc_info::GetSkillType(const std::shared_ptr<ClassGlobalUnit>& unit) const {
  const ClassGlobalUnit& u = records::Need(unit, "unit");
  int best_score = 5;  // a speciality needs more than 5 points
  int type = 0;
  for (size_t i = 0; i < skill_info->skill.size(); ++i) {
    const auto& s = skill_info->skill[i];
    if (!s || s->type_man <= 0) continue;
    int score = Score(u, static_cast<int>(i));
    if (score > best_score) {
      best_score = score;
      type = s->type_man;
    }
  }
  return type;
}

int sc_info::GetSkill(EnumSkill skill) const { return records::Need(player_unit, "player unit").GetSkill(skill); }

int sc_info::GetBaseSkill(EnumBaseSkill skill) const {
  return records::Need(player_unit, "player unit").GetBaseSkill(skill);
}

int sc_info::GetSkillFactor(EnumSkill skill) const {
  return records::Need(skill_info->skill.at(static_cast<size_t>(skill)), "skill info").factor;
}

int sc_info::GetLidership() const { return Leadership(GetSkill(EnumSkill::Leadership)); }

int sc_info::GetMaxSolders() const { return GetMaxSolders(player_unit); }

int sc_info::GetMaxSolders(const std::shared_ptr<ClassGlobalUnit>& unit) const {
  return Leadership(records::Need(unit, "unit").GetSkill(EnumSkill::Leadership));
}

int sc_info::GetPrisonerFactor() const {
  float d = static_cast<float>(GetSkill(EnumSkill::Discipline));
  // More discipline means a smaller divisor and more prisoners: 0 gives 10, 35 gives 6.5 cut to 6,
  // and 100 gives 0, raised to 2. The lower bound also keeps GetPrisonersCount from dividing by
  // zero.
  return std::clamp(static_cast<int>(10.0f - d / 10.0f), 2, 10);
}

int sc_info::GetPrisonersCount() const {
  // Whole-number division drops the rest: 65 men at factor 6 make 10 prisoners.
  return records::Need(player_global_unit, "player army").unit_count / GetPrisonerFactor();
}

// Overwrites health with the full value for the skill, so any loss or extra from before is gone.
void sc_info::SetHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit) const {
  ClassGlobalUnit& u = records::Need(unit, "unit");
  u.health = u.GetSkill(EnumSkill::Health) * GetSkillFactor(EnumSkill::Health);
}

void sc_info::AddScoreHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit, int score) const {
  ClassGlobalUnit& u = records::Need(unit, "unit");
  int factor = GetSkillFactor(EnumSkill::Health);
  // Writes entry 0 directly while the factor is looked up by EnumSkill::Health, so the two must
  // stand for the same skill. Raising score and health together preserves wounds: with a factor of
  // 4, 2 points add 8 health to a hurt unit without healing the rest.
  auto& health_skill = records::Need(records::Need(u.skills, "skills").skill.at(0), "skill");
  health_skill.score += score;
  u.health += score * factor;
}

// Changes health but not the skill and applies no upper limit; a later SetHealthUnit discards the
// difference.
void sc_info::AddHealthUnit(const std::shared_ptr<ClassGlobalUnit>& unit, int score) const {
  ClassGlobalUnit& u = records::Need(unit, "unit");
  u.health += score * GetSkillFactor(EnumSkill::Health);
}

void sc_info::SetSquadSkills(const std::shared_ptr<ClassGlobalMapUnit>& army) const {
  ClassGlobalMapUnit& a = records::Need(army, "army");
  if (a.type != 0) {
    // Towns and castles keep their own healers.
    a.surgery = 50;
    a.bandaging = 50;
    return;
  }
  // SetSquadSkill gives a speciality freely only where skill_type is 0, so one left from an
  // earlier call would compete with the new ones.
  for (auto& e : a.unit)
    if (e) e->skill_type = 0;
  // The order matters: a hero keeps the speciality of the first skill it leads in, unless a
  // later one is stronger.
  struct Lent {
    EnumSkill skill;
    // Pointers to members let one loop fill a different pair of army fields for each skill.
    int ClassGlobalMapUnit::*score;
    int ClassGlobalMapUnit::*holder;  // nullptr: the holder is not remembered
  };
  static const Lent kLent[] = {
      {EnumSkill::Engineering, &ClassGlobalMapUnit::engineering, &ClassGlobalMapUnit::enginer},
      {EnumSkill::Tactics, &ClassGlobalMapUnit::tactics, &ClassGlobalMapUnit::tactic},
      {EnumSkill::Scouting, &ClassGlobalMapUnit::scouting, &ClassGlobalMapUnit::scout},
      {EnumSkill::Surgery, &ClassGlobalMapUnit::surgery, &ClassGlobalMapUnit::surgeon},
      {EnumSkill::Bandaging, &ClassGlobalMapUnit::bandaging, &ClassGlobalMapUnit::bandager},
      {EnumSkill::Veterinary, &ClassGlobalMapUnit::veterinary, &ClassGlobalMapUnit::veterinar},
      {EnumSkill::Training, &ClassGlobalMapUnit::training, &ClassGlobalMapUnit::trainer},
      {EnumSkill::Trading, &ClassGlobalMapUnit::trading, &ClassGlobalMapUnit::trader},
      {EnumSkill::Shipping, &ClassGlobalMapUnit::shipping, &ClassGlobalMapUnit::shipper},
      {EnumSkill::Packaging, &ClassGlobalMapUnit::packaging, nullptr},
      {EnumSkill::AnimalCare, &ClassGlobalMapUnit::animalcare, nullptr},
      {EnumSkill::WeaponCare, &ClassGlobalMapUnit::weaponcare, &ClassGlobalMapUnit::weaponcarer},
      {EnumSkill::Booting, &ClassGlobalMapUnit::booting, nullptr},
  };
  // Each call also updates skill_type in the army's entries, so the calls depend on one another
  // and can't be reordered.
  for (const Lent& l : kLent) {
    auto r = SetSquadSkill(army, l.skill);
    a.*l.score = r->skill;
    if (l.holder) a.*l.holder = r->unit;
  }
}

std::shared_ptr<ClassReturnSquadSkill> sc_info::SetSquadSkill(const std::shared_ptr<ClassGlobalMapUnit>& army,
                                                              EnumSkill skill) const {
  ClassGlobalMapUnit& a = records::Need(army, "army");
  const ClassSkillInfo& info = records::Need(skill_info->skill.at(static_cast<size_t>(skill)), "skill info");
  int skill_index = static_cast<int>(skill);
  auto r = std::make_shared<ClassReturnSquadSkill>();

  if (info.type == 3) {
    // A skill of this kind adds up over all heroes.
    int sum = 0;
    // Only units whose type is a character count; ordinary troops add nothing.
    for (auto& e : a.unit) {
      if (!e) continue;
      const ClassGlobalUnit& u = records::Need(GetClanUnit(*e), "unit type");
      if (u.character) sum += Score(u, skill_index);
    }
    r->has = true;
    r->skill = sum;
    r->unit = 0;
    return r;
  }

  // -1 means no hero yet, which differs from a hero with score 0: the first hero is taken even
  // then, though 0 isn't above best.
  int holder = -1;
  int best = 0;
  const ClassGlobalUnit* holder_type = nullptr;
  for (size_t i = 0; i < a.unit.size(); ++i) {
    const auto& e = a.unit[i];
    if (!e) continue;
    const ClassGlobalUnit& u = records::Need(GetClanUnit(*e), "unit type");
    if (!u.character) continue;
    int s = Score(u, skill_index);
    // The sum with the second skill chooses the holder, but only the skill's own score is lent. A
    // hero with 4 + 3 = 7 beats one with 6 + 0, and the army gets 4.
    int c = s + (info.second_skill > 0 ? Score(u, info.second_skill) : 0);
    // The first hero holds the skill until a strictly better one comes.
    if (holder < 0 || c > best) {
      holder = static_cast<int>(i);
      best = c;
      holder_type = &u;
      r->skill = s;
    }
  }
  if (holder < 0) {
    r->has = false;
    r->skill = 0;
    return r;
  }
  if (info.type_man > 0) {
    ClassGlobalTypeUnit& e = *a.unit[static_cast<size_t>(holder)];
    if (e.skill_type == 0) {
      e.skill_type = info.type_man;
    } else {
      const ClassSkillManType& present =
          records::Need(skill_info->skill_man_type.at(static_cast<size_t>(e.skill_type)), "speciality");
      // Compares the hero's own scores in the two skills, and a tie keeps the present speciality:
      // one gained with 6 points yields to a skill at 8, not to another at 6.
      if (Score(*holder_type, present.skill) < r->skill) e.skill_type = info.type_man;
    }
  }
  // The holder is an index into a.unit, so it holds only while that list keeps its order.
  r->unit = holder;
  r->has = true;
  return r;
}
