#pragma once
// The king's or warlord's own menu (window 29) and the army orders to the clan's lords (30).
// The castle errand of a lord (68) is gwn_gocastle, declared with the manager's windows.
#include "campaign/windows/gwn_window.h"
#include "data/resources.h"

class gui_button2;
class gui_button_active;
class gui_label;
class gui_box;
class gui_slider;
class gui_clan_towns;
class sc_language;
class sc_info;

class gwn_king : public gwn_window {
  ENG_COMPONENT(gwn_king, gwn_window)
 public:
  eng::AssetRef<eng::Texture> texture_king, texture_warlord;
  eng::Ref<gui_label> label_name, label_foto;
  eng::Ref<gui_button2> button_back, button_army, button_throne, button_king, button_warlord, button_diplomacy;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_king>& t);

 private:
  void BecomeKing();
};

class gwn_army : public gwn_window {
  ENG_COMPONENT(gwn_army, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_here, button_attack, button_attack_castle;
  eng::Ref<gui_button_active> button_ac, button_dc;
  eng::Ref<gui_slider> slider_count;
  eng::Ref<gui_box> label_count;
  eng::Ref<gui_label> lab_info, lab_info2;
  eng::Ref<gui_clan_towns> list;
  bool attack = true;  // attack mode; false: defence
  int player_clan = 0;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;

  void Activate() override;
  void AddCastles();
  void AddEnemy();
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_army>& t);
};

namespace politics {
// The clans at war with `clan` that own a building, in the campaign's clan order.
void AddEnemyClans(gui_clan_towns& list, const sc_info& info, int clan);
// The player's own clan alone.
void AddOwnClan(gui_clan_towns& list, const sc_info& info, int clan);
}  // namespace politics
