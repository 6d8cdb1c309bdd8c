#pragma once
// A team's flag of capture the flag. It stands at its team's base until a soldier of another
// team comes near and carries it off; when the carrier falls it lies on the ground until a
// team-mate touches it (it goes home) or an enemy takes it again. A carrier who brings it to
// his own team's base while his own flag stands there wins the round. Offline, or on the
// master client, this copy decides; the others follow its state stream.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/net/network.h"

class sc_man;
class sc_game;

class sc_flag : public eng::Behaviour, public eng::NetworkObserver {
  ENG_COMPONENT(sc_flag, eng::Behaviour)
 public:
  enum class EnumCondition { None = 0, Base = 1, Dropped = 2, Taken = 3 };

  eng::Ref<sc_game> script_game;  // set by the creator, else found as "Game"
  eng::Ref<eng::NetworkView> net_view;
  eng::Ref<eng::Transform> base_point;  // the flag point of the team's spawn area
  eng::Ref<eng::Transform> mesh;        // the standing model
  eng::Ref<eng::Transform> dropped;     // the lying model, its children in the order of mesh's
  eng::Ref<sc_man> owner;               // the carrier while Taken
  EnumCondition condition = EnumCondition::None;
  EnumCondition old_condition = EnumCondition::None;  // what the models show
  std::vector<eng::AssetRef<eng::Texture>> texture;   // the cloth of each team
  int team = 0;
  int old_team = -1;
  float distance = 3;  // touch radius
  float find_owner_timer = 0;
  int bp_index = -1;  // spawn area of the base
  int bp_index_old = -1;
  eng::Vector3 network_pos;  // from the stream of the view's owner

  // Touches are checked once a second; a remote copy further behind than kJumpDistance
  // jumps, a nearer one glides at kGlideSpeed.
  static constexpr float kCheckSeconds = 1;
  static constexpr float kJumpDistance = 10;
  static constexpr float kGlideSpeed = 100;

  // Offline the view goes; the battle manager is found when not set.
  void Awake() override;
  // The remote copy's glide, the deciding copy's touch checks and carrier, then at most one
  // of team, base and state applied.
  void Update() override;

  // The team's flag: its cloth on both models, the team record's flag if it has none, home.
  void SetTeam(int _team);
  // The base is the flag point of spawn area `_point`.
  void SetBasePoint(int _point);
  // Shows the state's model and speaks its announcement.
  void SetCondition(EnumCondition _condition);
  // Carried off by `_man`.
  void FlagTaken(sc_man* _man);
  // Home at the base point, carried by nobody.
  void FlagBase();
  // On the ground below where it is, carried by nobody.
  void FlagDropped();
  // The touch checks: a team-mate returns a dropped flag, an enemy takes it, a carrier
  // scores at his own base.
  void FindFriend();
  void FindOwner();
  void FindBase();

  // Position, condition, team, base index. A read condition, team or base index out of
  // range, or a position that is not finite, is dropped with a log line.
  void OnSerializeNetworkView(eng::NetworkStream& stream) override;

  static void Reflect(eng::TypeBuilder<sc_flag>& t);

 private:
  // This copy follows another's stream.
  bool Remote() const;
  void ShowModels(EnumCondition shown);
  bool received_ = false;      // a remote copy has had its first state
  bool touch_return_ = false;  // FlagBase from a team-mate's touch, not a round start
};
