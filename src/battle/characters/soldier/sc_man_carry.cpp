// What a soldier carries besides his weapons (a flag, the bomb, a town walker's mug), his
// gestures and whole-body activities, his voice, and the three sound players with their
// level-of-detail gate.
#include <string>
#include <string_view>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/characters/soldier/sc_take_object.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "language/sc_language.h"

namespace {

// Flags and the bomb share one table with a single index: the flag of team 0 is object 1 and that
// of team 1 is object 2. A team 3 would land on 4, the bomb's own entry, so the team count and
// this number depend on each other.
constexpr int kBomb = 4;  // carried-object index of the bomb; the flags are 1 + team

using soldier::AnimInt;
using soldier::At;
using soldier::GameOf;
using soldier::Who;

// Null means either no game or no such entry. Callers treat both as a refusal, except DropObject,
// which still clears the object.
const ClassTakeObject* TakeRecord(sc_man& m, int index) {
  sc_game* g = GameOf(m);
  return g ? At(g->take_object, index) : nullptr;
}

// Carrying a flag or the bomb is decided where they run: offline, on the master client, or
// by the soldier's owner for himself. A call from anyone else is dropped.
bool FromDecider(const sc_man& m, const char* call) {
  if (Functions::SentByActor(m.net_view.get(), true)) return true;
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  eng::LogOnce(eng::LogLevel::Warning, Who(m) + ": " + call + " from participant " +
                                           std::to_string(sender ? sender->actor_number : 0) +
                                           " dropped: only the master client or the soldier's owner decides it");
  return false;
}

// Speaks from a voice table by the soldier's body kind.
void Speak(sc_man& m, const std::vector<std::shared_ptr<ClassAudioClip2>>& table) {
  // Silent without a unit, since the body kind picks the entry, or when the table has no entry for
  // that kind. Language, clip and the distance gate are settled later in PlaySoundEffectLanguage.
  if (!m.unit) return;
  if (const ClassAudioClip2* voice = At(table, m.unit->man)) m.PlaySoundEffectLanguage(voice->sound, false);
}

// A gesture already running (doing_local) does not count as busy, so a new cheer or command
// replaces it.
bool Busy(const sc_man& m) { return m.kick || m.hit || m.shielding || m.doing != EnumDoing::none; }

}  // namespace

// ---- carried objects ----

void sc_man::TakeObject(int index) {
  // The record is looked up before anything is dropped, so a bad index leaves the soldier with
  // what he carries. Index 0 needs no record: it means empty hands.
  const ClassTakeObject* record = index != 0 ? TakeRecord(*this, index) : nullptr;
  if (index != 0 && !record) {
    eng::LogOnce(eng::LogLevel::Warning,
                 Who(*this) + ": carried object " + std::to_string(index) + " is not in the table; refused");
    // current_take_object may already hold the refused number. Putting it back in step with
    // old_take_object keeps the pair describing what is really carried.
    current_take_object = old_take_object;
    return;
  }
  // Going from a flag (1) to the bomb (4) drops the flag first, which also ends its pose. With
  // nothing carried and a new index, the drop is skipped.
  if (index == 0 || old_take_object != 0) DropObject();
  if (index == 0) return;
  // Such an object takes over the arms: guard down, weapon slot 0, then the carrying pose.
  // DropObject reads the same flag to undo this, so the two branches must stay paired.
  if (record->doing) {
    Shield(false, false);
    WeaponSelect(0, false, false);
    doing_local = EnumDoingLocal::take_object;
    AnimInt(*this, "doing_local", record->anim_index);
  }
  // Set before the model is loaded, so an object whose model is missing still counts as carried
  // and DropObject can end its pose.
  old_take_object = current_take_object = index;
  eng::Transform* model = record->take_object ? record->take_object->Load() : nullptr;
  if (!model) return;
  const int b = static_cast<int>(record->bone);
  // A bone number outside the list gives a null parent instead of an out-of-range read.
  eng::Transform* at = b >= 0 && b < static_cast<int>(bone.size()) ? bone[static_cast<size_t>(b)].get() : nullptr;
  take_object_transform = CreateArmor(model, nullptr, 0, at);
  script_take_object =
      take_object_transform ? take_object_transform->gameObject()->GetComponent<sc_take_object>() : nullptr;
}

void sc_man::DropObject() {
  // Either sign of a load is enough to go on: a number without a model, or a model without a
  // number.
  if (old_take_object == 0 && !take_object_transform) return;
  // Must be read before old_take_object is zeroed below, or the carrying pose would not be ended
  // and the weapon would stay put away.
  const ClassTakeObject* record = TakeRecord(*this, old_take_object);
  if (record && record->doing) {
    doing_local = EnumDoingLocal::none;
    AnimInt(*this, "doing_local", 0);
    WeaponSelectCurrent();
  }
  old_take_object = current_take_object = 0;
  // An object already waiting for destruction is not destroyed a second time. The references are
  // cleared either way.
  if (take_object_transform && !take_object_transform->gameObject()->destroyPending())
    eng::Destroy(take_object_transform->gameObject());
  take_object_transform = nullptr;
  script_take_object = nullptr;
}

// Online the request goes to the machine owning this soldier, which alone changes the carried
// object; offline the same handler runs directly.
void sc_man::TakeObjectBomb(bool on) {
  if (net_view)
    net_view->RPC("TakeObjectBombNet", Functions::TargetOwner(net_view.get()), {on});
  else
    TakeObjectBombNet(on);
}

void sc_man::TakeObjectBombNet(bool on) {
  if (!FromDecider(*this, "TakeObjectBombNet")) return;
  if (!on) {
    script_bomb = nullptr;
    DropObject();
    return;
  }
  sc_game* g = GameOf(*this);
  // Checked before the flag link is cleared, so a refused bomb costs him nothing he holds.
  if (!TakeRecord(*this, kBomb) || !g) {
    eng::LogOnce(eng::LogLevel::Warning, Who(*this) + ": the bomb is not in the carried-object table; refused");
    return;
  }
  script_flag = nullptr;  // a flag he held is dropped for the bomb
  // Without game settings the link is null, yet the object is still taken.
  script_bomb = g->game_setting ? g->game_setting->bomb : nullptr;
  TakeObject(kBomb);
}

void sc_man::TakeObjectFlag(bool on, int flag) {
  if (net_view)
    net_view->RPC("TakeObjectFlagNet", Functions::TargetOwner(net_view.get()), {on, flag});
  else
    TakeObjectFlagNet(on, flag);
}

void sc_man::TakeObjectFlagNet(bool on, int flag) {
  if (!FromDecider(*this, "TakeObjectFlagNet")) return;
  if (!on) {
    script_flag = nullptr;
    DropObject();
    return;
  }
  sc_game* g = GameOf(*this);
  // The flag number is used twice: as the team's index here and, plus one, as the carried object.
  // Both entries must exist before the bomb link is let go.
  const ClassTeam* team_entry = g ? At(g->team, flag) : nullptr;
  if (!team_entry || !TakeRecord(*this, flag + 1)) {
    eng::LogOnce(eng::LogLevel::Warning,
                 Who(*this) + ": TakeObjectFlagNet for team " + std::to_string(flag) + " dropped: no such flag");
    return;
  }
  script_bomb = nullptr;  // the bomb he held is dropped for the flag
  script_flag = team_entry->script_flag;
  TakeObject(flag + 1);
}

// ---- activities and gestures ----

void sc_man::Doing(EnumDoing state, int condition) {
  // Repeating the current activity does nothing, so a new condition alone does not reach the
  // animator.
  if (doing == state) return;
  // Swing, combat stance and guard are ended before the new activity is recorded.
  KickFalse();
  fight = false;
  fight_timer = 0;
  Shield(false, false);
  doing = state;
  if (sc_game* g = GameOf(*this)) {
    const int i = static_cast<int>(state);
    // The table turns the activity into the animator's own number. An activity beyond its end
    // leaves that parameter unchanged, though doing and the condition still change.
    if (i >= 0 && i < static_cast<int>(g->doing_man.size())) AnimInt(*this, "doing", g->doing_man[static_cast<size_t>(i)]);
  }
  AnimInt(*this, "doing_condition", condition);
}

void sc_man::DoingLocalFalse() {
  AnimInt(*this, "doing_local", 0);
  doing_local = EnumDoingLocal::none;
}

void sc_man::Cheer() {
  if (Busy(*this)) return;
  // The upper bound is excluded, so the gesture is 1 or 2.
  const int gesture = eng::Random::Range(1, 3);
  doing_local_index = gesture;
  AnimInt(*this, "doing_local", gesture);
  doing_local = EnumDoingLocal::cheer;
  if (sc_game* g = GameOf(*this)) Speak(*this, g->voice_cheer);
}

void sc_man::CheeringPlayer() {
  // Each burst goes on with a chance of two in three, so a winning side's cheering dies out.
  if (eng::Random::Range(0, 3) == 0) return;
  // The first call rolls as well, so a soldier may not cheer at all. One cheer has a chance of
  // 2/3, two in a row 4/9, three 8/27.
  Action(EnumAction::cheer);
  Invoke("CheeringPlayer", 5);
}

void sc_man::CommandAttack() {
  // Unlike Cheer, a busy soldier still shouts the command; only the gesture is skipped.
  if (!Busy(*this)) {
    const bool ranged = current_weapon && current_weapon->kick_type &&
                        current_weapon->kick_type->type == EnumWeaponType::bow;
    AnimInt(*this, "doing_local", ranged ? 4 : 3);
    doing_local = EnumDoingLocal::command;
  }
  if (sc_game* g = GameOf(*this)) Speak(*this, g->voice_command_attack);
}

void sc_man::Action(EnumAction action) {
  // The action travels as its number, so the enumerators' values must agree on every machine.
  if (net_view)
    net_view->RPC("ActionNet", eng::RpcTarget::All, {static_cast<int>(action)});
  else
    ActionNet(static_cast<int>(action));
}

void sc_man::ActionNet(int action) {
  // His own machine's gestures, or the master's cheer for a won round.
  if (!Functions::SentByActor(net_view.get(), true)) {
    const eng::NetworkPlayerPtr sender = eng::Network::Sender();
    eng::LogOnce(eng::LogLevel::Warning, "ActionNet on " + Who(*this) + " from player " +
                                             std::to_string(sender ? sender->actor_number : 0) +
                                             " dropped: neither his machine nor the master client");
    return;
  }
  sc_game* g = GameOf(*this);
  if (!g) return;
  switch (static_cast<EnumAction>(action)) {
    case EnumAction::attack:
      Speak(*this, g->voice_attack);
      break;
    case EnumAction::attack_enemy:
      Speak(*this, g->voice_attack_enemy);
      break;
    case EnumAction::laugh:
      // Laughter has no language level: one random clip of the body kind's entry. The last
      // argument lets it cut off a line being spoken.
      if (const ClassAudioClip* laugh = unit ? At(g->voice_laugh, unit->man) : nullptr; laugh && !laugh->sound.empty()) {
        const auto& path = laugh->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(laugh->sound.size())))];
        PlaySoundEffectVoice(eng::Resources::Load<eng::AudioClip>(path.path), laugh->volume, false);
      }
      break;
    case EnumAction::cheer:
      Cheer();
      break;
    case EnumAction::siege_force:
      Speak(*this, g->voice_siege_force);
      break;
    case EnumAction::command_attack:
      CommandAttack();
      break;
    default:
      break;
  }
}

// Both go through Action, so online the shout is requested on every machine, not just this one.
void sc_man::VoiceAttack() { Action(EnumAction::attack); }
void sc_man::VoiceAttackEnemey() { Action(EnumAction::attack_enemy); }

// ---- sound players ----

bool sc_man::SoundAllowed() const {
  // The options come through the game, or through the info component when the game gives none. A
  // broken link anywhere on the way, or a lod_visible outside the table, means silence.
  const sc_info_simple* simple = script_game ? script_game->script_info_simple.get() : nullptr;
  if (!simple && script_info) simple = script_info->script_info_simple.get();
  const ClassFightOpt* options = simple ? simple->current_fight_opt.get() : nullptr;
  const ClassFOLodMan* level = options ? At(options->lod_man, lod_visible) : nullptr;
  return level && level->audio;
}

void sc_man::PlaySoundEffect(const eng::AssetRef<eng::AudioClip>& clip, float volume) {
  if (!audio_source || !SoundAllowed()) return;
  if (!audio_source->enabled()) audio_source->SetEnabled(true);
  // One source serves the soldier's effects, so a new sound takes the place of the one before.
  audio_source->clip = clip;
  audio_source->SetVolume(volume);
  audio_source->Play();
}

void sc_man::PlaySoundEffect(const ClassAudio& audio) {
  // The overload called below tests this again; testing here first spares loading a clip that
  // would not be heard.
  if (!audio_source || !SoundAllowed()) return;
  PlaySoundEffect(eng::Resources::Load<eng::AudioClip>(audio.audio.path), audio.volume);
}

void sc_man::PlaySoundEffectVoice(const eng::AssetRef<eng::AudioClip>& clip, float volume, bool only_when_silent) {
  if (!audio_source_voice || !SoundAllowed()) return;
  // With the flag set, a line in progress is left to finish and the new one is dropped, not
  // queued.
  if (only_when_silent && audio_source_voice->isPlaying()) return;
  if (!audio_source_voice->enabled()) audio_source_voice->SetEnabled(true);
  audio_source_voice->clip = clip;
  audio_source_voice->Play();
  audio_source_voice->SetVolume(volume);
}

void sc_man::PlaySoundEffectLanguage(const std::vector<std::shared_ptr<ClassAudioClip>>& by_language, bool loop) {
  if (!audio_source_voice || !SoundAllowed()) return;
  const sc_language* language = script_game ? script_game->language.get() : nullptr;
  // The game's language object wins; the static index serves when there is none.
  const int chosen = language ? language->language : sc_language::language_index;
  // A table without the chosen language speaks the first one.
  const ClassAudioClip* voice = At(by_language, chosen);
  // The fallback covers a missing entry only. A chosen language that has an entry without clips
  // stays silent.
  if (!voice) voice = At(by_language, 0);
  if (!voice || voice->sound.empty()) return;
  // The size is excluded from the range: three clips give 0, 1 or 2. The empty list was turned
  // away above, so the index is valid.
  const auto& path = voice->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(voice->sound.size())))];
  if (!audio_source_voice->enabled()) audio_source_voice->SetEnabled(true);
  audio_source_voice->clip = eng::Resources::Load<eng::AudioClip>(path.path);
  audio_source_voice->loop = loop;  // taken when the clip starts
  audio_source_voice->Play();
  audio_source_voice->SetVolume(voice->volume);
}
