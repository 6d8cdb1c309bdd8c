#pragma once
// The profile window (menu window 17, campaign window 77): the player's name and avatar.
// In the menu it edits the device profile; where a campaign runs it shows the campaign's
// player (name, difficulty, kills, wounds) and a new name goes to the campaign at once.
// The avatar is always the profile's, chosen from tiles grouped by pack, made once.
#include <vector>

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class ui_avatar_element;
namespace eng {
class AudioSource;
}
namespace eng::UI {
class Image;
class InputField;
class Text;
}  // namespace eng::UI

class wn_profile : public sc_window {
  ENG_COMPONENT(wn_profile, sc_window)
 public:
  eng::Ref<eng::AudioSource> audio_source;  // the click of a chosen avatar
  eng::Ref<eng::UI::Image> image_avatar;
  eng::Ref<eng::UI::Image> image_difficulty;
  eng::Ref<eng::UI::InputField> input_name;
  eng::Ref<eng::UI::Text> text_difficulty, text_kills, text_deaths;
  std::vector<eng::Ref<eng::Transform>> avatar_element;  // tile template per pack (EnumAvatar)
  std::vector<eng::Ref<eng::Transform>> pack;            // tile container per pack
  std::vector<eng::Ref<eng::UI::Text>> text_pack;        // caption per pack, as p_avatar
  std::vector<eng::Ref<ui_avatar_element>> element;      // the tiles, in avatar order
  bool create = false;
  int current_avatar_index = 0;

  using sc_window::Activate;
  void Activate() override;
  void SelectAvatar(int index);
  // The typed name: the campaign player's where a campaign runs, else the profile's.
  void SetName();
  void Back();
  void CreateAvatars();
  void UpdateAvatars();
  void SelectCurrentAvatar(int index);
  void LoadOfflineProfile();
  void LoadOnlineProfile();
  // The profile's avatar index, 0 when it is outside the list (a damaged profile).
  int ProfileAvatar() const;
  static void Reflect(eng::TypeBuilder<wn_profile>& t);

 private:
  ui_avatar_element* Tile(int index) const;
  void ShowAvatar(int index);
};
