/*
 * Shows and edits the player's name and avatar for either a running campaign or the device
 * profile. Opening builds the avatar tiles the first time and only refreshes them later, then
 * fills the name and statistics from the campaign if there is one, else from the profile. Tiles
 * sit at the same index as their avatars, and current_avatar_index remembers which one carries the
 * mark. Choices change the records in memory; going back asks the profile to save itself before
 * the window closes.
 */
#include "menu/wn_profile.h"

#include <string>

#include "campaign/map/sc_global_player.h"
#include "data/records/world.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_kit.h"

namespace {

void Show(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// The store the window was activated with, else the scene's: the campaign opens the profile
// without handing one over.
const sc_language* Texts(const eng::Ref<sc_language>& own) { return own ? own.get() : sc_language::instance.get(); }

}  // namespace

// With an empty avatar list this still returns 0, so the users of the result check it against
// their own list again, as Tile and ShowAvatar do.
int wn_profile::ProfileAvatar() const {
  const sc_info_simple* simple = script_info_simple.get();
  if (!simple || !simple->prifile_info) return 0;
  const int i = simple->prifile_info->avatar;
  return i >= 0 && i < static_cast<int>(simple->avatar.size()) ? i : 0;
}

// Null has two meanings: the index is out of range, or no tile could be made for that avatar and
// its place was left empty.
ui_avatar_element* wn_profile::Tile(int index) const {
  return index >= 0 && index < static_cast<int>(element.size()) ? element[static_cast<size_t>(index)].get() : nullptr;
}

// When the index, the record or its sprite is missing, the picture shown before stays.
void wn_profile::ShowAvatar(int index) {
  const sc_info_simple* simple = script_info_simple.get();
  if (!image_avatar || !simple || index < 0 || index >= static_cast<int>(simple->avatar.size())) return;
  const auto& a = simple->avatar[static_cast<size_t>(index)];
  if (a && a->sprite) image_avatar->sprite = a->sprite->LoadAsync();
}

void wn_profile::Activate() {
  // Tiles are made once per window object, so a second opening does not double them and keeps the
  // mark and picture of the last choice.
  if (!create)
    CreateAvatars();
  else
    UpdateAvatars();
  // The campaign's data wins when both sources are set. The two loaders use their source without
  // testing it, so they rely on this check.
  if (script_info)
    LoadOfflineProfile();
  else if (script_info_simple)
    LoadOnlineProfile();
}

void wn_profile::CreateAvatars() {
  create = true;
  const sc_info_simple* simple = script_info_simple.get();
  if (simple) {
    for (size_t i = 0; i < simple->avatar.size(); ++i) {
      const auto& a = simple->avatar[i];
      // The pack number picks both the template and the container. A missing avatar record falls
      // back to pack 0.
      const size_t p = a ? static_cast<size_t>(a->pack) : 0;
      eng::Transform* tpl = p < avatar_element.size() ? avatar_element[p].get() : nullptr;
      eng::Transform* parent = p < pack.size() ? pack[p].get() : nullptr;
      eng::Transform* t = tpl && parent ? CreateElement(tpl, parent) : nullptr;
      ui_avatar_element* tile = t ? t->gameObject()->GetComponent<ui_avatar_element>() : nullptr;
      if (!tile) {
        eng::LogWarning("wn_profile: no tile for avatar " + std::to_string(i) + " of pack " + std::to_string(p));
        // The empty place keeps the later tiles aligned: if avatar 2 has no tile, avatar 3 must
        // still be found at element 3.
        element.emplace_back();
        continue;
      }
      if (tile->avatar && a && a->sprite) tile->avatar->sprite = a->sprite->LoadAsync();
      // The templates are hidden in the window; their copies show.
      t->gameObject()->SetActive(true);
      tile->script_profile = this;
      tile->index = static_cast<int>(i);
      // Each copy starts unmarked; SelectCurrentAvatar marks the one in use after the loop.
      if (tile->apply) Show(tile->apply.get(), false);
      element.emplace_back(tile);
    }
  }
  UpdateAvatars();
  SelectCurrentAvatar(ProfileAvatar());
}

void wn_profile::UpdateAvatars() {
  const sc_info_simple* simple = script_info_simple.get();
  if (!simple) {
    // Before the packs are known the first caption is the free pack's, in the player's language.
    if (!text_pack.empty() && text_pack[0])
      text_pack[0]->text = LanguageText(Texts(language), &sc_language::menu_window, 52, "Free avatars");
    return;
  }
  // Captions and packs are paired by position, so the shorter of the two lists sets the end.
  for (size_t i = 0; i < text_pack.size() && i < simple->p_avatar.size(); ++i) {
    eng::UI::Text* t = text_pack[i].get();
    const auto& p = simple->p_avatar[i];
    if (!t || !p) continue;
    if (p->pack != EnumAvatar::free) {
      t->text = p->name;
      t->color = eng::Color::green();
    } else {
      t->text = LanguageText(Texts(language), &sc_language::menu_window, 52, "Free avatars");
    }
  }
  for (const auto& ref : element) {
    // Skips the empty places left by CreateAvatars as well as indices beyond the avatar list.
    ui_avatar_element* tile = ref.get();
    if (!tile || tile->index < 0 || tile->index >= static_cast<int>(simple->avatar.size())) continue;
    const auto& a = simple->avatar[static_cast<size_t>(tile->index)];
    // Tiles of the free pack keep their template's look; the others switch from the red shop mark
    // to the green one.
    if (!a || a->pack == EnumAvatar::free) continue;
    if (tile->shop_green) Show(tile->shop_green.get(), true);
    if (tile->shop_red) Show(tile->shop_red.get(), false);
    if (eng::UI::PushButton* b = tile->button.get()) {
      b->colors.normalColor = eng::Color::green();
      b->colors.pressedColor = eng::Color::red();
    }
  }
}

// Used for the first mark on fresh tiles: it neither clears an earlier mark nor writes the profile
// or plays the click, which SelectAvatar does.
void wn_profile::SelectCurrentAvatar(int index) {
  current_avatar_index = index;
  if (ui_avatar_element* tile = Tile(index); tile && tile->apply) Show(tile->apply.get(), true);
  ShowAvatar(index);
}

void wn_profile::SelectAvatar(int index) {
  sc_info_simple* simple = script_info_simple.get();
  if (!simple || index < 0 || index >= static_cast<int>(simple->avatar.size())) {
    eng::LogWarning("wn_profile: no avatar " + std::to_string(index) + " to choose");
    return;
  }
  // The old mark must go before current_avatar_index changes, as that index is the only record of
  // which tile has it. Choosing the same tile again hides the mark and then shows it.
  if (ui_avatar_element* old = Tile(current_avatar_index); old && old->apply) Show(old->apply.get(), false);
  current_avatar_index = index;
  if (ui_avatar_element* tile = Tile(index); tile && tile->apply) Show(tile->apply.get(), true);
  // The index goes into the record before the campaign's input is told to set its avatar below.
  if (simple->prifile_info) simple->prifile_info->avatar = index;
  ShowAvatar(index);
  if (script_global_windows)
    if (sc_global_input* input = eng::Runtime::Get().FindObjectOfType<sc_global_input>()) input->SetAvatar();
  if (eng::AudioSource* a = audio_source.get()) a->Play();
}

void wn_profile::LoadOfflineProfile() {
  sc_info* info = script_info.get();
  const sc_language* lang = Texts(language);
  // Filled without notification, so showing the name does not count as typing a new one.
  if (input_name) input_name->SetTextWithoutNotify(info->player_name);
  const int d = info->difficulty;
  if (image_difficulty) {
    // The campaign lines are switched on explicitly because LoadOnlineProfile hides them.
    Show(image_difficulty.get(), true);
    if (info->res_sprite_difficulty) image_difficulty->sprite = info->res_sprite_difficulty->Load(d);
  }
  static const char* kDifficulty[] = {"Very low", "Low", "Middle", "High", "Very high"};
  if (text_difficulty) {
    Show(text_difficulty.get(), true);
    // The range test guards the fallback table: difficulty 1 offers Low, while 5 or -1 offers an
    // empty text instead of reading past the five names.
    text_difficulty->text = LanguageText(lang, &sc_language::gwn_other, 27, "Difficulty") + " - " +
                            LanguageText(lang, &sc_language::gwn_difficulty, d, d >= 0 && d < 5 ? kDifficulty[d] : "");
  }
  // A campaign without save data counts as zero kills and wounds.
  const int kills = info->save_info ? info->save_info->kills : 0;
  const int deaths = info->save_info ? info->save_info->deaths : 0;
  if (text_kills) {
    Show(text_kills.get(), true);
    text_kills->text = LanguageText(lang, &sc_language::gwn_other, 71, "Kills") + " - " + std::to_string(kills);
  }
  if (text_deaths) {
    Show(text_deaths.get(), true);
    text_deaths->text = LanguageText(lang, &sc_language::gwn_other, 101, "Wounds") + " - " + std::to_string(deaths);
  }
}

void wn_profile::LoadOnlineProfile() {
  const sc_info_simple* simple = script_info_simple.get();
  if (input_name && simple->prifile_info) input_name->SetTextWithoutNotify(simple->prifile_info->name);
  // These four belong to a campaign, so the plain profile view has nothing to put in them.
  Show(image_difficulty.get(), false);
  Show(text_difficulty.get(), false);
  Show(text_kills.get(), false);
  Show(text_deaths.get(), false);
}

void wn_profile::SetName() {
  if (!input_name) return;
  // Only one name is changed: with a campaign present the profile's name stays untouched.
  if (sc_info* info = script_info.get())
    info->SetPlayerName(input_name->text);
  else if (sc_info_simple* simple = script_info_simple.get(); simple && simple->prifile_info)
    simple->prifile_info->name = input_name->text;
}

void wn_profile::Back() {
  // Saved in a campaign too when the profile is at hand, because the avatar belongs to the profile
  // there as well.
  if (sc_info_simple* simple = script_info_simple.get()) simple->SaveProfile();
  BackRoot();
}

void wn_profile::Reflect(eng::TypeBuilder<wn_profile>& t) {
  using T = wn_profile;
  t.Field("audio_source", &T::audio_source)
      .Field("image_avatar", &T::image_avatar)
      .Field("image_difficulty", &T::image_difficulty)
      .Field("input_name", &T::input_name)
      .Field("text_difficulty", &T::text_difficulty)
      .Field("text_kills", &T::text_kills)
      .Field("text_deaths", &T::text_deaths)
      .Field("avatar_element", &T::avatar_element)
      .Field("pack", &T::pack)
      .Field("text_pack", &T::text_pack)
      .Method("SelectAvatar", &T::SelectAvatar)
      .Method("SetName", &T::SetName)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_profile)
