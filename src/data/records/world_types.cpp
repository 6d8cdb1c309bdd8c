// Type descriptions of the records in world.h, compiled once here.
#include "data/records/world.h"
#include "engine/core/fields.h"

// Reflect pairs a string with a pointer to member for each declared field. A member pointer names
// a place in the type and not in an object, so this runs without any ClassClanShopType to work on.
// The two halves are independent: the compiler checks that &ClassClanShopType::name exists but
// accepts whatever stands between the quotes, so renaming a member in the header leaves the
// declared name as it was until the string is changed too.
void ClassClanShopType::Reflect(eng::TypeBuilder<ClassClanShopType>& t) {
  t.Field("name", &ClassClanShopType::name).Field("type", &ClassClanShopType::type);
}
// Each record needs its own line like this next to its Reflect. It belongs in a source file: in a
// header, its expansion would land in every source that includes it.
ENG_DEFINE_RECORD(ClassClanShopType)

void ClassClanPlayerHistory::Reflect(eng::TypeBuilder<ClassClanPlayerHistory>& t) {
  // Declaring a field is what brings it into per-field work: reading from content, dumping, deep
  // copying and remapping go by the declared fields. A member added to the header but not here is
  // passed over by all four. Copying the whole record still carries its value, so an undeclared
  // shared_ptr would leave a clone and its source pointing at one object.
  t.Field("name", &ClassClanPlayerHistory::name)
      .Field("money", &ClassClanPlayerHistory::money)
      .Field("ship", &ClassClanPlayerHistory::ship)
      .Field("inventory_count", &ClassClanPlayerHistory::inventory_count)
      .Field("hair_color", &ClassClanPlayerHistory::hair_color)
      .Field("body", &ClassClanPlayerHistory::body)
      .Field("armor", &ClassClanPlayerHistory::armor)
      .Field("inventory", &ClassClanPlayerHistory::inventory)
      .Field("inventory_main", &ClassClanPlayerHistory::inventory_main);
}
ENG_DEFINE_RECORD(ClassClanPlayerHistory)

void ClassClanRespect::Reflect(eng::TypeBuilder<ClassClanRespect>& t) {
  // The pair is declared as clan1 and clan2 here but as clan_0 and clan_1 in ClassWar. The names
  // are not interchangeable, so data written for one record does not fit the other.
  t.Field("name", &ClassClanRespect::name)
      .Field("clan1", &ClassClanRespect::clan1)
      .Field("clan2", &ClassClanRespect::clan2)
      .Field("state", &ClassClanRespect::state)
      .Field("respect", &ClassClanRespect::respect);
}
ENG_DEFINE_RECORD(ClassClanRespect)

void ClassClanSimple::Reflect(eng::TypeBuilder<ClassClanSimple>& t) {
  // ClassClan declares name, name_index and color as well, through its own members. Neither
  // description refers to the other, so a change to one of these fields has to be made in both
  // places if the two are to stay alike.
  t.Field("name", &ClassClanSimple::name)
      .Field("name_index", &ClassClanSimple::name_index)
      .Field("color", &ClassClanSimple::color);
}
ENG_DEFINE_RECORD(ClassClanSimple)

void ClassCGMMan::Reflect(eng::TypeBuilder<ClassCGMMan>& t) {
  // The first argument is the declared name letter for letter, so procent has to be written that
  // way wherever the field is addressed by name.
  t.Field("man", &ClassCGMMan::man)
      .Field("procent", &ClassCGMMan::procent)
      .Field("weapon_race", &ClassCGMMan::weapon_race)
      .Field("buy_armor", &ClassCGMMan::buy_armor);
}
ENG_DEFINE_RECORD(ClassCGMMan)

void ClassCGMMans::Reflect(eng::TypeBuilder<ClassCGMMans>& t) { t.Field("man", &ClassCGMMans::man); }
// ClassCGMMan declares a field called man too. The two don't clash, because each description is
// built in a TypeBuilder of its own record type and field names need to be distinct only within
// one record.
ENG_DEFINE_RECORD(ClassCGMMans)

void ClassClanGameMod::Reflect(eng::TypeBuilder<ClassClanGameMod>& t) {
  // Take care which record is being edited: mod is also a field of ClassClanGameMods, ClassMod and
  // ClassMenuMod, and each declaration binds a different member.
  t.Field("mod", &ClassClanGameMod::mod).Field("man", &ClassClanGameMod::man).Field("horse", &ClassClanGameMod::horse);
}
ENG_DEFINE_RECORD(ClassClanGameMod)

void ClassClanGameMods::Reflect(eng::TypeBuilder<ClassClanGameMods>& t) { t.Field("mod", &ClassClanGameMods::mod); }
ENG_DEFINE_RECORD(ClassClanGameMods)

void ClassClanSquad::Reflect(eng::TypeBuilder<ClassClanSquad>& t) {
  // timer and timer_max are two plain fields. The description ties no limit to them, so keeping
  // timer within timer_max is up to the code that changes it.
  t.Field("doing", &ClassClanSquad::doing)
      .Field("lords_count", &ClassClanSquad::lords_count)
      .Field("target_index", &ClassClanSquad::target_index)
      .Field("timer", &ClassClanSquad::timer)
      .Field("timer_max", &ClassClanSquad::timer_max)
      .Field("target_position", &ClassClanSquad::target_position);
}
ENG_DEFINE_RECORD(ClassClanSquad)

void ClassClanType::Reflect(eng::TypeBuilder<ClassClanType>& t) {
  t.Field("unit", &ClassClanType::unit).Field("lord", &ClassClanType::lord);
}
ENG_DEFINE_RECORD(ClassClanType)

void ClassClan::Reflect(eng::TypeBuilder<ClassClan>& t) {
  // Several names here differ by one letter or a suffix, and a mix-up compiles without complaint
  // if the string and the member pointer are taken from different lines. Watch unit, units,
  // native_unit and global_unit, the pair tribute and tribute_my, and the eight names that begin
  // with squad_type, among them the bare squad_type and squad_type_index. When adding one, copy
  // the same name into both halves of the pair.
  t.Field("name", &ClassClan::name)
      .Field("name_text", &ClassClan::name_text)
      .Field("nation", &ClassClan::nation)
      .Field("color", &ClassClan::color)
      .Field("index", &ClassClan::index)
      .Field("name_index", &ClassClan::name_index)
      .Field("squad_type_index", &ClassClan::squad_type_index)
      .Field("king", &ClassClan::king)
      .Field("warlord", &ClassClan::warlord)
      .Field("war_time", &ClassClan::war_time)
      .Field("attack_defence", &ClassClan::attack_defence)
      .Field("bandits", &ClassClan::bandits)
      .Field("draw_name", &ClassClan::draw_name)
      .Field("culture_product", &ClassClan::culture_product)
      .Field("shop", &ClassClan::shop)
      .Field("units", &ClassClan::units)
      .Field("title", &ClassClan::title)
      .Field("ships", &ClassClan::ships)
      .Field("icon_man", &ClassClan::icon_man)
      .Field("icon_horse", &ClassClan::icon_horse)
      .Field("icon_camp", &ClassClan::icon_camp)
      .Field("soldier_type", &ClassClan::soldier_type)
      .Field("squad_type_all", &ClassClan::squad_type_all)
      .Field("squad_type_king", &ClassClan::squad_type_king)
      .Field("squad_type_warlord", &ClassClan::squad_type_warlord)
      .Field("squad_type_town", &ClassClan::squad_type_town)
      .Field("squad_type_castle", &ClassClan::squad_type_castle)
      .Field("squad_type_village", &ClassClan::squad_type_village)
      .Field("squad_type", &ClassClan::squad_type)
      .Field("product", &ClassClan::product)
      .Field("player_history", &ClassClan::player_history)
      .Field("respect_clan", &ClassClan::respect_clan)
      .Field("unit", &ClassClan::unit)
      .Field("building", &ClassClan::building)
      .Field("native_buildings", &ClassClan::native_buildings)
      .Field("stat_buildings", &ClassClan::stat_buildings)
      .Field("native_unit", &ClassClan::native_unit)
      .Field("global_unit", &ClassClan::global_unit)
      .Field("game_mods", &ClassClan::game_mods)
      .Field("tribute", &ClassClan::tribute)
      .Field("tribute_my", &ClassClan::tribute_my);
}
ENG_DEFINE_RECORD(ClassClan)

void ClassMod::Reflect(eng::TypeBuilder<ClassMod>& t) {
  // Five fields end in clans: all_clans, main_clans, save_clans, native_clans and plain clans.
  // Each is bound to its own member and none is derived from another here, so a clan added to one
  // list does not appear in the others through this description.
  t.Field("mod", &ClassMod::mod)
      .Field("load_map", &ClassMod::load_map)
      .Field("load_global_units", &ClassMod::load_global_units)
      .Field("buildings", &ClassMod::buildings)
      .Field("global_map", &ClassMod::global_map)
      .Field("year", &ClassMod::year)
      .Field("army_scale", &ClassMod::army_scale)
      .Field("all_clans", &ClassMod::all_clans)
      .Field("main_clans", &ClassMod::main_clans)
      .Field("save_clans", &ClassMod::save_clans)
      .Field("native_clans", &ClassMod::native_clans)
      .Field("clans", &ClassMod::clans)
      .Field("clan_name", &ClassMod::clan_name)
      .Field("clan_respect", &ClassMod::clan_respect)
      .Field("hero", &ClassMod::hero);
}
ENG_DEFINE_RECORD(ClassMod)

void ClassMenuMod::Reflect(eng::TypeBuilder<ClassMenuMod>& t) {
  // The members mod and clan_mod are separate fields, as are name and name_index; filling one
  // leaves the other as it was.
  t.Field("name", &ClassMenuMod::name)
      .Field("res_image", &ClassMenuMod::res_image)
      .Field("name_index", &ClassMenuMod::name_index)
      .Field("century", &ClassMenuMod::century)
      .Field("mod", &ClassMenuMod::mod)
      .Field("clan_mod", &ClassMenuMod::clan_mod)
      .Field("scene", &ClassMenuMod::scene);
}
ENG_DEFINE_RECORD(ClassMenuMod)

void ClassDifficulty::Reflect(eng::TypeBuilder<ClassDifficulty>& t) {
  // Three fields carry the squad_ prefix and animal_food does not, so squad_food and animal_food
  // are set apart by name alone. ClassFlag has a fight_spirit without the prefix, which is a
  // different field from squad_fight_spirit.
  t.Field("name", &ClassDifficulty::name)
      .Field("squad_fight_spirit", &ClassDifficulty::squad_fight_spirit)
      .Field("squad_food", &ClassDifficulty::squad_food)
      .Field("squad_stamina", &ClassDifficulty::squad_stamina)
      .Field("animal_food", &ClassDifficulty::animal_food)
      .Field("item_permission", &ClassDifficulty::item_permission)
      .Field("level", &ClassDifficulty::level)
      .Field("retreat", &ClassDifficulty::retreat);
}
ENG_DEFINE_RECORD(ClassDifficulty)

void ClassStartHistory::Reflect(eng::TypeBuilder<ClassStartHistory>& t) {
  // skill and base_skill are declared side by side as independent fields; no rule here computes
  // one from the other.
  t.Field("name", &ClassStartHistory::name)
      .Field("level", &ClassStartHistory::level)
      .Field("skill", &ClassStartHistory::skill)
      .Field("base_skill", &ClassStartHistory::base_skill);
}
ENG_DEFINE_RECORD(ClassStartHistory)

void ClassMap::Reflect(eng::TypeBuilder<ClassMap>& t) {
  // global_map is a field of ClassMod too. The sector fields are stored as given: nothing here
  // checks that sector_count and sector_size agree with each other.
  t.Field("global_map", &ClassMap::global_map)
      .Field("sector_position", &ClassMap::sector_position)
      .Field("sector_count", &ClassMap::sector_count)
      .Field("sector_size", &ClassMap::sector_size);
}
ENG_DEFINE_RECORD(ClassMap)

void ClassGameInfo::Reflect(eng::TypeBuilder<ClassGameInfo>& t) {
  // rate_min is not a short form of rate_time_min: the two strings name different members. The
  // description puts no order on the bounds either, so a rate_time_min above rate_time_max would
  // be accepted at this level.
  t.Field("rate_time", &ClassGameInfo::rate_time)
      .Field("rate_time_min", &ClassGameInfo::rate_time_min)
      .Field("rate_time_max", &ClassGameInfo::rate_time_max)
      .Field("rate_min", &ClassGameInfo::rate_min);
}
ENG_DEFINE_RECORD(ClassGameInfo)

void ClassInfo::Reflect(eng::TypeBuilder<ClassInfo>& t) {
  // A record with one field still needs both the Reflect body and the macro line below; further
  // fields chain on after this call.
  t.Field("create_solder_price", &ClassInfo::create_solder_price);
}
ENG_DEFINE_RECORD(ClassInfo)

void ClassSaveInfo::Reflect(eng::TypeBuilder<ClassSaveInfo>& t) {
  // The save_ and load_ groups mirror each other over the same five endings: characters, units,
  // skills, armor and body. The kills_ and deaths_ groups do the same over six: bow, sword, axe,
  // spear, mace and crossbow. A new ending therefore means two new fields. The plain kills and
  // deaths are fields of their own and not sums: setting kills_bow to 3 and kills_sword to 2 does
  // not make kills 5 here.
  t.Field("save_characters", &ClassSaveInfo::save_characters)
      .Field("save_units", &ClassSaveInfo::save_units)
      .Field("save_skills", &ClassSaveInfo::save_skills)
      .Field("save_armor", &ClassSaveInfo::save_armor)
      .Field("save_body", &ClassSaveInfo::save_body)
      .Field("load_characters", &ClassSaveInfo::load_characters)
      .Field("load_units", &ClassSaveInfo::load_units)
      .Field("load_skills", &ClassSaveInfo::load_skills)
      .Field("load_armor", &ClassSaveInfo::load_armor)
      .Field("load_body", &ClassSaveInfo::load_body)
      .Field("mail_trainers", &ClassSaveInfo::mail_trainers)
      .Field("advisor", &ClassSaveInfo::advisor)
      .Field("trainers", &ClassSaveInfo::trainers)
      .Field("avatar", &ClassSaveInfo::avatar)
      .Field("player_nation", &ClassSaveInfo::player_nation)
      .Field("player_history", &ClassSaveInfo::player_history)
      .Field("task_info", &ClassSaveInfo::task_info)
      .Field("task_type", &ClassSaveInfo::task_type)
      .Field("task_castle", &ClassSaveInfo::task_castle)
      .Field("task_time", &ClassSaveInfo::task_time)
      .Field("task_num", &ClassSaveInfo::task_num)
      .Field("camp_book", &ClassSaveInfo::camp_book)
      .Field("camp_forging", &ClassSaveInfo::camp_forging)
      .Field("camp_forge_object", &ClassSaveInfo::camp_forge_object)
      .Field("trade_factor", &ClassSaveInfo::trade_factor)
      .Field("kills", &ClassSaveInfo::kills)
      .Field("deaths", &ClassSaveInfo::deaths)
      .Field("kills_bow", &ClassSaveInfo::kills_bow)
      .Field("kills_sword", &ClassSaveInfo::kills_sword)
      .Field("kills_axe", &ClassSaveInfo::kills_axe)
      .Field("kills_spear", &ClassSaveInfo::kills_spear)
      .Field("kills_mace", &ClassSaveInfo::kills_mace)
      .Field("kills_crossbow", &ClassSaveInfo::kills_crossbow)
      .Field("deaths_bow", &ClassSaveInfo::deaths_bow)
      .Field("deaths_sword", &ClassSaveInfo::deaths_sword)
      .Field("deaths_axe", &ClassSaveInfo::deaths_axe)
      .Field("deaths_spear", &ClassSaveInfo::deaths_spear)
      .Field("deaths_mace", &ClassSaveInfo::deaths_mace)
      .Field("deaths_crossbow", &ClassSaveInfo::deaths_crossbow);
}
ENG_DEFINE_RECORD(ClassSaveInfo)

void ClassPrifileInfo::Reflect(eng::TypeBuilder<ClassPrifileInfo>& t) {
  // The five ban fields are declared separately with no link between them, so code that changes
  // ban has to bring ban_forever, ban_min, ban_time and ban_count into line itself.
  t.Field("name", &ClassPrifileInfo::name)
      .Field("id", &ClassPrifileInfo::id)
      .Field("ban", &ClassPrifileInfo::ban)
      .Field("ban_forever", &ClassPrifileInfo::ban_forever)
      .Field("ban_min", &ClassPrifileInfo::ban_min)
      .Field("ban_time", &ClassPrifileInfo::ban_time)
      .Field("ban_count", &ClassPrifileInfo::ban_count)
      .Field("avatar", &ClassPrifileInfo::avatar)
      .Field("connection_id", &ClassPrifileInfo::connection_id);
}
ENG_DEFINE_RECORD(ClassPrifileInfo)

void ClassAvatar::Reflect(eng::TypeBuilder<ClassAvatar>& t) {
  t.Field("sprite", &ClassAvatar::sprite).Field("texture", &ClassAvatar::texture).Field("pack", &ClassAvatar::pack);
}
ENG_DEFINE_RECORD(ClassAvatar)

void ClassGlobalSector::Reflect(eng::TypeBuilder<ClassGlobalSector>& t) {
  // The leading underscore is part of the declared name, so position without it would not match.
  // ClassPathPoint and ClassTarget follow the same spelling, while target_position in
  // ClassClanSquad and sector_position in ClassMap have no leading underscore.
  t.Field("draw", &ClassGlobalSector::draw)
      .Field("activate", &ClassGlobalSector::activate)
      .Field("_position", &ClassGlobalSector::_position);
}
ENG_DEFINE_RECORD(ClassGlobalSector)

void ClassGlobalBuild::Reflect(eng::TypeBuilder<ClassGlobalBuild>& t) {
  t.Field("siege", &ClassGlobalBuild::siege).Field("interior", &ClassGlobalBuild::interior);
}
ENG_DEFINE_RECORD(ClassGlobalBuild)

void ClassBuildSiege::Reflect(eng::TypeBuilder<ClassBuildSiege>& t) {
  t.Field("clan", &ClassBuildSiege::clan)
      .Field("unit", &ClassBuildSiege::unit)
      .Field("process", &ClassBuildSiege::process)
      .Field("speed", &ClassBuildSiege::speed);
}
ENG_DEFINE_RECORD(ClassBuildSiege)

void ClassCastleType::Reflect(eng::TypeBuilder<ClassCastleType>& t) {
  // tex_roof and roof are two different fields; the prefix must be kept in both halves of the
  // pair.
  t.Field("tex_body", &ClassCastleType::tex_body)
      .Field("tex_roof", &ClassCastleType::tex_roof)
      .Field("roof", &ClassCastleType::roof);
}
ENG_DEFINE_RECORD(ClassCastleType)

void ClassPathPoint::Reflect(eng::TypeBuilder<ClassPathPoint>& t) {
  // Both index and near_point are bound like any other field, and no check is made here that
  // points are numbered without gaps or repeats.
  t.Field("index", &ClassPathPoint::index)
      .Field("_position", &ClassPathPoint::_position)
      .Field("_rotation", &ClassPathPoint::_rotation)
      .Field("radius", &ClassPathPoint::radius)
      .Field("tunnel", &ClassPathPoint::tunnel)
      .Field("normal", &ClassPathPoint::normal)
      .Field("stop", &ClassPathPoint::stop)
      .Field("create", &ClassPathPoint::create)
      .Field("man", &ClassPathPoint::man)
      .Field("near_point", &ClassPathPoint::near_point)
      .Field("target", &ClassPathPoint::target);
}
ENG_DEFINE_RECORD(ClassPathPoint)

void ClassTarget::Reflect(eng::TypeBuilder<ClassTarget>& t) {
  t.Field("index", &ClassTarget::index).Field("_position", &ClassTarget::_position).Field("size", &ClassTarget::size);
}
ENG_DEFINE_RECORD(ClassTarget)

void ClassTime::Reflect(eng::TypeBuilder<ClassTime>& t) {
  // day and day1 are separate members, and mounth is the exact declared name. No ranges are
  // attached, so a minute of 75 is stored as 75 and does not carry over into hour.
  t.Field("minute", &ClassTime::minute)
      .Field("hour", &ClassTime::hour)
      .Field("day", &ClassTime::day)
      .Field("day1", &ClassTime::day1)
      .Field("mounth", &ClassTime::mounth)
      .Field("year", &ClassTime::year);
}
ENG_DEFINE_RECORD(ClassTime)

void ClassWar::Reflect(eng::TypeBuilder<ClassWar>& t) {
  // reason and reason_text are independent fields, so whoever changes one decides whether the
  // other changes with it.
  t.Field("clan_0", &ClassWar::clan_0)
      .Field("clan_1", &ClassWar::clan_1)
      .Field("reason", &ClassWar::reason)
      .Field("reason_text", &ClassWar::reason_text);
}
ENG_DEFINE_RECORD(ClassWar)

void ClassRespect::Reflect(eng::TypeBuilder<ClassRespect>& t) {
  // ClassClanRespect has fields with these same two names plus clan1, clan2 and state; the records
  // are described apart.
  t.Field("name", &ClassRespect::name).Field("respect", &ClassRespect::respect);
}
ENG_DEFINE_RECORD(ClassRespect)

void ClassMail::Reflect(eng::TypeBuilder<ClassMail>& t) { t.Field("clan", &ClassMail::clan); }
ENG_DEFINE_RECORD(ClassMail)

void ClassLog::Reflect(eng::TypeBuilder<ClassLog>& t) {
  t.Field("text", &ClassLog::text).Field("type", &ClassLog::type).Field("color", &ClassLog::color);
}
ENG_DEFINE_RECORD(ClassLog)

void ClassFlag::Reflect(eng::TypeBuilder<ClassFlag>& t) {
  // The declared name is buyed, matching the member, and any text that addresses this field has to
  // use it.
  t.Field("price", &ClassFlag::price)
      .Field("fight_spirit", &ClassFlag::fight_spirit)
      .Field("res_image", &ClassFlag::res_image)
      .Field("buyed", &ClassFlag::buyed);
}
ENG_DEFINE_RECORD(ClassFlag)
