// The castle gate: its frame step (health bar, leaves torn off by physics), hits, fall and
// opening, the leaves' debris, sounds and the bots that kick it.
#include "battle/siege/sc_gate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace {

constexpr float kDebrisMin = 5, kDebrisMax = 10;  // seconds a debris piece lies
constexpr float kRemoveDelay = 5;                 // seconds from the fall to the object's removal
constexpr float kMaxHit = 1e9f;                   // keeps the drawn amount inside an int

eng::AssetRef<eng::AudioClip> RandomClip(const ClassAudioClip* clips) {
  if (!clips || clips->sound.empty()) return {};
  const auto& path = clips->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips->sound.size())))];
  return path.empty() ? eng::AssetRef<eng::AudioClip>() : eng::Resources::Load<eng::AudioClip>(path.path);
}

// Prefers the camera of the game's own rig; the result can still be null, which Update checks.
eng::Camera* MainCamera(const sc_game* game) {
  if (game)
    if (const sc_camera2* rig = game->script_camera.get())
      if (eng::Camera* c = rig->main_camera.get()) return c;
  return eng::Camera::main();
}

}  // namespace

// A gate without a view counts as offline even inside a room.
bool sc_gate::Online() const { return net_view && eng::Network::InRoom(); }

// When this is false, net_view is certain to be set, which lets Damage use it without another
// test.
bool sc_gate::RunsRules() const { return !Online() || net_view->IsMine(); }

sc_fight* sc_gate::Fight() const {
  const sc_game* game = script_game.get();
  return game ? dynamic_cast<sc_fight*>(game->scrip_fight.get()) : nullptr;
}

void sc_gate::Update() {
  sc_game* game = script_game.get();
  // Taking over the camera's rotation keeps the health bar facing the viewer.
  if (eng::Transform* bar = health_parent.get())
    if (eng::Camera* cam = MainCamera(game)) bar->SetRotation(cam->transform()->rotation());
  if (eng::Transform* fill = health_mesh.get()) {
    eng::Vector3 s = fill->localScale();
    // This is health / health_max in floating point: 250 of 1000 gives 0.25. Zero or negative
    // health gives an empty bar rather than a mirrored one.
    s.x = health > 0 && health_max > 0 ? 1.0f / (static_cast<float>(health_max) / static_cast<float>(health)) : 0.0f;
    fill->SetLocalScale(s);
  }
  if (gate.empty()) return;
  // Integer division, with the remainder dropped: 1000 health on three leaves is 333 for each. The
  // return above rules out a division by zero.
  const int share = health_max / static_cast<int>(gate.size());
  for (size_t i = 0; i < gate.size(); ++i) {
    ClassGate* leaf = gate[i].get();
    // A missing joint means that the physics has broken the hinge. The crash flag makes a torn
    // leaf cost health only once.
    if (!leaf || leaf->crash || leaf->joint) continue;
    // Comes before Damage so that the leaf is already marked if the hit brings the gate down;
    // Apply would turn it into debris a second time otherwise.
    CrashGate(*leaf);
    // Another copy's physics is its own: the owner's torn leaf is what costs health.
    if (RunsRules()) Damage(static_cast<float>(share), {}, 0, nullptr);
  }
}

void sc_gate::Damage(float _damage, const eng::Vector3& _force, int, sc_man* _killer) {
  if (death) return;
  // A negative amount would heal the gate, and a value that is not finite cannot be turned into an
  // int.
  if (!std::isfinite(_damage) || _damage < 0) {
    eng::LogWarning("gate " + eng::DumpName(gameObject()) + ": a hit of " + std::to_string(_damage) + " ignored");
    return;
  }
  // The hit is drawn between one and one and a half times the given amount, so 100 costs 100 to
  // 150.
  const float drawn = eng::Random::Range(_damage, 1.5f * _damage);
  const int n = static_cast<int>(std::min(drawn, kMaxHit));
  // On the deciding machine the hit is applied at once. Fall may then take this gate out of
  // game->unit, so a caller looping over that list must allow for it to shrink during the call.
  if (RunsRules()) {
    Apply(n, _force, _killer);
    return;
  }
  // A copy pushes its own leaves and tells the owner, whose health comes back in the stream.
  PushLeaves(_force);
  // Only a forecast from the last health received. It chooses the marker and the sound, while the
  // copy's health and death stay untouched until the owner's stream and DeathNet arrive.
  const bool destroyed = health - n <= 0;
  if (!destroyed) PlaySound(RandomClip(sound_damage.get()), sound_damage ? sound_damage->volume : 0, false);
  ShowHit(n, destroyed, _killer);
  // Sends the amount already drawn, so the owner subtracts the same number that the marker was
  // built from and does not draw again.
  net_view->RPC("DamageNet", Functions::TargetOwner(net_view.get()), {n});
}

// Expects a gate that has not fallen, on the machine that runs its rules; both callers check this
// first.
void sc_gate::Apply(int n, const eng::Vector3& force, sc_man* killer) {
  health -= n;
  const eng::Vector3 at = transform()->position();
  for (const auto& leaf : gate) {
    if (!leaf) continue;
    if (auto* body = dynamic_cast<eng::Rigidbody*>(leaf->rigid_body.get())) body->AddForceAtPosition(force, at);
    // The health is already reduced here, so a fatal hit turns all remaining leaves into debris in
    // this loop. Death itself does not break leaves.
    if (health <= 0 && !leaf->crash) CrashGate(*leaf);
  }
  // The hit sound is left out on a fatal hit because it shares one audio source with the crash
  // sound and would cut it off.
  const bool destroyed = health <= 0;
  if (destroyed)
    Death();
  else
    PlaySound(RandomClip(sound_damage.get()), sound_damage ? sound_damage->volume : 0, false);
  ShowHit(n, destroyed, killer);
}

void sc_gate::PushLeaves(const eng::Vector3& force) {
  const eng::Vector3 at = transform()->position();
  for (const auto& leaf : gate)
    if (leaf)
      if (auto* body = dynamic_cast<eng::Rigidbody*>(leaf->rigid_body.get())) body->AddForceAtPosition(force, at);
}

void sc_gate::ShowHit(int n, bool destroyed, sc_man* killer) {
  // Hits by bots, and hits that arrive through DamageNet with no killer, show no marker.
  if (!killer || !killer->player) return;
  const sc_game* game = script_game.get();
  const sc_input* input = game ? game->script_input.get() : nullptr;
  if (gui_damage* feed = input ? input->damage_enemy.get() : nullptr)
    feed->AddElement(destroyed ? 21 : 20, HitText(health_max, n));
}

void sc_gate::DamageNet(int _damage) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // The sender must still be found among the room's players; outside a room the call is accepted
  // without one.
  const bool participant = !eng::Network::InRoom() || (sender && eng::Network::FindPlayer(sender->actor_number));
  if (_damage < 0 || !participant || !RunsRules()) {
    eng::LogWarning("DamageNet on gate " + eng::DumpName(gameObject()) + ": " + std::to_string(_damage) +
                    " from player " + std::to_string(sender ? sender->actor_number : 0) + " dropped");
    return;
  }
  // A hit sent before the news of the fall reached its sender is expected, so it is dropped
  // without a warning.
  if (death) return;
  // The force is left empty because the sending copy has already pushed its own leaves.
  Apply(_damage, {}, nullptr);
}

void sc_gate::Death() {
  // Keeps a second call from counting the destroyed gate again and from sending another DeathNet.
  if (death) return;
  Fall();
  if (Online() && RunsRules()) net_view->RPC("DeathNet", eng::RpcTarget::Others);
}

void sc_gate::DeathNet() {
  if (!Functions::SentByActor(net_view.get(), true)) {
    eng::LogWarning("DeathNet on gate " + eng::DumpName(gameObject()) + " dropped: not from its owner");
    return;
  }
  if (death) return;
  // Does for this copy what Apply did on the owner; leaves already torn off here are passed over.
  for (const auto& leaf : gate)
    if (leaf && !leaf->crash) CrashGate(*leaf);
  Fall();
}

void sc_gate::Fall() {
  health = 0;
  // From here on Damage, DamageNet and the health stream leave the gate's health alone.
  death = true;
  if (eng::Component* stop = stop_object.get()) stop->SetEnabled(false);
  if (eng::Collider* c = collision.get()) c->SetEnabled(false);
  if (eng::Transform* bar = health_parent.get()) bar->gameObject()->SetActive(false);
  sc_game* game = script_game.get();
  if (sc_fight* fight = Fight()) {
    fight->can_attack = true;
    if (game) game->AddSiegeDestroy(0, fight->tactic_team);
  }
  // The object lives on for kRemoveDelay seconds, so it leaves the list of units now. References
  // to units that no longer exist are cleared in the same pass.
  if (game) std::erase_if(game->unit, [this](const eng::Ref<sc_unit>& u) { return !u || u.get() == this; });
  eng::Destroy(gameObject(), kRemoveDelay);
}

void sc_gate::Open() {
  Opened();
  if (Online() && RunsRules()) net_view->RPC("OpenNet", eng::RpcTarget::Others);
}

void sc_gate::OpenNet() {
  if (!Functions::SentByActor(net_view.get(), true)) {
    eng::LogWarning("OpenNet on gate " + eng::DumpName(gameObject()) + " dropped: not from its owner");
    return;
  }
  Opened();
}

// Unlike Fall, this neither sets death nor counts a destroyed gate, and it leaves no debris: the
// whole object is switched off at once.
void sc_gate::Opened() {
  if (eng::Component* stop = stop_object.get()) stop->SetEnabled(false);
  if (sc_fight* fight = Fight()) fight->can_attack = true;
  gameObject()->SetActive(false);
}

void sc_gate::CrashGate(ClassGate& _gate) {
  if (eng::Transform* whole = _gate.gate.get()) whole->gameObject()->SetActive(false);
  if (eng::Transform* broken = _gate.gate_damage.get()) {
    broken->gameObject()->SetActive(true);
    // Detached so that the debris outlives the gate, which goes 5 seconds after its fall while
    // pieces lie for 5 to 10. Keeping the world pose leaves the pieces where the leaf stood.
    broken->SetParent(nullptr, true);
    for (eng::Transform* piece : Functions::GetChilds(broken))
      eng::Destroy(piece->gameObject(), eng::Random::Range(kDebrisMin, kDebrisMax));
  }
  _gate.crash = true;
  PlaySound(RandomClip(sound_crash.get()), sound_crash ? sound_crash->volume : 0, false);
}

void sc_gate::PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop) {
  eng::AudioSource* source = audio_source.get();
  if (!source) return;
  // A loop that is already set is not restarted; a single sound starts afresh each time.
  if (_loop && source->clip == _sound) return;
  if (!source->enabled()) source->SetEnabled(true);
  source->clip = _sound;
  source->volume = _volume;
  source->loop = _loop;
  source->Play();
}

void sc_gate::StopSound() {
  eng::AudioSource* source = audio_source.get();
  if (!source) return;
  source->loop = false;
  // Clearing the clip matters for PlaySound: with the old clip still set, a request to loop it
  // again would return early and stay silent.
  source->clip = {};
  source->Stop();
}

void sc_gate::OnTriggerStay(eng::Collider& other) {
  if (!damage_melee || death) return;
  // Only a collider whose own object carries the bot counts.
  const sc_bot* bot = other.gameObject() ? other.gameObject()->GetComponent<sc_bot>() : nullptr;
  sc_man* man = bot ? bot->script_man.get() : nullptr;
  if (!man) return;
  // Only the machine that runs the soldier kicks with him.
  if (man->net_view && eng::Network::InRoom() && !man->net_view->IsMine()) return;
  const auto& weapon = man->current_weapon;
  if (!weapon || !weapon->kick_type || weapon->kick_type->type != EnumWeaponType::sword) return;
  man->hit_gate = true;
  // The physics reports the stay once a step: a step's time, not the frame's, so the
  // kicks come every 3 s of standing here whatever the frame rate (a frame's time added
  // each step would count a long frame's several steps over and over).
  man->kick_timer += eng::Time::fixedDeltaTime();
  // The timer belongs to the soldier and must pass 3 seconds, not just reach them. It is not reset
  // when he walks away, so a later visit continues from the time he had.
  if (man->kick_timer <= kKickTime) return;
  // A visible soldier plays a real kick; for one who is not visible the damage is worked out and
  // dealt directly, with no killer named.
  if (man->visible)
    man->Kick(0);
  else
    Damage(man->CalculateDamage(1.0f), {}, 0, nullptr);
  man->kick_timer = 0;
}

void sc_gate::Reflect(eng::TypeBuilder<sc_gate>& t) {
  using T = sc_gate;
  t.Field("stop_object", &T::stop_object)
      .Field("audio_source", &T::audio_source)
      .Field("sound_damage", &T::sound_damage)
      .Field("sound_crash", &T::sound_crash)
      .Field("health_mesh", &T::health_mesh)
      .Field("health_parent", &T::health_parent)
      .Field("textures", &T::textures)
      .Field("gate", &T::gate)
      .Method("Death", &T::Death)
      .Method("Open", &T::Open)
      .Method("StopSound", &T::StopSound)
      .Method("DamageNet", &T::DamageNet)
      .Method("DeathNet", &T::DeathNet)
      .Method("OpenNet", &T::OpenNet);
}
ENG_DEFINE_COMPONENT(sc_gate)

void sc_gate_network::Awake() {
  if (!script_gate) script_gate = GetComponent<sc_gate>();
  if (eng::Network::InRoom()) return;
  // Cleared before the view is destroyed, so that Online() is false from now on and no remote call
  // goes through a view that is gone.
  if (sc_gate* g = script_gate.get()) g->net_view = nullptr;
  if (auto* view = GetComponent<eng::NetworkView>()) eng::Destroy(view);
  eng::Destroy(this);
}

void sc_gate_network::OnSerializeNetworkView(eng::NetworkStream& stream) {
  sc_gate* g = script_gate.get();
  if (!g) return;
  // Writing and reading must stay in step: one int, the health.
  if (stream.isWriting()) {
    stream.SendNext(g->health);
    return;
  }
  int health = 0;
  constexpr int kMaxHealth = 1000000;
  // The warning is logged once, since a bad stream could repeat it with every update. A received
  // health of zero does not fell the gate on this copy; only DeathNet does.
  if (!stream.ReceiveNext(health) || health < -kMaxHealth || health > kMaxHealth) {
    eng::LogOnce(eng::LogLevel::Warning,
                 "gate " + eng::DumpName(g->gameObject()) + ": a bad health in the stream dropped");
    return;
  }
  // A fallen gate stays fallen; its health came with the owner's fall.
  if (!g->death) g->health = health;
}

void sc_gate_network::Reflect(eng::TypeBuilder<sc_gate_network>& t) {
  t.Field("script_gate", &sc_gate_network::script_gate);
}
ENG_DEFINE_COMPONENT(sc_gate_network)
