// Type descriptions of the records in battle.h, compiled once here.
#include "data/records/battle.h"
#include "engine/core/fields.h"

// Describes the battle records to the type builder: modes and maps, scene settings, teams,
// campaign hand-over, weapons and cameras. Each Reflect pairs text names with pointers to members,
// whose types show whether a field is a number, enum, list, shared record or scene reference. The
// fields follow the order of the members declared in battle.h, and the ENG_DEFINE_RECORD line
// after each Reflect names the same class. No instance is read, so default values stay in the
// header. A member added there needs its own Field call here, and the compiler does not report a
// missing one.
void ClassGameMod::Reflect(eng::TypeBuilder<ClassGameMod>& t) {
  t.Field("mod", &ClassGameMod::mod)
      .Field("index", &ClassGameMod::index)
      .Field("res_image", &ClassGameMod::res_image)
      .Field("hide", &ClassGameMod::hide)
      .Field("NEW", &ClassGameMod::NEW)
      .Field("horses", &ClassGameMod::horses)
      .Field("catapults", &ClassGameMod::catapults)
      .Field("voted", &ClassGameMod::voted)
      .Field("in_develop", &ClassGameMod::in_develop)
      .Field("countries", &ClassGameMod::countries)
      .Field("teams", &ClassGameMod::teams)
      .Field("vote_count", &ClassGameMod::vote_count);
}
ENG_DEFINE_RECORD(ClassGameMod)

void ClassGameMap::Reflect(eng::TypeBuilder<ClassGameMap>& t) {
  // Here mod is a list of EnumGameMod values. In ClassGameMod it is a single value and in
  // ClassGameSetting a list of ClassGameModSetting records, so the shared name does not mean a
  // shared type.
  t.Field("name", &ClassGameMap::name)
      .Field("name_level", &ClassGameMap::name_level)
      .Field("index", &ClassGameMap::index)
      .Field("loading_index", &ClassGameMap::loading_index)
      .Field("res_image", &ClassGameMap::res_image)
      .Field("hide", &ClassGameMap::hide)
      .Field("HD", &ClassGameMap::HD)
      .Field("NEW", &ClassGameMap::NEW)
      .Field("horses", &ClassGameMap::horses)
      .Field("catapults", &ClassGameMap::catapults)
      .Field("voted", &ClassGameMap::voted)
      .Field("in_develop", &ClassGameMap::in_develop)
      .Field("countries", &ClassGameMap::countries)
      .Field("mod", &ClassGameMap::mod)
      .Field("teams", &ClassGameMap::teams)
      .Field("vote_count", &ClassGameMap::vote_count);
}
ENG_DEFINE_RECORD(ClassGameMap)

void ClassGameModTeamInfo::Reflect(eng::TypeBuilder<ClassGameModTeamInfo>& t) {
  // An int index, whereas color is an eng::Color in ClassTeamColor and a shared ClassTeamColor in
  // ClassTeam.
  t.Field("color", &ClassGameModTeamInfo::color);
}
ENG_DEFINE_RECORD(ClassGameModTeamInfo)

void ClassGameModInfo::Reflect(eng::TypeBuilder<ClassGameModInfo>& t) {
  // Scores, timers and money amounts are plain ints that start at 0, and the record does not state
  // a unit for the timers. Entries of team are shared pointers, so the list can hold a null.
  t.Field("game_mod", &ClassGameModInfo::game_mod)
      .Field("start_window", &ClassGameModInfo::start_window)
      .Field("team", &ClassGameModInfo::team)
      .Field("start_team", &ClassGameModInfo::start_team)
      .Field("score", &ClassGameModInfo::score)
      .Field("game_timer", &ClassGameModInfo::game_timer)
      .Field("spawn_timer", &ClassGameModInfo::spawn_timer)
      .Field("buy_timer", &ClassGameModInfo::buy_timer)
      .Field("start_money", &ClassGameModInfo::start_money)
      .Field("winner_money", &ClassGameModInfo::winner_money)
      .Field("loser_money", &ClassGameModInfo::loser_money)
      .Field("max_money", &ClassGameModInfo::max_money)
      .Field("money_for_kill", &ClassGameModInfo::money_for_kill)
      .Field("experience_max", &ClassGameModInfo::experience_max);
}
ENG_DEFINE_RECORD(ClassGameModInfo)

void ClassGameModSetting::Reflect(eng::TypeBuilder<ClassGameModSetting>& t) {
  // The two lists differ in kind: deactivate_object refers to transforms already in the scene,
  // while create_object holds strings, since those objects do not exist yet. A new entry has
  // game_mod at Battle (0), so an unset mode looks the same as a chosen Battle.
  t.Field("game_mod", &ClassGameModSetting::game_mod)
      .Field("deactivate_object", &ClassGameModSetting::deactivate_object)
      .Field("create_object", &ClassGameModSetting::create_object);
}
ENG_DEFINE_RECORD(ClassGameModSetting)

void ClassSpawnArea::Reflect(eng::TypeBuilder<ClassSpawnArea>& t) {
  // The flags catapults, defence and attack are independent bools, so the type allows both sides
  // or neither to be set.
  t.Field("catapults", &ClassSpawnArea::catapults)
      .Field("defence", &ClassSpawnArea::defence)
      .Field("attack", &ClassSpawnArea::attack)
      .Field("flag_point", &ClassSpawnArea::flag_point)
      .Field("flag_base", &ClassSpawnArea::flag_base)
      .Field("area", &ClassSpawnArea::area);
}
ENG_DEFINE_RECORD(ClassSpawnArea)

void ClassArea::Reflect(eng::TypeBuilder<ClassArea>& t) { t.Field("area", &ClassArea::area); }
// The declared element type is the base eng::Behaviour, so the description cannot show that an
// sc_area is expected.
ENG_DEFINE_RECORD(ClassArea)

void ClassGSRam::Reflect(eng::TypeBuilder<ClassGSRam>& t) {
  // This ram is the reference to the engine itself; the ram of ClassGameSetting is a shared
  // pointer to this whole record.
  t.Field("activate", &ClassGSRam::activate).Field("ram", &ClassGSRam::ram).Field("point", &ClassGSRam::point);
}
ENG_DEFINE_RECORD(ClassGSRam)

void ClassGSSiegeDefence::Reflect(eng::TypeBuilder<ClassGSSiegeDefence>& t) {
  // siege is a scene reference here, but an inventory item in ClassFU.
  t.Field("siege", &ClassGSSiegeDefence::siege)
      .Field("point", &ClassGSSiegeDefence::point)
      .Field("siege_index", &ClassGSSiegeDefence::siege_index);
}
ENG_DEFINE_RECORD(ClassGSSiegeDefence)

void ClassGSSiegeShip::Reflect(eng::TypeBuilder<ClassGSSiegeShip>& t) { t.Field("ship", &ClassGSSiegeShip::ship); }
ENG_DEFINE_RECORD(ClassGSSiegeShip)

void ClassGSSiegeTower::Reflect(eng::TypeBuilder<ClassGSSiegeTower>& t) {
  t.Field("tower", &ClassGSSiegeTower::tower)
      .Field("stop_ob", &ClassGSSiegeTower::stop_ob)
      .Field("platform_angle", &ClassGSSiegeTower::platform_angle)
      .Field("point", &ClassGSSiegeTower::point);
}
ENG_DEFINE_RECORD(ClassGSSiegeTower)

void ClassGameSetting::Reflect(eng::TypeBuilder<ClassGameSetting>& t) {
  // Towers, defences and ships are lists that may be empty, while ram is a single shared pointer
  // that is null until set, so absence has to be tested differently. The defaults that are not
  // false, zero or empty are free_camera (true) and spawn_height (2.5).
  t.Field("catapults", &ClassGameSetting::catapults)
      .Field("horses", &ClassGameSetting::horses)
      .Field("static_spawn", &ClassGameSetting::static_spawn)
      .Field("update_game_settings", &ClassGameSetting::update_game_settings)
      .Field("free_camera", &ClassGameSetting::free_camera)
      .Field("spawn_height", &ClassGameSetting::spawn_height)
      .Field("spawn_area", &ClassGameSetting::spawn_area)
      .Field("mod", &ClassGameSetting::mod)
      .Field("siege_towers", &ClassGameSetting::siege_towers)
      .Field("siege_defence", &ClassGameSetting::siege_defence)
      .Field("ship", &ClassGameSetting::ship)
      .Field("ram", &ClassGameSetting::ram)
      .Field("gate", &ClassGameSetting::gate)
      .Field("deactivate_area", &ClassGameSetting::deactivate_area)
      .Field("squad_stop_point", &ClassGameSetting::squad_stop_point)
      .Field("catapult_stop_point", &ClassGameSetting::catapult_stop_point)
      .Field("projectiles", &ClassGameSetting::projectiles)
      .Field("bomb", &ClassGameSetting::bomb)
      .Field("bomb_base_point", &ClassGameSetting::bomb_base_point)
      .Field("bomb_target_point", &ClassGameSetting::bomb_target_point);
}
ENG_DEFINE_RECORD(ClassGameSetting)

void ClassGameSettings::Reflect(eng::TypeBuilder<ClassGameSettings>& t) {
  // One letter apart from ClassGameSetting, which holds per-scene data. speed_factor is looked up
  // by EnumSpeed, so its order matters and it needs both entries: with the defaults, run gives 3.5
  // * 1.0 = 3.5 and walk gives 3.5 * 0.5 = 1.75.
  t.Field("animator_base_layer", &ClassGameSettings::animator_base_layer)
      .Field("animator_kick_layer", &ClassGameSettings::animator_kick_layer)
      .Field("restore_stamina", &ClassGameSettings::restore_stamina)
      .Field("breath_stamina", &ClassGameSettings::breath_stamina)
      .Field("speed_man", &ClassGameSettings::speed_man)
      .Field("speed_factor", &ClassGameSettings::speed_factor);
}
ENG_DEFINE_RECORD(ClassGameSettings)

void ClassGameObjects::Reflect(eng::TypeBuilder<ClassGameObjects>& t) {
  // These are resource templates; the flag_base of ClassSpawnArea is a transform in the scene.
  t.Field("flag", &ClassGameObjects::flag)
      .Field("flag_base", &ClassGameObjects::flag_base)
      .Field("bomb", &ClassGameObjects::bomb);
}
ENG_DEFINE_RECORD(ClassGameObjects)

void ClassFOLodMan::Reflect(eng::TypeBuilder<ClassFOLodMan>& t) { t.Field("audio", &ClassFOLodMan::audio); }
// Starts false, so a level has no contact or voice sounds until this is set.
ENG_DEFINE_RECORD(ClassFOLodMan)

void ClassFightOpt::Reflect(eng::TypeBuilder<ClassFightOpt>& t) {
  // lod is a list of ints and lod_man a list of records. Nothing in the type keeps their lengths
  // equal, so an index valid for one may be out of range for the other.
  t.Field("visible_weapon", &ClassFightOpt::visible_weapon)
      .Field("visible_weapon_player", &ClassFightOpt::visible_weapon_player)
      .Field("visible_quiver", &ClassFightOpt::visible_quiver)
      .Field("visible_quiver_player", &ClassFightOpt::visible_quiver_player)
      .Field("skip_frame_factor", &ClassFightOpt::skip_frame_factor)
      .Field("lod", &ClassFightOpt::lod)
      .Field("lod_man", &ClassFightOpt::lod_man);
}
ENG_DEFINE_RECORD(ClassFightOpt)

void ClassQuality::Reflect(eng::TypeBuilder<ClassQuality>& t) {
  // rain_snow is an int like water_quality, although the weather fields fog and storm are bools.
  t.Field("name_index", &ClassQuality::name_index)
      .Field("name", &ClassQuality::name)
      .Field("quality", &ClassQuality::quality)
      .Field("camera_distance", &ClassQuality::camera_distance)
      .Field("water_quality", &ClassQuality::water_quality)
      .Field("rain_snow", &ClassQuality::rain_snow)
      .Field("post_process", &ClassQuality::post_process)
      .Field("shadows", &ClassQuality::shadows)
      .Field("fog", &ClassQuality::fog)
      .Field("storm", &ClassQuality::storm)
      .Field("trees", &ClassQuality::trees);
}
ENG_DEFINE_RECORD(ClassQuality)

void ClassTeamColor::Reflect(eng::TypeBuilder<ClassTeamColor>& t) {
  // Both materials are stored as paths, so the record can be described and filled without a loaded
  // material.
  t.Field("color", &ClassTeamColor::color)
      .Field("mat_team_point", &ClassTeamColor::mat_team_point)
      .Field("mat_select_point", &ClassTeamColor::mat_select_point);
}
ENG_DEFINE_RECORD(ClassTeamColor)

void ClassTeam::Reflect(eng::TypeBuilder<ClassTeam>& t) {
  // color is a shared pointer: it is null until set, and teams that hold the same ClassTeamColor
  // all see a change made through one of them.
  t.Field("team_name", &ClassTeam::team_name)
      .Field("clan", &ClassTeam::clan)
      .Field("score", &ClassTeam::score)
      .Field("controll_points", &ClassTeam::controll_points)
      .Field("leave_count", &ClassTeam::leave_count)
      .Field("spawn_area_index", &ClassTeam::spawn_area_index)
      .Field("color", &ClassTeam::color)
      .Field("man", &ClassTeam::man)
      .Field("player_info", &ClassTeam::player_info)
      .Field("script_flag", &ClassTeam::script_flag);
}
ENG_DEFINE_RECORD(ClassTeam)

void ClassTeamControll::Reflect(eng::TypeBuilder<ClassTeamControll>& t) {
  t.Field("horse", &ClassTeamControll::horse).Field("catapult", &ClassTeamControll::catapult);
}
ENG_DEFINE_RECORD(ClassTeamControll)

void ClassModTeamInfo::Reflect(eng::TypeBuilder<ClassModTeamInfo>& t) { t.Field("name", &ClassModTeamInfo::name); }
// An int here, while name is a string in records such as ClassGameMap and ClassCameraType.
ENG_DEFINE_RECORD(ClassModTeamInfo)

void ClassTeamInfo::Reflect(eng::TypeBuilder<ClassTeamInfo>& t) {
  // The clips are separate shared pointers, so any of them may be null while the others are set.
  t.Field("all_mod", &ClassTeamInfo::all_mod)
      .Field("flag_taken", &ClassTeamInfo::flag_taken)
      .Field("flag_droped", &ClassTeamInfo::flag_droped)
      .Field("flag_returned", &ClassTeamInfo::flag_returned)
      .Field("flag_scored", &ClassTeamInfo::flag_scored);
}
ENG_DEFINE_RECORD(ClassTeamInfo)

void ClassPlayerInfo::Reflect(eng::TypeBuilder<ClassPlayerInfo>& t) { t.Field("health", &ClassPlayerInfo::health); }
ENG_DEFINE_RECORD(ClassPlayerInfo)

void ClassVotePlayer::Reflect(eng::TypeBuilder<ClassVotePlayer>& t) {
  // A new record has vote false and type none, which is the state without a running vote. type
  // tells a kick (1) from a ban (2).
  t.Field("vote", &ClassVotePlayer::vote)
      .Field("timer", &ClassVotePlayer::timer)
      .Field("vote_count", &ClassVotePlayer::vote_count)
      .Field("player_info", &ClassVotePlayer::player_info)
      .Field("type", &ClassVotePlayer::type);
}
ENG_DEFINE_RECORD(ClassVotePlayer)

void ClassBanListPlayer::Reflect(eng::TypeBuilder<ClassBanListPlayer>& t) {
  // index is a string here, unlike the int index of ClassGameMod, ClassGameMap and ClassWeapon;
  // num is the numeric field.
  t.Field("num", &ClassBanListPlayer::num)
      .Field("index", &ClassBanListPlayer::index)
      .Field("name", &ClassBanListPlayer::name);
}
ENG_DEFINE_RECORD(ClassBanListPlayer)

void ClassFU::Reflect(eng::TypeBuilder<ClassFU>& t) {
  // unit, global_type_unit and global_unit point to three different record types and are shared,
  // not copied, so a change made through them reaches the other holders. team starts at 0, which
  // is also a real side, so an unset team cannot be told from side 0.
  t.Field("unit", &ClassFU::unit)
      .Field("global_type_unit", &ClassFU::global_type_unit)
      .Field("global_unit", &ClassFU::global_unit)
      .Field("siege", &ClassFU::siege)
      .Field("player", &ClassFU::player)
      .Field("player_unit", &ClassFU::player_unit)
      .Field("catapult", &ClassFU::catapult)
      .Field("support", &ClassFU::support)
      .Field("team", &ClassFU::team)
      .Field("flag", &ClassFU::flag)
      .Field("point", &ClassFU::point);
}
ENG_DEFINE_RECORD(ClassFU)

void ClassFUALL::Reflect(eng::TypeBuilder<ClassFUALL>& t) { t.Field("FU", &ClassFUALL::FU); }
// Entries are shared pointers, so removing one from the reserve does not destroy the soldier's
// record while another holder keeps it.
ENG_DEFINE_RECORD(ClassFUALL)

void ClassFS::Reflect(eng::TypeBuilder<ClassFS>& t) {
  // The counters are independent ints; the record itself does not keep count at or below
  // count_max.
  t.Field("count", &ClassFS::count)
      .Field("count_max", &ClassFS::count_max)
      .Field("scr_count", &ClassFS::scr_count)
      .Field("squad_width", &ClassFS::squad_width)
      .Field("squad_height", &ClassFS::squad_height)
      .Field("pos", &ClassFS::pos)
      .Field("create", &ClassFS::create);
}
ENG_DEFINE_RECORD(ClassFS)

void ClassFightTeam::Reflect(eng::TypeBuilder<ClassFightTeam>& t) {
  // The three lists have the same type, so a pointer placed under the wrong name would compile.
  // fire_stone is only a number, with no items behind it.
  t.Field("siege_ram", &ClassFightTeam::siege_ram)
      .Field("siege_ram2", &ClassFightTeam::siege_ram2)
      .Field("siege_tower", &ClassFightTeam::siege_tower)
      .Field("fire_stone", &ClassFightTeam::fire_stone);
}
ENG_DEFINE_RECORD(ClassFightTeam)

void ClassAutoFightUnit::Reflect(eng::TypeBuilder<ClassAutoFightUnit>& t) {
  // All four lists share one type and only the suffix tells the side, so check name against
  // pointer when editing: a swap would credit one side's losses to the other without a compile
  // error.
  t.Field("unit_0", &ClassAutoFightUnit::unit_0)
      .Field("unit_1", &ClassAutoFightUnit::unit_1)
      .Field("wounded_unit_0", &ClassAutoFightUnit::wounded_unit_0)
      .Field("wounded_unit_1", &ClassAutoFightUnit::wounded_unit_1);
}
ENG_DEFINE_RECORD(ClassAutoFightUnit)

void ClassFIInfo::Reflect(eng::TypeBuilder<ClassFIInfo>& t) {
  t.Field("fame", &ClassFIInfo::fame)
      .Field("respect", &ClassFIInfo::respect)
      .Field("throne", &ClassFIInfo::throne)
      .Field("spirit", &ClassFIInfo::spirit)
      .Field("stamina", &ClassFIInfo::stamina)
      .Field("player_count", &ClassFIInfo::player_count)
      .Field("friend_count", &ClassFIInfo::friend_count);
}
ENG_DEFINE_RECORD(ClassFIInfo)

void ClassFIMessage::Reflect(eng::TypeBuilder<ClassFIMessage>& t) {
  // text is an int, so the record carries a number in place of the message wording.
  t.Field("text", &ClassFIMessage::text).Field("color", &ClassFIMessage::color);
}
ENG_DEFINE_RECORD(ClassFIMessage)

void ClassFIHeroInfo::Reflect(eng::TypeBuilder<ClassFIHeroInfo>& t) {
  // pay and pay_price are separate, so a price can be present while pay is false.
  t.Field("know", &ClassFIHeroInfo::know)
      .Field("pay", &ClassFIHeroInfo::pay)
      .Field("pay_price", &ClassFIHeroInfo::pay_price)
      .Field("build", &ClassFIHeroInfo::build)
      .Field("build_near", &ClassFIHeroInfo::build_near)
      .Field("clan", &ClassFIHeroInfo::clan);
}
ENG_DEFINE_RECORD(ClassFIHeroInfo)

void ClassFIBuildInfo::Reflect(eng::TypeBuilder<ClassFIBuildInfo>& t) {
  // ClassFIHeroInfo has no hero number of its own, so which hero an entry of heroes_info belongs
  // to has to come from outside it, such as its place in the list. Reordering that list is
  // therefore not harmless.
  t.Field("build_index", &ClassFIBuildInfo::build_index)
      .Field("bookseller", &ClassFIBuildInfo::bookseller)
      .Field("traveler", &ClassFIBuildInfo::traveler)
      .Field("books", &ClassFIBuildInfo::books)
      .Field("heroes", &ClassFIBuildInfo::heroes)
      .Field("heroes_info", &ClassFIBuildInfo::heroes_info);
}
ENG_DEFINE_RECORD(ClassFIBuildInfo)

void ClassArenaRound::Reflect(eng::TypeBuilder<ClassArenaRound>& t) {
  t.Field("max_unit", &ClassArenaRound::max_unit)
      .Field("win_kill", &ClassArenaRound::win_kill)
      .Field("winner", &ClassArenaRound::winner);
}
ENG_DEFINE_RECORD(ClassArenaRound)

void ClassArenaType::Reflect(eng::TypeBuilder<ClassArenaType>& t) {
  // man_0 and man_1 are lists of ints, not of soldier references, and both have the same type.
  t.Field("round", &ClassArenaType::round)
      .Field("player", &ClassArenaType::player)
      .Field("man_0", &ClassArenaType::man_0)
      .Field("man_1", &ClassArenaType::man_1);
}
ENG_DEFINE_RECORD(ClassArenaType)

void ClassSquadMenu::Reflect(eng::TypeBuilder<ClassSquadMenu>& t) {
  // command is a plain int starting at 1, while ClassSquadCommand stores an EnumSquadCommand
  // starting at none (0). squad starts at 2, so a new entry is not all zeros.
  t.Field("activate", &ClassSquadMenu::activate)
      .Field("squad", &ClassSquadMenu::squad)
      .Field("command", &ClassSquadMenu::command);
}
ENG_DEFINE_RECORD(ClassSquadMenu)

void ClassSquadCommand::Reflect(eng::TypeBuilder<ClassSquadCommand>& t) {
  // target here is a transform reference, not the EnumSquadCommand value of the same name. The
  // type does not tie the two fields together, so a command can be set with no target.
  t.Field("target", &ClassSquadCommand::target).Field("command", &ClassSquadCommand::command);
}
ENG_DEFINE_RECORD(ClassSquadCommand)

void ClassKickDirection::Reflect(eng::TypeBuilder<ClassKickDirection>& t) {
  // The four time fields are all floats but mix units, which the description does not show. By
  // default the start and end fractions, 0.4 and 0.6, leave a window of 0.2 of the strike, while
  // middle (0.5) and full (2.5) are seconds.
  t.Field("name", &ClassKickDirection::name)
      .Field("animation", &ClassKickDirection::animation)
      .Field("damage", &ClassKickDirection::damage)
      .Field("time_kick_start", &ClassKickDirection::time_kick_start)
      .Field("time_kick_end", &ClassKickDirection::time_kick_end)
      .Field("time_kick_middle", &ClassKickDirection::time_kick_middle)
      .Field("time_kick_full", &ClassKickDirection::time_kick_full)
      .Field("animation_legasy", &ClassKickDirection::animation_legasy)
      .Field("direction", &ClassKickDirection::direction)
      .Field("hit_direction", &ClassKickDirection::hit_direction);
}
ENG_DEFINE_RECORD(ClassKickDirection)

void ClassKickType::Reflect(eng::TypeBuilder<ClassKickType>& t) {
  // local_type and weapon_point number their values differently: 5 is spear in the first and bow
  // in the second, so never cast one to the other. The three bone fields start at pelvis, a real
  // bone, so that value does not prove a bone was left unset. attack_direction holds ints and
  // direction holds the ClassKickDirection records, whose own direction is a vector. sound_select
  // stores bare clip paths, while sound_shot stores ClassAudio records, which also have a volume.
  t.Field("name", &ClassKickType::name)
      .Field("type", &ClassKickType::type)
      .Field("local_type", &ClassKickType::local_type)
      .Field("bone", &ClassKickType::bone)
      .Field("bone_object", &ClassKickType::bone_object)
      .Field("bone_quiver", &ClassKickType::bone_quiver)
      .Field("weapon_point", &ClassKickType::weapon_point)
      .Field("base_skill", &ClassKickType::base_skill)
      .Field("skill", &ClassKickType::skill)
      .Field("type_anim", &ClassKickType::type_anim)
      .Field("select_anim", &ClassKickType::select_anim)
      .Field("distance", &ClassKickType::distance)
      .Field("shield", &ClassKickType::shield)
      .Field("defence", &ClassKickType::defence)
      .Field("IK", &ClassKickType::IK)
      .Field("attack_direction", &ClassKickType::attack_direction)
      .Field("direction", &ClassKickType::direction)
      .Field("sound_select", &ClassKickType::sound_select)
      .Field("sound_shot", &ClassKickType::sound_shot);
}
ENG_DEFINE_RECORD(ClassKickType)

void ClassWeapon::Reflect(eng::TypeBuilder<ClassWeapon>& t) {
  // info and kick_type are shared records, so editing the kick type through one weapon changes it
  // for each weapon that points to it. The object, hide and projectile references are all
  // transforms, so a mix-up among them compiles.
  t.Field("index", &ClassWeapon::index)
      .Field("info", &ClassWeapon::info)
      .Field("kick_type", &ClassWeapon::kick_type)
      .Field("weapon_object", &ClassWeapon::weapon_object)
      .Field("weapon_hide", &ClassWeapon::weapon_hide)
      .Field("projectile", &ClassWeapon::projectile)
      .Field("weapon_projectile", &ClassWeapon::weapon_projectile)
      .Field("weapon_controller", &ClassWeapon::weapon_controller)
      .Field("weapon_collider", &ClassWeapon::weapon_collider)
      .Field("objects", &ClassWeapon::objects);
}
ENG_DEFINE_RECORD(ClassWeapon)

void ClassWeapConHitOb::Reflect(eng::TypeBuilder<ClassWeapConHitOb>& t) {
  // Keeps the collider beside the transform, so two colliders under one transform can be recorded
  // as different hits.
  t.Field("transform", &ClassWeapConHitOb::transform).Field("collider", &ClassWeapConHitOb::collider);
}
ENG_DEFINE_RECORD(ClassWeapConHitOb)

void ClassCameraType::Reflect(eng::TypeBuilder<ClassCameraType>& t) {
  // type and camera_zoom use different enums: free is 3 in EnumCameraType but 11 in EnumCamera.
  // camera_zoom starts at man_0, which is itself a preset, so there is no value for a missing zoom
  // preset. zoom is an angle, so a smaller number than the default 60 brings the view closer.
  t.Field("name", &ClassCameraType::name)
      .Field("type", &ClassCameraType::type)
      .Field("target_type", &ClassCameraType::target_type)
      .Field("camera_zoom", &ClassCameraType::camera_zoom)
      .Field("rotate_root", &ClassCameraType::rotate_root)
      .Field("raycast", &ClassCameraType::raycast)
      .Field("zoom", &ClassCameraType::zoom)
      .Field("distance", &ClassCameraType::distance)
      .Field("height", &ClassCameraType::height)
      .Field("flang", &ClassCameraType::flang)
      .Field("rotate_speed", &ClassCameraType::rotate_speed)
      .Field("look_angle", &ClassCameraType::look_angle);
}
ENG_DEFINE_RECORD(ClassCameraType)
