// Settings applied to every soldier of the battle at once (developer commands and the saved
// options), the shadowed screen text, and the interface sounds on the battle's own source.
#include <string>

#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"
#include "language/sc_language.h"

namespace {

// The toggles are named for canvas controls, and the battle manager's object has a network
// view online: a call by name from another player is refused.
bool CalledHere(const char* what) {
  // A missing sender counts as local: it means the method was called directly on this machine and
  // not through the network.
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!sender || sender->is_local) return true;
  eng::LogWarning(std::string(what) + " from actor " + std::to_string(sender->actor_number) +
                  " dropped: it is a control of this machine");
  return false;
}

// The team badge of a soldier's squad marker: its declared renderer field "team_point".
eng::Renderer* TeamBadge(const sc_man& m) {
  if (!m.script_squad_gui) return nullptr;
  // The badge is found through the field table because the marker is held here without its
  // concrete type. Both tests are needed: Member hands back an untyped pointer, so a field named
  // "team_point" of another type would make the cast below read the wrong kind of object.
  for (const eng::FieldInfo* f : m.script_squad_gui->Info().AllFields())
    if (f->name == "team_point" && f->ops == &eng::detail::OpsOf<eng::Ref<eng::Renderer>>())
      return static_cast<eng::Ref<eng::Renderer>*>(f->access->Member(m.script_squad_gui.get()))->get();
  return nullptr;
}

// The stored "team_points" is 0 or 1; anything else is read as off.
bool StoredTeamPoints() {
  const int stored = eng::Settings::GetInt("team_points", 0);
  if (stored != 0 && stored != 1) {
    eng::LogWarning("Game: the stored team_points " + std::to_string(stored) + " is not 0 or 1; team badges stay off");
    return false;
  }
  return stored == 1;
}

// The game's own reference wins, then the shared instance, then language 0. The number is not
// checked against any list here, so callers must test its range before indexing with it.
int LanguageOf(const eng::Ref<sc_language>& language) {
  if (language) return language->language;
  if (sc_language::instance) return sc_language::instance->language;
  return 0;
}

}  // namespace

void sc_game::ActivateMan() {
  if (!CalledHere("ActivateMan")) return;
  // The flag is flipped once and then pushed to every soldier, so all of them end in the same
  // state even if some had been switched separately before.
  activate_man = !activate_man;
  for (const auto& m : man)
    if (m && m->transform_child) m->transform_child->gameObject()->SetActive(activate_man);
}

void sc_game::ActivateManSkeleton() {
  activate_man_skeleton = !activate_man_skeleton;
  for (const auto& m : man)
    if (m && m->spine_2) m->spine_2->gameObject()->SetActive(activate_man_skeleton);
}

void sc_game::ActivateVisibling() {
  if (!CalledHere("ActivateVisibling")) return;
  activate_visibling = !activate_visibling;
  for (const auto& m : man) {
    if (!m) continue;
    // While it may still hide itself, so the hidden ones come back.
    if (!activate_visibling) m->SetVisible(true);
    m->visibling = activate_visibling;
  }
}

void sc_game::ActivateShield() {
  if (!CalledHere("ActivateShield")) return;
  activate_shield = !activate_shield;
  for (const auto& m : man)
    if (m) m->Shield(activate_shield, false);
}

void sc_game::IsKinematic(bool kinematic) {
  // Dead soldiers are passed over and keep the physics state they already have.
  for (const auto& m : man)
    if (m && !m->death) m->IsKinematic(kinematic);
}

void sc_game::OptimizeGrounded() {
  // The new value reaches only soldiers alive at this moment; the flag itself stays in the game
  // object.
  optimize_grounded = !optimize_grounded;
  for (const auto& m : man)
    if (m && !m->death) m->OptimizeGrounded(optimize_grounded);
}

void sc_game::ActivateTeamPoints() {
  // In the Empty mode the method leaves before the setting is read, so team_points keeps its
  // former value.
  if (!CalledHere("ActivateTeamPoints") || game_mod == EnumGameMod::Empty) return;
  // Unlike the toggles above, this reads the stored option instead of flipping the flag, so
  // calling it twice gives the same result. Soldiers with player set are skipped, and so is a
  // soldier whose marker has no badge.
  team_points = StoredTeamPoints();
  for (const auto& m : man)
    if (m && !m->player)
      if (eng::Renderer* badge = TeamBadge(*m)) badge->SetEnabled(team_points);
}

void sc_game::SetAnimationParams() {
  if (!CalledHere("SetAnimationParams")) return;
  // The factor belongs to the current fight options; without them the soldiers keep the factor
  // they have.
  if (!script_info_simple || !script_info_simple->current_fight_opt) return;
  const int factor = script_info_simple->current_fight_opt->skip_frame_factor;
  // The cast leaves out soldiers whose animation object is missing or of another class, as only
  // sc_animation_man has the factor.
  for (const auto& m : man)
    if (m)
      if (auto* player = dynamic_cast<sc_animation_man*>(m->animation_man.get())) player->skip_frame_factor = factor;
}

void sc_game::DrawText(const eng::Vector2& position, const std::string& text, int style, float font_size) {
  if (style != 0 || !gui_style_0) return;
  // Text scales with the screen: a is one hundredth of width plus height. At 1920 by 1080 it is
  // 30, so a font_size of 1.5 gives 45 and the shadow offset is 3.
  const float a = static_cast<float>(eng::Screen::width() + eng::Screen::height()) * 0.01f;
  gui_style_0->fontSize = static_cast<int>(a * font_size);
  const float offset = a / 10;
  // The black copy goes first, shifted up and left, so that the white text covers it. GUI::color
  // is shared by later drawing, and it is left white here.
  eng::GUI::color = eng::Color::black();
  eng::GUI::Label(eng::Rect(position.x - offset, position.y - offset, 100, 100), text, *gui_style_0);
  eng::GUI::color = eng::Color::white();
  eng::GUI::Label(eng::Rect(position.x, position.y, 100, 100), text, *gui_style_0);
}

void sc_game::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, float volume) {
  if (!audio_source) return;
  // The source may have been switched off, so it is enabled before Play. Clip and volume are also
  // set first, because Play starts whatever the source holds. There is one source, so each new
  // sound takes over its clip and volume.
  if (!audio_source->enabled()) audio_source->SetEnabled(true);
  audio_source->clip = eng::AssetRef<eng::AudioClip>(clip);
  audio_source->SetVolume(volume);
  audio_source->Play();
}

void sc_game::PlaySoundEffect(EnumSoundEffect effect, float volume) {
  // The enum value is the position in sound_effect, so the list must keep the order of the enum. A
  // value beyond the list plays nothing.
  const int index = static_cast<int>(effect);
  if (index < 0 || index >= static_cast<int>(sound_effect.size())) return;
  PlaySound(eng::Resources::Load<eng::AudioClip>(sound_effect[static_cast<size_t>(index)].path).shared(), volume);
}

void sc_game::PlaySoundLanguage(const ClassAudioClip& clip) {
  if (clip.sound.empty()) return;
  const int chosen = LanguageOf(language);
  // A language without its own recording falls back to entry 0, which exists because an empty list
  // has already returned. With two sounds, language 1 plays sound[1] and language 2 plays
  // sound[0].
  const size_t at = chosen >= 0 && chosen < static_cast<int>(clip.sound.size()) ? static_cast<size_t>(chosen) : 0;
  PlaySound(eng::Resources::Load<eng::AudioClip>(clip.sound[at].path).shared(), clip.volume);
}

void sc_game::PlaySoundLanguage(const std::vector<std::shared_ptr<ClassAudio>>& clips, int index) {
  // The entry at index must exist whatever the language is: its volume is always used, and its
  // audio is the fallback.
  if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[static_cast<size_t>(index)]) return;
  const int chosen = LanguageOf(language);
  const ClassAudio* entry = clips[static_cast<size_t>(index)].get();
  if (chosen >= 0 && chosen < static_cast<int>(clips.size()) && clips[static_cast<size_t>(chosen)])
    entry = clips[static_cast<size_t>(chosen)].get();
  PlaySound(eng::Resources::Load<eng::AudioClip>(entry->audio.path).shared(),
            clips[static_cast<size_t>(index)]->volume);
}
