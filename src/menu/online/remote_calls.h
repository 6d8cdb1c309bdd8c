#pragma once
// Every remote call of the game and who may send it: the room server refuses the rest
// (banneret-server is given this table) and the client runs only these (the game sets it
// at start). Header only, without game code, so the server can take it. The receivers keep
// their own checks of the sender and the arguments; "anyone" calls are judged there (a
// blow by the attacker it names, a vote by the voter's presence).
#include "engine/net/protocol.h"

namespace remote_calls {

inline eng::net::CallRules Table() {
  using S = eng::net::CallSender;
  return {
      // Soldiers: blows come from the attacker's machine, the rest from the soldier's own.
      {"DamageNet", S::Anyone},          // soldier, horse, gate and bomb
      {"HitVisualNet", S::Anyone},
      {"ShieldDamageNet", S::Anyone},
      {"HitWeaponVisualNet", S::Owner},
      {"ActionNet", S::Anyone},          // the owner's, or the master's cheer (the receiver checks)
      {"RequestParamsNet", S::Anyone},   // soldier and participant record: a copy asks
      {"SendParamsNet", S::Owner},       // soldier and participant record: the owner answers
      {"TakeObjectBombNet", S::Master},  // the flag and bomb rules run on the master
      {"TakeObjectFlagNet", S::Master},
      {"DestroyObjectNet", S::Master},   // soldier, record, damageable object: the owner's own runs here
      // Horses and siege engines: a rider's machine asks and names its rider.
      {"DamageALLNet", S::Anyone},
      {"SetOwnerNet", S::Anyone},
      {"SetViewIDNet", S::Anyone},
      // Siege engines: the fire cycle's events come from the engine's owner.
      {"FireNet", S::Owner},
      {"LoadNet", S::Owner},
      {"LoadSoundNet", S::Owner},
      {"LoadedNet", S::Owner},
      {"CreateProjectileNet", S::Owner},
      // The gate: its owner's fall and opening; the bomb's burst from the master.
      {"DeathNet", S::Owner},
      {"OpenNet", S::Owner},
      {"ExplosionNet", S::Master},
      // The battle manager.
      {"AttackArcherFake", S::Anyone},  // the shooter's machine
      {"AddKillsListNet", S::Anyone},   // the killer's machine books the kill
      {"VoteNet", S::Anyone},
      {"VotePlusNet", S::Anyone},
      {"VoteWindowNet", S::Master},
      {"WinnerRoundNet", S::Master},
      {"WinnerNet", S::Master},
      {"StartModALL", S::Master},
      // The participant record: the round machine and moderation.
      {"RestartNet", S::Master},
      {"ResetNet", S::Master},
      {"StartRoundNet", S::Master},
      {"KickNet", S::Master},
      {"BanNet", S::Master},
      {"BanMinNet", S::Master},
      {"BanForeverNet", S::Master},
      {"UnBanNet", S::Master},
      {"KillNet", S::Master},
      // The connection logic: joins, chat lines and one's own ban come from anyone.
      {"InfoAddNet", S::Anyone},
  };
}

}  // namespace remote_calls
