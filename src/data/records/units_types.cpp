// Type descriptions of the records in units.h, compiled once here.
#include "data/records/units.h"
#include "engine/core/fields.h"

namespace eng {
// Converts a shared integer list to and from JSON, and describes unit, skill and squad records
// field by field. A record's Reflect hands the TypeBuilder pairs of a field name and a pointer to
// the member that stores it, and the ENG_DEFINE_RECORD line after it completes that type. The
// Reflect bodies hold nothing but Field calls, so they check no ranges and derive no values. A
// member left out of the chain is absent from the description though the class still has it. The
// names are plain strings, so renaming a member leaves the described name as it was.
void FieldTraits<records::SharedInts>::Read(records::SharedInts& v, const Json& j, LoadContext& ctx) {
  // A new vector is made on each call, and the one v held before is not written to. If v and
  // another handle share [1, 2] and [3] is read into v, the other handle still sees [1, 2].
  auto list = std::make_shared<std::vector<int>>();
  // Null JSON skips the element read and leaves the new list empty, so v ends up pointing to an
  // empty list and not as a null pointer. For [4, 7] the vector<int> traits fill the list, and ctx
  // goes on to them unchanged.
  if (!j.is_null()) FieldTraits<std::vector<int>>::Read(*list, j, ctx);
  // v is replaced last, so an exception thrown while the elements are read leaves it with its old
  // list. Assigning before the read would let v show a half-filled one. The move hands over the
  // only reference to the new list.
  v = std::move(list);
}

// There is no template<> prefix because this is a member of an explicit specialisation, which C++
// defines like a member of an ordinary class. It does have to sit in a namespace that encloses
// FieldTraits, hence the eng block.
Json FieldTraits<records::SharedInts>::Dump(const records::SharedInts& v) {
  // A null pointer is written as [], the same as an empty list. The difference does not survive a
  // round trip: null goes out as [] and Read brings it back as a non-null empty list. Sharing is
  // lost too, since two fields holding one list write it twice and Read gives each its own vector.
  return v ? FieldTraits<std::vector<int>>::Dump(*v) : Json::array();
}
}  // namespace eng

// ClassClanPlayerHistory keeps body, armor and its inventories as lists of pointers to this
// one-field record, not as plain numbers. An element can therefore be null, and code must test the
// pointer before it uses value.
void ClassInt::Reflect(eng::TypeBuilder<ClassInt>& t) { t.Field("value", &ClassInt::value); }
ENG_DEFINE_RECORD(ClassInt)

void ClassInt3::Reflect(eng::TypeBuilder<ClassInt3>& t) {
  // These are three separately named members, not a list, so the number of values is fixed. A
  // fourth would need both a new member and a new Field call.
  t.Field("value_0", &ClassInt3::value_0).Field("value_1", &ClassInt3::value_1).Field("value_2", &ClassInt3::value_2);
}
ENG_DEFINE_RECORD(ClassInt3)

void ClassListInt::Reflect(eng::TypeBuilder<ClassListInt>& t) { t.Field("value", &ClassListInt::value); }
// ClassClan::native_unit starts as four null pointers to this type. Its size is 4 from the start,
// but an entry has no list behind it until one is assigned, so a size check alone does not make an
// entry usable.
ENG_DEFINE_RECORD(ClassListInt)

void ClassIntAndCount::Reflect(eng::TypeBuilder<ClassIntAndCount>& t) {
  t.Field("value", &ClassIntAndCount::value).Field("count", &ClassIntAndCount::count);
}
ENG_DEFINE_RECORD(ClassIntAndCount)

void ClassProcent::Reflect(eng::TypeBuilder<ClassProcent>& t) {
  t.Field("value", &ClassProcent::value).Field("procent", &ClassProcent::procent);
}
ENG_DEFINE_RECORD(ClassProcent)

void ClassIntProcent::Reflect(eng::TypeBuilder<ClassIntProcent>& t) { t.Field("value", &ClassIntProcent::value); }
// Only value is described, with no procent field as in ClassProcent. Code that handles both
// records cannot look for procent in each.
ENG_DEFINE_RECORD(ClassIntProcent)

void ClassInventoryItem::Reflect(eng::TypeBuilder<ClassInventoryItem>& t) {
  t.Field("index", &ClassInventoryItem::index)
      .Field("condition", &ClassInventoryItem::condition)
      .Field("health", &ClassInventoryItem::health)
      .Field("price", &ClassInventoryItem::price);
}
ENG_DEFINE_RECORD(ClassInventoryItem)

void ClassSkill::Reflect(eng::TypeBuilder<ClassSkill>& t) {
  t.Field("score", &ClassSkill::score).Field("experience", &ClassSkill::experience);
}
ENG_DEFINE_RECORD(ClassSkill)

void ClassBaseSkill::Reflect(eng::TypeBuilder<ClassBaseSkill>& t) {
  // score and score_skills are two stored values. Nothing here computes one from the other, so
  // code that changes either has to decide what happens to its neighbour.
  t.Field("score", &ClassBaseSkill::score).Field("score_skills", &ClassBaseSkill::score_skills);
}
ENG_DEFINE_RECORD(ClassBaseSkill)

void ClassSkills::Reflect(eng::TypeBuilder<ClassSkills>& t) {
  // The names score and experience also occur in ClassSkill. Each name is bound to a member of its
  // own class, so the ones here belong to the ClassSkills object itself and not to what base_skill
  // or skill hold.
  t.Field("score", &ClassSkills::score)
      .Field("experience", &ClassSkills::experience)
      .Field("base_skill", &ClassSkills::base_skill)
      .Field("skill", &ClassSkills::skill);
}
ENG_DEFINE_RECORD(ClassSkills)

void ClassBaseSkillInfo::Reflect(eng::TypeBuilder<ClassBaseSkillInfo>& t) {
  // The tie between the two kinds of skill is described at both ends: skills here and base_skill
  // in ClassSkillInfo. Neither is built from the other in these descriptions, so a change at one
  // end calls for a look at the other.
  t.Field("name", &ClassBaseSkillInfo::name)
      .Field("image", &ClassBaseSkillInfo::image)
      .Field("name_index", &ClassBaseSkillInfo::name_index)
      .Field("type", &ClassBaseSkillInfo::type)
      .Field("factor", &ClassBaseSkillInfo::factor)
      .Field("skills", &ClassBaseSkillInfo::skills);
}
ENG_DEFINE_RECORD(ClassBaseSkillInfo)

void ClassSkillInfo::Reflect(eng::TypeBuilder<ClassSkillInfo>& t) {
  t.Field("name", &ClassSkillInfo::name)
      .Field("image", &ClassSkillInfo::image)
      .Field("name_index", &ClassSkillInfo::name_index)
      .Field("base_skill", &ClassSkillInfo::base_skill)
      .Field("type", &ClassSkillInfo::type)
      .Field("type_man", &ClassSkillInfo::type_man)
      .Field("second_skill", &ClassSkillInfo::second_skill)
      .Field("factor", &ClassSkillInfo::factor)
      .Field("experience", &ClassSkillInfo::experience);
}
ENG_DEFINE_RECORD(ClassSkillInfo)

void ClassSkillManType::Reflect(eng::TypeBuilder<ClassSkillManType>& t) {
  // The field is skill_second here but second_skill in ClassSkillInfo. Both spellings are in use,
  // so a search for one misses the other.
  t.Field("type", &ClassSkillManType::type)
      .Field("icon", &ClassSkillManType::icon)
      .Field("icon_sprite", &ClassSkillManType::icon_sprite)
      .Field("skill", &ClassSkillManType::skill)
      .Field("skill_second", &ClassSkillManType::skill_second);
}
ENG_DEFINE_RECORD(ClassSkillManType)

void ClassAllSkillInfo::Reflect(eng::TypeBuilder<ClassAllSkillInfo>& t) {
  // base_skill_color and skill_color are fields of this record, next to base_skill and skill and
  // not inside them. Adding a colour to one skill entry would be a change to another record.
  t.Field("max_level", &ClassAllSkillInfo::max_level)
      .Field("max_base_score", &ClassAllSkillInfo::max_base_score)
      .Field("max_score", &ClassAllSkillInfo::max_score)
      .Field("base_score_plus", &ClassAllSkillInfo::base_score_plus)
      .Field("score_plus", &ClassAllSkillInfo::score_plus)
      .Field("conviction_random", &ClassAllSkillInfo::conviction_random)
      .Field("base_skill", &ClassAllSkillInfo::base_skill)
      .Field("skill", &ClassAllSkillInfo::skill)
      .Field("skill_man_type", &ClassAllSkillInfo::skill_man_type)
      .Field("skill_list", &ClassAllSkillInfo::skill_list)
      .Field("experience_max", &ClassAllSkillInfo::experience_max)
      .Field("base_skill_color", &ClassAllSkillInfo::base_skill_color)
      .Field("skill_color", &ClassAllSkillInfo::skill_color);
}
ENG_DEFINE_RECORD(ClassAllSkillInfo)

void ClassReturnSkillPermission::Reflect(eng::TypeBuilder<ClassReturnSkillPermission>& t) {
  t.Field("permission", &ClassReturnSkillPermission::permission)
      .Field("text", &ClassReturnSkillPermission::text)
      .Field("color", &ClassReturnSkillPermission::color);
}
ENG_DEFINE_RECORD(ClassReturnSkillPermission)

void ClassReturnSquadSkill::Reflect(eng::TypeBuilder<ClassReturnSquadSkill>& t) {
  t.Field("has", &ClassReturnSquadSkill::has)
      .Field("skill", &ClassReturnSquadSkill::skill)
      .Field("unit", &ClassReturnSquadSkill::unit)
      .Field("skill_count", &ClassReturnSquadSkill::skill_count);
}
ENG_DEFINE_RECORD(ClassReturnSquadSkill)

ENG_DEFINE_RECORD(ClassSkillArray)

void ClassGlobalUnit::Reflect(eng::TypeBuilder<ClassGlobalUnit>& t) {
  // save_body, save_armor and save_skills are ordinary fields here. The chain lists body, armor
  // and skills whatever those flags hold, so setting a flag to false does not shorten this
  // description. ClassSaveInfo has switches with the same three names for a whole slot. The type
  // field is the unit's position in ClassClan::units: a unit with type 3 belongs at units[3], so
  // reordering that list breaks the match.
  t.Field("name", &ClassGlobalUnit::name)
      .Field("name_text", &ClassGlobalUnit::name_text)
      .Field("soldier_type", &ClassGlobalUnit::soldier_type)
      .Field("squad_type", &ClassGlobalUnit::squad_type)
      .Field("unit_type", &ClassGlobalUnit::unit_type)
      .Field("nation", &ClassGlobalUnit::nation)
      .Field("dialog", &ClassGlobalUnit::dialog)
      .Field("save", &ClassGlobalUnit::save)
      .Field("save_body", &ClassGlobalUnit::save_body)
      .Field("save_armor", &ClassGlobalUnit::save_armor)
      .Field("save_skills", &ClassGlobalUnit::save_skills)
      .Field("character", &ClassGlobalUnit::character)
      .Field("player", &ClassGlobalUnit::player)
      .Field("hero", &ClassGlobalUnit::hero)
      .Field("clan", &ClassGlobalUnit::clan)
      .Field("type", &ClassGlobalUnit::type)
      .Field("man", &ClassGlobalUnit::man)
      .Field("name_index", &ClassGlobalUnit::name_index)
      .Field("level", &ClassGlobalUnit::level)
      .Field("unit", &ClassGlobalUnit::unit)
      .Field("health", &ClassGlobalUnit::health)
      .Field("health_restore", &ClassGlobalUnit::health_restore)
      .Field("price_index", &ClassGlobalUnit::price_index)
      .Field("skills", &ClassGlobalUnit::skills)
      .Field("body", &ClassGlobalUnit::body)
      .Field("armor", &ClassGlobalUnit::armor)
      .Field("item", &ClassGlobalUnit::item)
      .Field("next_solder", &ClassGlobalUnit::next_solder)
      .Field("booty", &ClassGlobalUnit::booty);
}
ENG_DEFINE_RECORD(ClassGlobalUnit)

void ClassGlobalTypeUnit::Reflect(eng::TypeBuilder<ClassGlobalTypeUnit>& t) {
  // count and count_alive are stored side by side, as are experience and experience_max. No limit
  // is enforced here, so code that updates one of a pair must keep the other in step.
  t.Field("clan", &ClassGlobalTypeUnit::clan)
      .Field("type", &ClassGlobalTypeUnit::type)
      .Field("skill_type", &ClassGlobalTypeUnit::skill_type)
      .Field("count", &ClassGlobalTypeUnit::count)
      .Field("count_alive", &ClassGlobalTypeUnit::count_alive)
      .Field("experience", &ClassGlobalTypeUnit::experience)
      .Field("experience_max", &ClassGlobalTypeUnit::experience_max)
      .Field("lord", &ClassGlobalTypeUnit::lord);
}
ENG_DEFINE_RECORD(ClassGlobalTypeUnit)

void ClassGlobalTypeUnitSimple::Reflect(eng::TypeBuilder<ClassGlobalTypeUnitSimple>& t) {
  // The three names are a subset of those in ClassGlobalTypeUnit. What this form leaves out, such
  // as count_alive, experience and lord, cannot be recovered from it.
  t.Field("clan", &ClassGlobalTypeUnitSimple::clan)
      .Field("type", &ClassGlobalTypeUnitSimple::type)
      .Field("count", &ClassGlobalTypeUnitSimple::count);
}
ENG_DEFINE_RECORD(ClassGlobalTypeUnitSimple)

void ClassGlobalTypeUnitSimpleArray::Reflect(eng::TypeBuilder<ClassGlobalTypeUnitSimpleArray>& t) {
  t.Field("units", &ClassGlobalTypeUnitSimpleArray::units);
}
ENG_DEFINE_RECORD(ClassGlobalTypeUnitSimpleArray)

void ClassGlobalMapUnit::Reflect(eng::TypeBuilder<ClassGlobalMapUnit>& t) {
  // Field names match their members except "friend", which maps to friend_ because friend is a C++
  // keyword. The run from engineering to booting has thirteen fields and the run from enginer to
  // weaponcarer has ten: packaging, animalcare and booting have no partner in the second. The two
  // runs therefore cannot be paired by position; for example, weaponcare is twelfth in the first
  // and weaponcarer is tenth in the second.
  t.Field("active", &ClassGlobalMapUnit::active)
      .Field("player", &ClassGlobalMapUnit::player)
      .Field("index", &ClassGlobalMapUnit::index)
      .Field("clan", &ClassGlobalMapUnit::clan)
      .Field("old_clan", &ClassGlobalMapUnit::old_clan)
      .Field("type_clan", &ClassGlobalMapUnit::type_clan)
      .Field("index_clan", &ClassGlobalMapUnit::index_clan)
      .Field("index_type", &ClassGlobalMapUnit::index_type)
      .Field("index_unit", &ClassGlobalMapUnit::index_unit)
      .Field("name", &ClassGlobalMapUnit::name)
      .Field("name_text", &ClassGlobalMapUnit::name_text)
      .Field("name_home", &ClassGlobalMapUnit::name_home)
      .Field("name_index", &ClassGlobalMapUnit::name_index)
      .Field("name_index_near", &ClassGlobalMapUnit::name_index_near)
      .Field("type", &ClassGlobalMapUnit::type)
      .Field("type_level", &ClassGlobalMapUnit::type_level)
      .Field("icon", &ClassGlobalMapUnit::icon)
      .Field("recruit", &ClassGlobalMapUnit::recruit)
      .Field("home", &ClassGlobalMapUnit::home)
      .Field("owner", &ClassGlobalMapUnit::owner)
      .Field("friend", &ClassGlobalMapUnit::friend_)
      .Field("scale", &ClassGlobalMapUnit::scale)
      .Field("king", &ClassGlobalMapUnit::king)
      .Field("min_units", &ClassGlobalMapUnit::min_units)
      .Field("max_units", &ClassGlobalMapUnit::max_units)
      .Field("unit_count", &ClassGlobalMapUnit::unit_count)
      .Field("unit_alive_count", &ClassGlobalMapUnit::unit_alive_count)
      .Field("point", &ClassGlobalMapUnit::point)
      .Field("profit", &ClassGlobalMapUnit::profit)
      .Field("gate", &ClassGlobalMapUnit::gate)
      .Field("gate_weapon", &ClassGlobalMapUnit::gate_weapon)
      .Field("squad", &ClassGlobalMapUnit::squad)
      .Field("character_counts", &ClassGlobalMapUnit::character_counts)
      .Field("flag", &ClassGlobalMapUnit::flag)
      .Field("start_loss", &ClassGlobalMapUnit::start_loss)
      .Field("photo", &ClassGlobalMapUnit::photo)
      .Field("ignore_unit", &ClassGlobalMapUnit::ignore_unit)
      .Field("engineering", &ClassGlobalMapUnit::engineering)
      .Field("tactics", &ClassGlobalMapUnit::tactics)
      .Field("scouting", &ClassGlobalMapUnit::scouting)
      .Field("surgery", &ClassGlobalMapUnit::surgery)
      .Field("bandaging", &ClassGlobalMapUnit::bandaging)
      .Field("veterinary", &ClassGlobalMapUnit::veterinary)
      .Field("training", &ClassGlobalMapUnit::training)
      .Field("trading", &ClassGlobalMapUnit::trading)
      .Field("shipping", &ClassGlobalMapUnit::shipping)
      .Field("packaging", &ClassGlobalMapUnit::packaging)
      .Field("animalcare", &ClassGlobalMapUnit::animalcare)
      .Field("weaponcare", &ClassGlobalMapUnit::weaponcare)
      .Field("booting", &ClassGlobalMapUnit::booting)
      .Field("enginer", &ClassGlobalMapUnit::enginer)
      .Field("tactic", &ClassGlobalMapUnit::tactic)
      .Field("scout", &ClassGlobalMapUnit::scout)
      .Field("surgeon", &ClassGlobalMapUnit::surgeon)
      .Field("bandager", &ClassGlobalMapUnit::bandager)
      .Field("veterinar", &ClassGlobalMapUnit::veterinar)
      .Field("trainer", &ClassGlobalMapUnit::trainer)
      .Field("trader", &ClassGlobalMapUnit::trader)
      .Field("shipper", &ClassGlobalMapUnit::shipper)
      .Field("weaponcarer", &ClassGlobalMapUnit::weaponcarer)
      .Field("squad_speed", &ClassGlobalMapUnit::squad_speed)
      .Field("attack", &ClassGlobalMapUnit::attack)
      .Field("owners", &ClassGlobalMapUnit::owners)
      .Field("tower", &ClassGlobalMapUnit::tower)
      .Field("type_castle", &ClassGlobalMapUnit::type_castle)
      .Field("dialog", &ClassGlobalMapUnit::dialog)
      .Field("transform_point", &ClassGlobalMapUnit::transform_point)
      .Field("commander", &ClassGlobalMapUnit::commander)
      .Field("unit", &ClassGlobalMapUnit::unit)
      .Field("prisoner", &ClassGlobalMapUnit::prisoner)
      .Field("siege", &ClassGlobalMapUnit::siege)
      .Field("fight_unit", &ClassGlobalMapUnit::fight_unit);
}
ENG_DEFINE_RECORD(ClassGlobalMapUnit)

void ClassGlobalUnitList::Reflect(eng::TypeBuilder<ClassGlobalUnitList>& t) {
  // ClassClan::global_unit holds pointers to these lists by EnumGlobalUnitType and starts with no
  // entries, unlike native_unit beside it. Check its size before indexing by type.
  t.Field("global_unit", &ClassGlobalUnitList::global_unit);
}
ENG_DEFINE_RECORD(ClassGlobalUnitList)

void ClassGlobalUnitInfo::Reflect(eng::TypeBuilder<ClassGlobalUnitInfo>& t) {
  t.Field("hunger", &ClassGlobalUnitInfo::hunger).Field("hunger_animal", &ClassGlobalUnitInfo::hunger_animal);
}
ENG_DEFINE_RECORD(ClassGlobalUnitInfo)

void ClassUnit::Reflect(eng::TypeBuilder<ClassUnit>& t) {
  t.Field("name", &ClassUnit::name)
      .Field("name_text", &ClassUnit::name_text)
      .Field("name_index", &ClassUnit::name_index)
      .Field("age", &ClassUnit::age)
      .Field("unit_info", &ClassUnit::unit_info)
      .Field("image", &ClassUnit::image)
      .Field("relation", &ClassUnit::relation)
      .Field("dialog", &ClassUnit::dialog)
      .Field("history", &ClassUnit::history);
}
ENG_DEFINE_RECORD(ClassUnit)

void ClassUnitInfo::Reflect(eng::TypeBuilder<ClassUnitInfo>& t) {
  t.Field("status", &ClassUnitInfo::status)
      .Field("building_clan", &ClassUnitInfo::building_clan)
      .Field("building", &ClassUnitInfo::building)
      .Field("timer", &ClassUnitInfo::timer);
}
ENG_DEFINE_RECORD(ClassUnitInfo)

void ClassUnitIndex::Reflect(eng::TypeBuilder<ClassUnitIndex>& t) {
  // This is a reference by numbers, not a unit. ClassMod::hero stores such pairs, so changing the
  // clan or type numbering can make them point elsewhere without any error here.
  t.Field("clan", &ClassUnitIndex::clan).Field("type", &ClassUnitIndex::type);
}
ENG_DEFINE_RECORD(ClassUnitIndex)

void ClassHeroInfo::Reflect(eng::TypeBuilder<ClassHeroInfo>& t) {
  t.Field("price", &ClassHeroInfo::price).Field("week_price", &ClassHeroInfo::week_price);
}
ENG_DEFINE_RECORD(ClassHeroInfo)

void ClassSquadTypeUnit::Reflect(eng::TypeBuilder<ClassSquadTypeUnit>& t) {
  t.Field("unit", &ClassSquadTypeUnit::unit).Field("procent", &ClassSquadTypeUnit::procent);
}
ENG_DEFINE_RECORD(ClassSquadTypeUnit)

void ClassSquadType::Reflect(eng::TypeBuilder<ClassSquadType>& t) {
  // procent occurs at two levels, once here for the squad type and once in ClassSquadTypeUnit
  // beside unit. They are separate values, and this description neither combines them nor checks a
  // total.
  t.Field("name", &ClassSquadType::name)
      .Field("horses", &ClassSquadType::horses)
      .Field("squad", &ClassSquadType::squad)
      .Field("lord", &ClassSquadType::lord)
      .Field("procent", &ClassSquadType::procent);
}
ENG_DEFINE_RECORD(ClassSquadType)

void ClassClanSquadType::Reflect(eng::TypeBuilder<ClassClanSquadType>& t) {
  // ClassClan::squad_type holds ClassSquadType records, not this one. This type has just name and
  // squad, so it offers no horses, lord or procent to code that expects them.
  t.Field("name", &ClassClanSquadType::name).Field("squad", &ClassClanSquadType::squad);
}
ENG_DEFINE_RECORD(ClassClanSquadType)

void ClassBodyType::Reflect(eng::TypeBuilder<ClassBodyType>& t) {
  t.Field("body", &ClassBodyType::body).Field("foot", &ClassBodyType::foot);
}
ENG_DEFINE_RECORD(ClassBodyType)
