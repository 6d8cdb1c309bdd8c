#pragma once
// The battle module: the tables the soldier reads from the battle manager on the scene
// object "Game" (attack kinds, locomotion grids, hit-sound materials and sound pools, carried
// objects, soldier tuning) and the templates it names (the soldier, the melee weapon trigger,
// the burning and oil effects, the carried flags and bomb). Battle scenes take the manager's
// component from here, so the tables and the templates cannot drift apart.
#include <string>

#include "assets.h"

namespace assets::battle {

inline const std::string kFolder = "battle/";
inline const std::string kSoldier = "battle/soldier";
inline const std::string kSquad = "battle/squad";  // the squad object the squad factory copies
inline const std::string kWeaponController = "battle/weapon_controller";
inline const std::string kFireMan = "battle/fire_man";
inline const std::string kSmolaMan = "battle/smola_man";
inline const std::string kCarry = "battle/carry/";  // flag_0, flag_1, bomb, lute
// The melodies a musician is asked for, in the order the conversation lists them; the
// clips are audio/melody/<name>.
inline const std::string kMelodies[5] = {"0_green_meadows", "1_duel", "2_city_walk", "3_adventure_traveler",
                                         "4_serenity"};
inline constexpr int kCarryLute = 5;  // its number in the carried-object table
inline const std::string kHorse = "battle/horse";
inline const std::string kLayoutWindow = "battle/windows/button_opt";  // the HUD's control layout window

// Material numbers of the contact sounds (docs/content.md, generated media).
constexpr int kWeaponMaterials = 6;   // EnumWeaponMaterialType: blade, axe, mace, wood, hand, arrow
constexpr int kSecondMaterials = 4;   // EnumWeaponMaterial: blade, metal, wood, hand
constexpr int kBodyMaterials = 3;     // flesh, armour, horse
constexpr int kSceneryMaterials = 4;  // ground, stone, wood, metal
constexpr int kHorseMaterial = 2;     // the horse row of the body materials
constexpr int kHorseLayer = 15;       // no team's bodies; SetTeam moves the body collider

// The sc_game component of a battle scene's "Game" object.
Json GameComponent();
// The battle manager's interface sounds (results, money, spoken announcements) play on one
// flat source on "Game" itself, silent until played; `game` carries GameComponent first.
void AddInterfaceSound(Obj& game);

// A reference to the object of that id in the same template, or to its component of that type.
Json RefTo(const std::string& id, const std::string& component = "");
// A 3D sound source at the point, silent until played (battle_templates.cpp).
Obj SoundSource(const std::string& name, const eng::Vector3& pos, float min_distance, float max_distance);

// Its tables (battle_kicks.cpp): kick_type by weapon kind, defence_direction by the
// controller's stroke, anim_legasy by the kick types' type_anim.
Json KickTypes();
Json DefenceDirections();
Json LocomotionGrids();

// The bone player's clip and mask objects, a child of the scene's "Game" (battle_anim.cpp),
// and the manager's clip tables naming them (animation_man_clip, custom_anim_*). The masks'
// object is named kBoneMasks: body templates find it by that name.
inline const std::string kBoneMasks = "bone_masks";
Obj BoneAnimationObject();
// The scene's mesh-fracture effect that broken shields fly apart by, a child of "Game".
Obj ShatterObject();
void AddBoneAnimationTables(Json& game_fields);

// Shots (battle_projectiles.cpp): the projectile templates by EnumProjectile, the kick layers
// and the "Projectiles" object under "Game" that flying projectiles are kept under.
constexpr int kProjectileKinds = 8;
std::string ProjectileTemplate(int kind);
void AddProjectiles(Obj& game);

// The templates and their materials under battle/.
bool WriteTemplates(const Context& c);

// The horse (battle_horses.cpp): the manager's horse template and animal tables, and the
// template itself.
void HorseFields(Json& game);
bool WriteHorse(const Context& c);

// The control layout window template (battle_layout_window.cpp).
bool WriteLayoutWindow(const Context& c);

// The options window (wn_options): the battle's, the menu's window 4 and the campaign's.
Obj OptionsWindow();

}  // namespace assets::battle
