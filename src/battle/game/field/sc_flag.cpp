// Capture the flag: the flag's touch checks, its states and models, its announcements and
// its state stream.
#include "battle/game/field/sc_flag.h"

#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

using Condition = sc_flag::EnumCondition;

// Moves a flag between base, carrier and ground on the copy that decides, and replays the result
// on the others. Touch checks on the deciding copy, or the stream on a remote one, change only the
// plain fields. The end of Update then compares each with its old_ twin and calls the setter that
// dresses, homes or announces. So a new state shows its model and speaks when the twins differ,
// and code that sets both twins itself suppresses that step.
ClassTeam* TeamAt(const sc_game* game, int i) {
  if (!game || i < 0 || i >= static_cast<int>(game->team.size())) return nullptr;
  return game->team[static_cast<size_t>(i)].get();
}

// A return is spoken only out of Dropped, so Taken to Base after a capture and None to Base at the
// start are silent.
const ClassAudioClip* Announcement(const sc_game* game, int team, Condition c, Condition previous) {
  if (!game || team < 0 || team >= static_cast<int>(game->team_info.size())) return nullptr;
  const ClassTeamInfo* info = game->team_info[static_cast<size_t>(team)].get();
  if (!info) return nullptr;
  switch (c) {
    case Condition::Base:
      return previous == Condition::Dropped ? info->flag_returned.get() : nullptr;
    case Condition::Dropped:
      return info->flag_droped.get();
    case Condition::Taken:
      return info->flag_taken.get();
    default:
      return nullptr;
  }
}

void ShowModel(const eng::Ref<eng::Transform>& model, bool on) {
  if (model && model->gameObject()->activeSelf() != on) model->gameObject()->SetActive(on);
}

void Dress(eng::Transform* part, const eng::AssetRef<eng::Texture>& cloth) {
  if (!part) return;
  if (auto* r = part->gameObject()->GetComponent<eng::Renderer>())
    if (auto m = r->material()) m->SetMainTexture(cloth);
}


bool Living(const sc_man* m) { return m && !m->death; }

}  // namespace

// A flag without a view counts as local, which is why Awake can simply clear the view when
// offline.
bool sc_flag::Remote() const { return net_view && !net_view->IsMine(); }

void sc_flag::Awake() {
  if (!net_view) net_view = GetComponent<eng::NetworkView>();
  if (!eng::Network::InRoom()) {
    if (net_view) eng::Destroy(net_view.get());
    net_view = nullptr;
  }
  if (!script_game)
    if (eng::Object* game = eng::Object::Find("Game")) script_game = game->GetComponent<sc_game>();
}

void sc_flag::Update() {
  const float dt = eng::Time::deltaTime();
  const bool remote = Remote();
  if (remote) {
    // The zero vector stands for no position received yet. With a step of 0.02 s the glide covers
    // 2 units a frame: a gap of 5 closes in three frames, while a gap of 12 is jumped at once.
    if (network_pos != eng::Vector3::zero()) {
      const eng::Vector3 at = transform()->position();
      transform()->SetPosition(eng::Vector3::Distance(at, network_pos) > kJumpDistance
                                   ? network_pos
                                   : eng::Vector3::MoveTowards(at, network_pos, kGlideSpeed * dt));
    }
  } else if ((net_view || !eng::Network::InRoom() || eng::Network::IsMasterClient()) && script_game &&
             script_game->round_condition == EnumRoundCondition::play) {
    // Reached only while the round is in play, by the view's owner, by a copy outside a room or,
    // in a room without a view, by the master client.
    find_owner_timer += dt;
    // The timer restarts from zero and drops the overshoot: with frames of 0.3 s it passes 1 at
    // 1.2 s, so every fourth frame checks.
    if (find_owner_timer > kCheckSeconds) {
      find_owner_timer = 0;
      // Runs before the switch, which then reads the new condition: a team-mate's touch comes
      // first, and an enemy at the base may still take the flag in the same check.
      if (condition == Condition::Dropped) FindFriend();
      switch (condition) {
        case Condition::Taken:
          FindBase();
          break;
        case Condition::Base:
        case Condition::Dropped:
          FindOwner();
          break;
        case Condition::None:
          break;
      }
    }
    // Done every frame, not once a second, so the flag keeps up with its carrier. A missing
    // carrier counts as a fallen one.
    if (Living(owner.get()))
      transform()->SetPosition(owner->transform()->position());
    else if (condition == Condition::Taken)
      FlagDropped();
  }

  // A remote copy waits for its first state: its own defaults would claim team 0's record.
  if (remote && !received_) return;
  // With team 0, old_team -1 and bp_index 2, the first frame runs SetTeam, the next SetBasePoint,
  // and a later one SetCondition.
  if (team != old_team)
    SetTeam(team);
  else if (bp_index != bp_index_old)
    SetBasePoint(bp_index);
  else if (condition != old_condition)
    SetCondition(condition);
}

void sc_flag::SetTeam(int _team) {
  // Both twins are set before anything can fail, so a team without cloth is not tried again every
  // frame.
  team = old_team = _team;
  if (_team >= 0 && _team < static_cast<int>(texture.size()) && texture[static_cast<size_t>(_team)]) {
    const eng::AssetRef<eng::Texture>& cloth = texture[static_cast<size_t>(_team)];
    if (mesh)
      for (int i = 0; i < mesh->childCount(); ++i) {
        eng::Transform* part = mesh->GetChild(i);
        if (!part->gameObject()->GetComponent<eng::Renderer>()) continue;
        Dress(part, cloth);
        // The index pairs the parts of the two models, so a lying part is dressed only if its
        // standing counterpart has a renderer.
        if (dropped && i < dropped->childCount()) Dress(dropped->GetChild(i), cloth);
      }
  } else {
    eng::LogOnce(eng::LogLevel::Warning,
                 gameObject()->name.str() + ": no flag cloth for team " + std::to_string(_team) + "; left as it is");
  }
  // The first flag to claim the record keeps it. FindBase reads it to learn whether the carrier's
  // own flag is home.
  if (ClassTeam* t = TeamAt(script_game.get(), _team); t && !t->script_flag) t->script_flag = this;
  // A copy takes its state from the stream; homing it here would show it at the base for a
  // moment and announce it taken again.
  if (!Remote()) FlagBase();
}

void sc_flag::SetBasePoint(int _point) {
  bp_index = bp_index_old = _point;
  const auto* areas = script_game && script_game->game_setting ? &script_game->game_setting->spawn_area : nullptr;
  // An unusable index leaves the previous base_point in force; a negative one does so without a
  // log line.
  if (!areas || _point < 0 || _point >= static_cast<int>(areas->size()) || !(*areas)[static_cast<size_t>(_point)]) {
    if (_point >= 0)
      eng::LogOnce(eng::LogLevel::Warning,
                   gameObject()->name.str() + ": no spawn area " + std::to_string(_point) + " for the flag's base");
    return;
  }
  base_point = (*areas)[static_cast<size_t>(_point)]->flag_point;
}

void sc_flag::ShowModels(EnumCondition shown) {
  ShowModel(mesh, shown == Condition::Base);
  ShowModel(dropped, shown == Condition::Dropped);
}

void sc_flag::SetCondition(EnumCondition _condition) {
  ShowModels(_condition);
  // Must come before old_condition is overwritten, since the previous state decides whether Base
  // is spoken.
  if (const ClassAudioClip* clip = Announcement(script_game.get(), team, _condition, old_condition))
    script_game->PlaySoundLanguage(*clip);
  condition = old_condition = _condition;
}

void sc_flag::FlagTaken(sc_man* _man) {
  if (!_man) return;
  owner = _man;
  condition = Condition::Taken;
  // This reference makes FindOwner pass the soldier over for other flags until it is cleared.
  _man->script_flag = this;
  _man->TakeObjectFlag(true, team);
}

void sc_flag::FlagBase() {
  // Kept because the next line overwrites it and the end of the method needs it.
  const Condition before = condition;
  condition = Condition::Base;
  if (sc_man* carrier = owner.get()) {
    // As FlagTaken gave it: online the carrier's owner drops it on his copy.
    if (carrier->script_flag.get() == this) carrier->script_flag = nullptr;
    carrier->TakeObjectFlag(false, team);
  }
  owner = nullptr;
  if (base_point) {
    transform()->SetPosition(base_point->position());
    transform()->SetRotation(base_point->rotation());
  }
  // Brought home by the round's start, not by a team-mate: shown at once and not announced.
  if (before == Condition::Dropped && !touch_return_) {
    ShowModels(Condition::Base);
    // With the twins equal, Update sees no change and does not call SetCondition, so the return
    // stays silent.
    old_condition = Condition::Base;
  }
}

void sc_flag::FlagDropped() {
  condition = Condition::Dropped;
  // The owner may be null here, as Update also drops the flag when the carrier is missing.
  if (sc_man* carrier = owner.get()) {
    // A fallen soldier's component no longer takes calls by name: his reference goes here.
    if (carrier->script_flag.get() == this) carrier->script_flag = nullptr;
    carrier->TakeObjectFlag(false, team);
  }
  owner = nullptr;
  const int mask = script_game ? script_game->layer_mask_static_default : 0;
  eng::RaycastHit hit;
  // The ray starts 2 above the flag and reaches 3 below it. From height 4 it spans 6 to 1: ground
  // at 3.2 is found, ground at 0.5 is not and the flag stays at 4.
  if (eng::Physics::Raycast(transform()->position() + eng::Vector3(0, 2, 0), eng::Vector3(0, -1, 0), &hit, 5, mask))
    transform()->SetPosition(hit.point);
}

void sc_flag::FindFriend() {
  if (!script_game) return;
  const eng::Vector3 at = transform()->position();
  for (const auto& r : script_game->man) {
    sc_man* m = r.get();
    if (!Living(m) || m->team != team || eng::Vector3::Distance(m->transform()->position(), at) >= distance) continue;
    // Raised only around this call, so FlagBase leaves old_condition at Dropped and Update can
    // announce the return.
    touch_return_ = true;
    FlagBase();
    touch_return_ = false;
    return;
  }
}

void sc_flag::FindOwner() {
  if (!script_game) return;
  const eng::Vector3 at = transform()->position();
  // The first match in list order takes the flag, not the nearest. A soldier exactly at the touch
  // radius is still too far.
  for (const auto& r : script_game->man) {
    sc_man* m = r.get();
    if (!Living(m) || m->team < 0 || m->team == team) continue;
    // One pair of hands: a soldier carrying another team's flag leaves this one.
    if (m->script_flag && m->script_flag.get() != this) continue;
    if (eng::Vector3::Distance(m->transform()->position(), at) >= distance) continue;
    FlagTaken(m);
    return;
  }
}

void sc_flag::FindBase() {
  sc_man* carrier = owner.get();
  if (!Living(carrier) || !script_game) return;
  const ClassTeam* home = TeamAt(script_game.get(), carrier->team);
  const auto* own = home ? dynamic_cast<const sc_flag*>(home->script_flag.get()) : nullptr;
  // No score without the carrier's own flag standing at its base: while that one is taken or
  // dropped, he has to wait.
  if (!own || own == this || own->condition != Condition::Base || !own->base_point) return;
  // This flag's position stands in for the carrier's, as Update set it when it last followed him.
  if (eng::Vector3::Distance(transform()->position(), own->base_point->position()) >= distance) return;
  // The carrier's team wins and the flag's team loses: a soldier of team 1 bringing in team 0's
  // flag gives WinnerRound(1, 0).
  script_game->WinnerRound(carrier->team, team);
  FlagBase();
}

void sc_flag::OnSerializeNetworkView(eng::NetworkStream& stream) {
  if (stream.isWriting()) {
    // The reading half takes the values in this same order and with these types, so a change here
    // needs the same change below.
    stream.SendNext(transform()->position());
    stream.SendNext(static_cast<int>(condition));
    stream.SendNext(team);
    stream.SendNext(bp_index);
    return;
  }
  const std::string who = gameObject()->name.str() + " stream: ";
  eng::Vector3 position;
  if (stream.ReceiveNext(position)) {
    if (eng::IsFinite(position))
      network_pos = position;
    else
      eng::LogOnce(eng::LogLevel::Warning, who + "a position that is not finite refused");
  }
  int value = 0;
  if (stream.ReceiveNext(value)) {
    // Checked before the cast, so the field only holds a named state: 3 is accepted as Taken,
    // while 4 leaves the old one.
    if (value >= static_cast<int>(Condition::None) && value <= static_cast<int>(Condition::Taken))
      condition = static_cast<Condition>(value);
    else
      eng::LogOnce(eng::LogLevel::Warning, who + "condition " + std::to_string(value) + " refused");
  }
  if (stream.ReceiveNext(value)) {
    // Without the manager or its team list every team number is refused and the current one stays.
    if (TeamAt(script_game.get(), value))
      team = value;
    else
      eng::LogOnce(eng::LogLevel::Warning, who + "team " + std::to_string(value) + " refused");
  }
  if (stream.ReceiveNext(value)) {
    const int areas =
        script_game && script_game->game_setting ? static_cast<int>(script_game->game_setting->spawn_area.size()) : 0;
    // -1 means no base and passes even when no spawn areas are known.
    if (value >= -1 && value < areas)
      bp_index = value;
    else
      eng::LogOnce(eng::LogLevel::Warning, who + "base index " + std::to_string(value) + " refused");
  }
  // Lets Update start applying team, base and state on a remote copy.
  received_ = true;
}

void sc_flag::Reflect(eng::TypeBuilder<sc_flag>& t) {
  using T = sc_flag;
  // The private received_ and touch_return_ are left out, being working state of the running copy.
  t.Field("script_game", &T::script_game)
      .Field("net_view", &T::net_view)
      .Field("base_point", &T::base_point)
      .Field("mesh", &T::mesh)
      .Field("dropped", &T::dropped)
      .Field("owner", &T::owner)
      .Field("condition", &T::condition)
      .Field("old_condition", &T::old_condition)
      .Field("texture", &T::texture)
      .Field("team", &T::team)
      .Field("old_team", &T::old_team)
      .Field("distance", &T::distance)
      .Field("find_owner_timer", &T::find_owner_timer)
      .Field("bp_index", &T::bp_index)
      .Field("bp_index_old", &T::bp_index_old)
      .Field("network_pos", &T::network_pos)
      .Method("SetTeam", &T::SetTeam)
      .Method("SetBasePoint", &T::SetBasePoint)
      .Method("FlagBase", &T::FlagBase)
      .Method("FlagDropped", &T::FlagDropped);
}
ENG_DEFINE_COMPONENT(sc_flag)
