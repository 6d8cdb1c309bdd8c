// The bomb's condition machine (pick-up, carrying, planting, fuse, destruction and the
// burst), its looks, its stream and its remote calls; and the burning fuse.
#include "battle/siege/sc_bomb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/siege/sc_explosion.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace {

using C = sc_bomb::EnumCondition;
constexpr float kJump = 10;     // a copy farther than this from the stream's position jumps there
constexpr float kGlide = 100;   // else it moves there at this speed, m/s
constexpr float kCheck = 1;     // seconds between pick-up and planting checks
constexpr float kWinDelay = 2;  // seconds from the burst to the round's result
// Limit for a streamed health on both sides of zero: the last blow may take it below zero, as 50
// health less a blow of 120 gives -70.
constexpr int kMaxHealth = 1000000;

void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (eng::Transform* p = t.get()) p->gameObject()->SetActive(on);
}

// A missing soldier counts as dead, so callers need no null test of their own.
bool Alive(const sc_man* m) { return m && !m->death; }

// The developer switch of the project's developer keys.
bool DeveloperKeys() { return eng::Settings::GetInt("developer_keys") == 1; }

}  // namespace

// Decides between a remote call and a direct one in Explode and Damage. Awake clears net_view
// outside a room, so a single game takes the direct path.
bool sc_bomb::Online() const { return net_view && eng::Network::InRoom(); }

bool sc_bomb::RunsRules() const { return !eng::Network::InRoom() || eng::Network::IsMasterClient(); }

// Outside a room the network view is removed, which also keeps Update from following a stream
// position.
void sc_bomb::Awake() {
  if (!eng::Network::InRoom()) {
    if (auto* view = GetComponent<eng::NetworkView>()) eng::Destroy(view);
    net_view = nullptr;
  }
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  // The bomb enters itself in the settings only when the place is empty, so one already named
  // there stays.
  if (sc_game* game = script_game.get())
    if (game->game_setting && !game->game_setting->bomb) game->game_setting->bomb = this;
}

// The order matters: position and health bar first, then the rules, and last the reaction to a
// changed team, condition or health. A condition changed by the rules therefore gets its look in
// the same frame.
void sc_bomb::Update() {
  sc_game* game = script_game.get();
  const float dt = game ? game->DeltaTime : eng::Time::deltaTime();
  if (eng::Input::GetKeyUp(eng::KeyCode::E) && DeveloperKeys() && RunsRules()) Explode();

  // A zero network_pos stands for no position received yet; until one comes, the copy stays where
  // it is.
  if (net_view && !net_view->IsMine() && network_pos != eng::Vector3::zero()) {
    const eng::Vector3 at = transform()->position();
    // At 60 frames a second the glide covers about 1.67 m a frame, so a gap of 5 m closes in about
    // three frames.
    if (eng::Vector3::Distance(at, network_pos) > kJump)
      transform()->SetPosition(network_pos);
    else
      transform()->SetPosition(eng::Vector3::MoveTowards(at, network_pos, kGlide * dt));
  }

  if (eng::Transform* bar = health_parent.get()) {
    const sc_camera2* rig = game ? game->script_camera.get() : nullptr;
    eng::Camera* cam = rig && rig->main_camera ? rig->main_camera.get() : eng::Camera::main();
    if (cam) bar->SetRotation(cam->transform()->rotation());
  }
  if (eng::Transform* fill = health_mesh.get()) {
    eng::Vector3 s = fill->localScale();
    // The scale is the share of health left: 250 of 1000 gives 1 / 4 = 0.25. Health at or below
    // zero gives 0, which avoids a division by zero and a bar turned inside out.
    s.x = health > 0 && health_max > 0 ? 1.0f / (static_cast<float>(health_max) / static_cast<float>(health)) : 0.0f;
    fill->SetLocalScale(s);
  }

  if (game && game->round_condition == EnumRoundCondition::play && RunsRules()) {
    find_owner_timer += dt;
    // One check does either a pick-up or a planting. A bomb just taken thus waits for the next
    // check, over a second later, before it can be planted, even beside a target point.
    if (find_owner_timer > kCheck) {
      if (condition == C::Dropped)
        FindOwner();
      else if (condition == C::Taken)
        FindBase();
      find_owner_timer = 0;
    }
    // Explode leaves the Planted condition, so the countdown ends with it.
    if (condition == C::Planted) {
      explode_timer -= dt;
      if (explode_timer <= 0) Explode();
    }
    // A living carrier takes the bomb along each frame. If he dies or vanishes while it is Taken,
    // it falls where he last brought it.
    if (Alive(owner.get()))
      transform()->SetPosition(owner->transform()->position());
    else if (condition == C::Taken)
      Dropped();
  }

  // One branch runs per frame, the team first. While old_team is still -1, a team of 0 or 1 counts
  // as a change and resets the bomb.
  if (team != old_team) {
    old_team = team;
    Base();
  } else if (condition != old_condition) {
    // Most methods write only condition; this comparison is what brings the models, collider, fuse
    // and sounds into line, for local changes and streamed ones alike.
    SetCondition(condition);
  } else if (health <= 0 && !death) {
    // Catches health that fell through the stream. On the master, DamageNet has called Death
    // already and the death flag keeps it from running twice.
    Death();
  }
}

void sc_bomb::SetTeam(int _team) {
  // Both are written together so that Update sees no team change and does not reset the bomb
  // again.
  team = old_team = _team;
  Base();
}

// Undoes Taken: the carrier's link to the bomb is cleared before owner is, since owner is the way
// to reach him. Without a carrier it does nothing harmful.
void sc_bomb::PutAway() {
  if (sc_man* m = owner.get()) {
    m->TakeObjectBomb(false);
    m->script_bomb = nullptr;
  }
  owner = nullptr;
}

// Clears death and refills health together; with health left at zero, Update would call Death
// again. Without a base point the bomb stays where it lies.
void sc_bomb::Base() {
  condition = C::Dropped;
  death = false;
  health = health_max;
  PutAway();
  const sc_game* game = script_game.get();
  const ClassGameSetting* setting = game ? game->game_setting.get() : nullptr;
  if (setting && setting->bomb_base_point) {
    transform()->SetPosition(setting->bomb_base_point->position());
    transform()->SetRotation(eng::Quaternion::identity());
  }
  const int points = setting ? static_cast<int>(setting->bomb_target_point.size()) : 0;
  // The draw does not limit planting: FindBase accepts whichever target point is near.
  target_point_index = eng::Random::Range(0, points);
}

// Takes the first living soldier of the bomb's team in list order who is closer than distance, not
// the nearest one.
void sc_bomb::FindOwner() {
  const sc_game* game = script_game.get();
  if (!game) return;
  const eng::Vector3 at = transform()->position();
  for (const auto& m : game->man)
    if (Alive(m.get()) && m->team == team && eng::Vector3::Distance(m->transform()->position(), at) < distance) {
      Taken(m.get());
      return;
    }
}

void sc_bomb::FindBase() {
  if (!Alive(owner.get())) return;
  const sc_game* game = script_game.get();
  if (!game || !game->game_setting) return;
  // The bomb's own position serves for the carrier's, as Update keeps it on him. With a radius of
  // 3, a point 2.9 m away is enough.
  const eng::Vector3 at = transform()->position();
  for (const auto& point : game->game_setting->bomb_target_point)
    if (point && eng::Vector3::Distance(point->position(), at) < distance) {
      Planted();
      return;
    }
}

// Links both ways, bomb to carrier and carrier to bomb; PutAway has to undo both.
void sc_bomb::Taken(sc_man* _man) {
  if (!_man) return;
  owner = _man;
  condition = C::Taken;
  _man->script_bomb = this;
  _man->TakeObjectBomb(true);
}

void sc_bomb::Dropped() { Lay(C::Dropped); }

void sc_bomb::Planted() { Lay(C::Planted); }

void sc_bomb::Lay(EnumCondition c) {
  condition = c;
  // Each planting starts a full fuse, whatever was left on the timer before.
  if (c == C::Planted) explode_timer = explode_timer_max;
  PutAway();
  const sc_game* game = script_game.get();
  const int mask = game ? game->layer_mask_static_default : eng::Physics::kDefaultRaycastLayers;
  eng::RaycastHit hit;
  // The ray starts 1 m above the bomb and is 5 m long, so it finds ground down to 4 m below. With
  // no hit the bomb keeps its place.
  if (eng::Physics::Raycast(transform()->position() + eng::Vector3::up(), eng::Vector3::down(), &hit, 5, mask))
    transform()->SetPosition(hit.point);
}

void sc_bomb::Explode() {
  // A second call during the burst is ignored, so there is one explosion and one result.
  if (condition == C::Explode) return;
  condition = C::Explode;
  explode_timer = explode_timer_max;
  sc_game* game = script_game.get();
  const eng::Vector3 at = transform()->position();
  if (game && !game->explosion.empty() && game->explosion[0])
    if (eng::Object* o = eng::Instantiate(*game->explosion[0]->gameObject(), at, eng::Quaternion::identity())) {
      // The game is handed over before the object is switched on, so code run on activation
      // already finds it.
      if (auto* burst = o->GetComponent<sc_explosion>()) burst->script_game = game;
      o->SetActive(true);  // templates wait inactive
    }
  Invoke("InvokeWinner", kWinDelay);
  if (!Online())
    ExplosionNet();
  else
    net_view->RPC("ExplosionNet", eng::RpcTarget::All);
}

void sc_bomb::ExplosionNet() {
  // In a room the effect is accepted from the master client alone, as he decides when the bomb
  // goes off.
  if (!Functions::SentByMaster()) {
    eng::LogWarning("ExplosionNet on bomb " + eng::DumpName(gameObject()) + " dropped: not from the master client");
    return;
  }
  const sc_game* game = script_game.get();
  ResourcesTransforms* effects = game ? game->res_explosion_effect.get() : nullptr;
  // The index is a settable field, so it is checked against the list before loading; a bad one
  // costs only the effect, not the round's result.
  if (!effects || explosion < 0 || explosion >= static_cast<int>(effects->path.size())) {
    eng::LogWarning("bomb " + eng::DumpName(gameObject()) + ": no explosion effect " + std::to_string(explosion));
    return;
  }
  // The call carries no position: each copy shows the effect where its own bomb stands.
  if (eng::Transform* tpl = effects->Load(explosion))
    if (eng::Object* o = eng::Instantiate(*tpl->gameObject(), transform()->position(), eng::Quaternion::identity()))
      o->SetActive(true);
}

void sc_bomb::InvokeWinner() {
  // The other team is |team - 1|: 0 gives 1 and 1 gives 0. The carriers' team comes first here as
  // winner, while Death passes the two the other way round.
  if (sc_game* game = script_game.get()) game->WinnerRound(team, std::abs(team - 1));
  Base();
}

void sc_bomb::Damage(float _damage, const eng::Vector3&, int, sc_man*) {
  if (!(condition == C::Dropped || (condition == C::Planted && health > 0))) return;
  if (!std::isfinite(_damage) || _damage < 0) {
    eng::LogWarning("bomb " + eng::DumpName(gameObject()) + ": a hit of " + std::to_string(_damage) + " ignored");
    return;
  }
  // A blow of 100 takes 100 to 150. The cap keeps the number within int, where converting a larger
  // float would be undefined.
  const int n = static_cast<int>(std::min(eng::Random::Range(_damage, 1.5f * _damage), 1e9f));
  if (Online())
    net_view->RPC("DamageNet", eng::RpcTarget::MasterClient, {n});
  else
    DamageNet(n);
}

void sc_bomb::DamageNet(int _damage) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // In a room the sender must still be found among its players; offline there is no sender to ask
  // for.
  const bool participant = !eng::Network::InRoom() || (sender && eng::Network::FindPlayer(sender->actor_number));
  // A negative blow would heal the bomb, so it is dropped.
  if (_damage < 0 || !participant || !RunsRules()) {
    eng::LogWarning("DamageNet on bomb " + eng::DumpName(gameObject()) + ": " + std::to_string(_damage) +
                    " from player " + std::to_string(sender ? sender->actor_number : 0) + " dropped");
    return;
  }
  // The master's own condition decides: a blow sent as the bomb was picked up misses.
  if (!(condition == C::Dropped || condition == C::Planted)) return;
  // Further blows after the fatal one stop here, so the round is not decided twice.
  if (health <= 0) return;
  health -= _damage;
  if (health <= 0) Death();
}

void sc_bomb::Death() {
  death = true;
  condition = C::Destroy;
  // Other copies only mark the bomb destroyed; the result comes from the side that runs the rules.
  if (RunsRules())
    if (sc_game* game = script_game.get()) game->WinnerRound(std::abs(team - 1), team);
}

void sc_bomb::SetCondition(EnumCondition c) {
  // Taken and Explode show neither model: the first is carried, the second is gone.
  const bool whole = c == C::Dropped || c == C::Planted;
  Show(mesh, whole);
  Show(mesh_destroy, c == C::Destroy);
  // Kept at its carrier's feet, a solid bomb would be stood on and lift him a step each frame.
  if (eng::Collider* body = collision.get()) body->SetEnabled(whole);
  if (sc_rope_fire* rope = script_rope.get()) {
    if (c == C::Planted)
      rope->Play();
    else
      rope->Stop();
  }
  if (c == C::Planted)
    if (sc_game* game = script_game.get()) game->PlaySoundLanguage(game->sound_bomb_planted, 0);
  if (c == C::Destroy)
    if (eng::Transform* broken = mesh_destroy.get()) {
      if (auto* anim = broken->gameObject()->GetComponent<eng::Animator>()) anim->SetBool("play", true);
      if (auto* sound = broken->gameObject()->GetComponent<eng::AudioSource>()) sound->Play();
    }
  // Setting both ends the difference Update looks for, so sounds and animations start once per
  // change.
  condition = old_condition = c;
}

void sc_bomb::OnSerializeNetworkView(eng::NetworkStream& stream) {
  if (stream.isWriting()) {
    // Position, condition, team, health: the reading half below must keep this order and these
    // types.
    stream.SendNext(transform()->position());
    stream.SendNext(static_cast<int>(condition));
    stream.SendNext(team);
    stream.SendNext(health);
    return;
  }
  eng::Vector3 pos;
  int c = 0, t = 0, h = 0;
  // Everything is read into locals and checked first, so a bad message changes no field at all.
  const bool read = stream.ReceiveNext(pos) && stream.ReceiveNext(c) && stream.ReceiveNext(t) && stream.ReceiveNext(h);
  const bool finite = std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z);
  if (!read || !finite || c < 0 || c > static_cast<int>(C::Destroy) || t < 0 || t > 1 || h < -kMaxHealth ||
      h > kMaxHealth) {
    eng::LogOnce(eng::LogLevel::Warning, "bomb " + eng::DumpName(gameObject()) + ": a stream with condition " +
                                             std::to_string(c) + ", team " + std::to_string(t) + " dropped");
    return;
  }
  // Only the goal is stored; Update moves the bomb there and applies the new condition's look.
  network_pos = pos;
  condition = static_cast<EnumCondition>(c);
  team = t;
  health = h;
}

void sc_bomb::Reflect(eng::TypeBuilder<sc_bomb>& t) {
  using T = sc_bomb;
  // InvokeWinner, ExplosionNet and DamageNet are also called by these names as strings, so a
  // rename must change both places.
  t.Field("script_rope", &T::script_rope)
      .Field("mesh", &T::mesh)
      .Field("mesh_destroy", &T::mesh_destroy)
      .Field("health_mesh", &T::health_mesh)
      .Field("health_parent", &T::health_parent)
      .Field("owner", &T::owner)
      .Field("condition", &T::condition)
      .Field("old_condition", &T::old_condition)
      .Field("explosion", &T::explosion)
      .Field("old_team", &T::old_team)
      .Field("distance", &T::distance)
      .Field("explode_timer_max", &T::explode_timer_max)
      .Field("target_point_index", &T::target_point_index)
      .Field("find_owner_timer", &T::find_owner_timer)
      .Field("explode_timer", &T::explode_timer)
      .Field("network_pos", &T::network_pos)
      .Method("SetTeam", &T::SetTeam)
      .Method("Base", &T::Base)
      .Method("InvokeWinner", &T::InvokeWinner)
      .Method("ExplosionNet", &T::ExplosionNet)
      .Method("DamageNet", &T::DamageNet);
}
ENG_DEFINE_COMPONENT(sc_bomb)

void sc_rope_fire::Update() {
  // Written every frame, so a change to alpha_offset from elsewhere reaches the material too.
  if (eng::Renderer* r = renderer_rope.get())
    if (auto m = r->material()) m->SetTextureOffset("_AlphaTex", {alpha_offset, 0});
}

void sc_rope_fire::Play() {
  alpha_offset = 0;
  if (eng::Animator* a = animator.get()) a->SetBool("fire", true);
  // The renderer's parent is switched, so whatever else hangs under it appears and disappears with
  // the rope.
  if (eng::Renderer* r = renderer_rope.get())
    if (eng::Transform* p = r->transform()->parent()) p->gameObject()->SetActive(true);
}

void sc_rope_fire::Stop() {
  alpha_offset = 0.5f;
  if (eng::Animator* a = animator.get()) a->SetBool("fire", false);
  if (eng::Renderer* r = renderer_rope.get())
    if (eng::Transform* p = r->transform()->parent()) p->gameObject()->SetActive(false);
}

void sc_rope_fire::Reflect(eng::TypeBuilder<sc_rope_fire>& t) {
  using T = sc_rope_fire;
  t.Field("animator", &T::animator).Field("renderer_rope", &T::renderer_rope).Field("alpha_offset", &T::alpha_offset);
}
ENG_DEFINE_COMPONENT(sc_rope_fire)
