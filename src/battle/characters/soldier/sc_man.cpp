// The soldier's life outside the frame step: creation and start, the unit's numbers, teams and
// their physics layers, names, the parameters another machine's copy asks for, level of detail,
// visibility and removal.
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/game/field/sc_fight.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/functions.h"
#include "data/records/scene.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace {

constexpr int kPlayerLayer = 17;
constexpr int kBodyLayer = 11;    // + team
constexpr int kWeaponLayer = 13;  // + team

// base + team when that is a physics layer, else -1 (the stream may carry any team).
int TeamLayer(int base, int team) { return team >= -base && team < 32 - base ? base + team : -1; }

using soldier::FindNamed;
using soldier::Skill;
using soldier::Who;

int BaseSkill(const ClassGlobalUnit* unit, EnumBaseSkill s) {
  if (!unit || !unit->skills) return 0;
  const auto& list = unit->skills->base_skill;
  const size_t i = static_cast<size_t>(s);
  return i < list.size() && list[i] ? list[i]->score : 0;
}

int SkillFactor(const sc_info* info, EnumSkill s) {
  if (!info || !info->skill_info) return 1;
  const auto& list = info->skill_info->skill;
  const size_t i = static_cast<size_t>(s);
  return i < list.size() && list[i] ? list[i]->factor : 1;
}

ClassTeam* TeamOf(sc_game* game, int team) {
  if (!game || team < 0 || team >= static_cast<int>(game->team.size())) return nullptr;
  return game->team[static_cast<size_t>(team)].get();
}

// The remote call now running comes from who acts for the soldier: its view's owner, or the
// master client for a view nobody owns. Offline, or without a view, every call is our own.
std::string SenderName() {
  eng::NetworkPlayerPtr sender = eng::Network::Sender();
  return sender ? "actor " + std::to_string(sender->actor_number) : "nobody";
}

eng::Routine HideAfter(eng::Ref<eng::Transform> what, float seconds) {
  co_await eng::WaitForSeconds{seconds};
  if (what) what->gameObject()->SetActive(false);
}

}  // namespace

void sc_man::Awake() {
  rigid_body = GetComponent<eng::Rigidbody>();
  if (optimize_grounded) OptimizeGrounded(true);
}

void sc_man::Start() {
  if (!script_info) script_info = FindNamed<sc_info>("Info");
  if (!script_game) script_game = FindNamed<sc_game>("Game");
  // The enemy search needs the field-battle driver; its free places it hands over itself.
  if (!script_fight) script_fight = FindNamed<sc_fight>("Fight");
  SetUnit(unit);
  SetPosition();
  StartFootMaterial();
  ListHitVolumes();
  Invoke("StartTimers", 0.1f);
  if (script_game) script_game->man.push_back(this);
}

void sc_man::StartTimers() {
  lod_kick_timer = eng::Random::Range(0.0f, 1.0f);
  grounded_ray_timer = eng::Random::Range(0.0f, 1.0f);
  update_timer_01 = eng::Random::Range(0, 59);
  update_timer_05 = eng::Random::Range(0, 59);
  update_timer_5 = eng::Random::Range(0, 59);
  timer_5 = eng::Random::Range(0.0f, 5.0f);
  start_timers = true;
}

void sc_man::SetUnit(std::shared_ptr<ClassGlobalUnit> new_unit) {
  unit = std::move(new_unit);
  if (!unit) return;  // a copy keeps the template's numbers until its parameters arrive
  const ClassGlobalUnit* u = unit.get();
  health_max = std::clamp(Skill(u, EnumSkill::Health), 1, 100) * SkillFactor(script_info, EnumSkill::Health);
  health = u->hero ? u->health : health_max;
  power = BaseSkill(u, EnumBaseSkill::Strength);
  agility = BaseSkill(u, EnumBaseSkill::Agility);
  const int endurance = Skill(u, EnumSkill::Endurance);
  stamina_max = endurance * SkillFactor(script_info, EnumSkill::Endurance) + 100;
  stamina = static_cast<float>(stamina_max);
  const ClassGameSettings* settings = script_game && script_game->settings ? script_game->settings.get() : nullptr;
  const double r = settings ? settings->restore_stamina : 0;
  const double breath = settings ? settings->breath_stamina : 0;
  // No endurance recovers to r percent of the stamina, endurance 100 to all of it.
  restore_stamina = static_cast<int>(stamina_max * r / 100.0 + stamina_max * (100.0 - r) / 100.0 * endurance / 100.0);
  breath_stamina = static_cast<int>(stamina_max * breath / 100.0);
  SetAnimatorParams();
}

void sc_man::SetPosition() {
  if (team < 0 || !fight_places || !script_game) return;
  const ClassFightPlaces& places = *fight_places;
  if (!places.water_fight && fight_unit && fight_unit->support) return;
  // Coin tosses: each draw is over {0, 1}, both sides possible.
  bool placed = places.start_points;
  if (!placed) placed = player ? script_game->in_tower_active : eng::Random::Range(0, 2) == 1;
  const int coin = weapon.size() >= 2 ? eng::Random::Range(0, 2) : 0;
  if (!placed) return;
  const ClassKickType* kick = current_weapon && current_weapon->kick_type ? current_weapon->kick_type.get() : nullptr;
  const std::vector<std::shared_ptr<ClassTransformList>>* lists = nullptr;
  if (coin == 1 || places.start_points || (kick && kick->type == EnumWeaponType::sword))
    lists = &places.sworder_point;
  else if (kick && kick->type == EnumWeaponType::bow)
    lists = &places.archer_point;
  if (!lists || team >= static_cast<int>(lists->size())) return;
  ClassTransformList* list = (*lists)[static_cast<size_t>(team)].get();
  if (!list) return;
  // Places whose objects are gone are no places.
  std::erase_if(list->_transform, [](const eng::Ref<eng::Transform>& t) { return !t; });
  if (list->_transform.empty()) return;
  const int i = eng::Random::Range(0, static_cast<int>(list->_transform.size()));
  eng::Transform* point = list->_transform[static_cast<size_t>(i)];
  list->_transform.erase(list->_transform.begin() + i);
  SetPosition(point->position());
  position_point = point;
  // The AI holds still on its place.
  if (auto* bot = dynamic_cast<sc_bot*>(script_bot.get())) bot->other_doing = true;
  if (rigid_body) rigid_body->SetKinematic(true);
  set_position = true;
}

void sc_man::SetTeam(int new_team) {
  team = old_team = new_team;
  team_enemy = static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(new_team) - 1), INT_MAX));
  const int own_blades = TeamLayer(kWeaponLayer, team);
  if (player) {
    // The local player's body is not hit by his own side's blades, only by the enemy's.
    if (own_blades >= 0) eng::Physics::IgnoreLayerCollision(kPlayerLayer, own_blades, true);
    if (const int enemy_blades = TeamLayer(kWeaponLayer, team_enemy); enemy_blades >= 0)
      eng::Physics::IgnoreLayerCollision(kPlayerLayer, enemy_blades, false);
  } else if (const int body = TeamLayer(kBodyLayer, team); body >= 0) {
    gameObject()->layer = body;
  }
  // His horse rides for his side; his squad marker shows it (the player's has no badge).
  if (auto* horse = dynamic_cast<sc_horse*>(script_horse.get())) horse->SetTeam(team);
  if (auto* marker = dynamic_cast<sc_scuad_soldier*>(script_squad_gui.get()))
    marker->SetTeam(script_game.get(), team, !player);
  if (weapon_controller && own_blades >= 0) weapon_controller->gameObject()->layer = own_blades;
  ListHitVolumes();
  if (!script_game) return;
  const eng::Behaviour* self = this;
  for (auto& t : script_game->team)
    if (t) std::erase_if(t->man, [self](const eng::Ref<eng::Behaviour>& m) { return m.get() == self; });
  if (ClassTeam* t = TeamOf(script_game, team)) t->man.push_back(this);
}

void sc_man::InsertTeam() {
  ClassTeam* t = TeamOf(script_game, team);
  if (!t) return;
  const eng::Behaviour* self = this;
  std::erase_if(t->man, [self](const eng::Ref<eng::Behaviour>& m) { return m.get() == self; });
  t->man.push_back(this);
}

void sc_man::SetName(const std::string& name) {
  player_name = name;
  SetName();
}

void sc_man::SetName() {
  if (!script_game) script_game = FindNamed<sc_game>("Game");
  ClassTeam* t = TeamOf(script_game, team);
  if (!text_name || !t) return;
  text_name->text = player_name;
  if (t->color) text_name->color = t->color->color;
  if (text_name_fon) text_name_fon->text = player_name;
  if (!player && !text_name->gameObject()->activeSelf()) text_name->gameObject()->SetActive(true);
}

void sc_man::SetPlayerInfo(sc_player_info* record) {
  player_info = record;
  if (record) record->script_man = this;
}

void sc_man::RequestParams() {
  if (!net_view) return;
  net_view->RPC("RequestParamsNet", Functions::TargetOwner(net_view.get()), {eng::Value(eng::Network::LocalPlayer())});
}

void sc_man::RequestParamsNet(std::shared_ptr<eng::NetworkPlayer> asking) {
  if (!net_view || !asking) return;
  // The answer goes to the asker the server named, never to a player the call names.
  if (const eng::NetworkPlayerPtr sender = eng::Network::Sender(); sender && asking->actor_number != sender->actor_number) {
    eng::LogWarning("RequestParamsNet from " + SenderName() + " for another player dropped");
    return;
  }
  int record_view = 0;
  if (player_info)
    if (auto* v = player_info->GetComponent<eng::NetworkView>()) record_view = v->view_id;
  net_view->RPC("SendParamsNet", asking,
                {eng::Value(player_name), eng::Value(is_player), eng::Value(unit ? unit->clan : clan),
                 eng::Value(unit ? unit->type : type), eng::Value(record_view)});
}

void sc_man::SendParamsNet(const std::string& name, bool human, int new_clan, int new_type, int view_id) {
  if (!Functions::SentByActor(net_view.get(), false)) {
    eng::LogWarning("SendParamsNet from " + SenderName() + " dropped: it does not run " + Who(*this));
    return;
  }
  if (!script_info) script_info = FindNamed<sc_info>("Info");
  const bool clan_ok = script_info && new_clan >= 0 && new_clan < static_cast<int>(script_info->clan.size()) &&
                       script_info->clan[static_cast<size_t>(new_clan)];
  std::shared_ptr<ClassGlobalUnit> u;
  if (clan_ok) {
    const auto& units = script_info->clan[static_cast<size_t>(new_clan)]->units;
    if (new_type >= 0 && new_type < static_cast<int>(units.size())) u = units[static_cast<size_t>(new_type)];
  }
  if (!u) {
    eng::LogWarning("SendParamsNet for " + Who(*this) + " dropped: no unit type " + std::to_string(new_type) +
                    " of clan " + std::to_string(new_clan));
    return;
  }
  // A soldier goes with the record of the one who runs it (the room's for a bot): nobody links
  // his soldier to another player's kills and money.
  sc_player_info* record = nullptr;
  if (view_id > 0)
    if (eng::NetworkView* v = eng::NetworkView::Find(view_id)) {
      record = v->gameObject()->GetComponent<sc_player_info>();
      if (record && net_view && v->owner_actor != net_view->owner_actor) {
        eng::LogWarning("SendParamsNet for " + Who(*this) + " dropped: record view " + std::to_string(view_id) +
                        " belongs to another player");
        return;
      }
    }
  set_params = true;
  is_player = human;
  clan = new_clan;
  type = new_type;
  SetUnit(u);
  SetName(name);
  if (record) SetPlayerInfo(record);
}

void sc_man::AddScriptBot() {
  if (script_bot) return;
  auto* bot = gameObject()->AddComponent<sc_bot>();
  bot->script_game = script_game;
  bot->script_man = this;
  script_bot = bot;
}

void sc_man::CheckLod() {
  const int n = static_cast<int>(lod_mesh.size());
  // Nothing in view anywhere (headless, every camera off): no renderer needs asking.
  const bool any = eng::Rendering::AnyVisible();
  for (int i = any ? n - 1 : -1; i >= 0; --i) {
    eng::Renderer* r = lod_mesh[static_cast<size_t>(i)];
    if (!r || !r->isVisible()) continue;
    // `visible` is asked too: a soldier seen at the nearest level from his first look starts
    // with lod_visible 0 already and would otherwise count as unseen.
    if (lod_visible == i && visible) return;
    visible = true;
    lod_visible = i;
    int level = i;
    sc_info_simple* options = script_game ? script_game->script_info_simple.get() : nullptr;
    if (options && options->current_fight_opt && i < static_cast<int>(options->current_fight_opt->lod.size()))
      level = options->current_fight_opt->lod[static_cast<size_t>(i)];
    lod = lod_anim = level;
    ChangeVisible();
    return;
  }
  if (lod_visible == n) return;
  visible = false;
  lod_visible = n;
  lod_anim = 3;
  lod = n;
  ChangeVisible();
}

void sc_man::ChangeVisible() {
  if (animation_man_used)
    ActivateAnimation(visible);
  else if (animator_used)
    ActivateAnimator(visible);
}

void sc_man::ActivateAnimator(bool on) {
  if (animator) animator->SetEnabled(on);
  animator_enabled = on;
  SelectWeaponFalse();
  HitFalse();
}

void sc_man::ActivateAnimation(bool on) {
  if (animation_man) animation_man->SetEnabled(on);
  animation_man_enabled = on;
}

void sc_man::UseAnimator(bool on) {
  if (animator) animator_used = on;
}

void sc_man::UseAnimation(bool on) {
  if (animation_man) animation_man_used = on;
}

void sc_man::SetVisible(bool on) {
  if (!visibling || visibled == on) return;
  visibled = on;
  if (transform_child) transform_child->gameObject()->SetActive(on);
}

void sc_man::IsKinematic(bool on) {
  if (capsule_collider) capsule_collider->SetEnabled(!on);
  if (rigid_body) rigid_body->SetKinematic(on);
}

void sc_man::ActivateSphere() {
  if (!sphere) return;
  sphere->gameObject()->SetActive(true);
  StartRoutine(HideAfter(sphere, 0.02f));
}

void sc_man::DestroyObject() {
  if (net_view)
    net_view->RPC("DestroyObjectNet", Functions::TargetOwner(net_view.get()));
  else
    DestroyObjectNet();
}

void sc_man::DestroyObjectNet() {
  if (!Functions::SentByActor(net_view.get(), true)) {
    eng::LogWarning("DestroyObjectNet from " + SenderName() + " dropped: it neither runs " + Who(*this) +
                    " nor is the master client");
    return;
  }
  ReturnTacticPoint();
  eng::Network::Destroy(gameObject());
}
