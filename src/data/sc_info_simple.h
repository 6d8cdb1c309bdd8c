#pragma once
// The profile and settings component on "InfoSimple", in every scene: the player profile
// and its file "SP.xml", the graphics and battle presets in force, the on-screen control
// scale, the menus' content lists and the scene switch by campaign era.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "engine/net/network.h"

// Scenes of a campaign era, indexes into ClassMenuMod::scene.
enum class EnumScene { menu = 0, loading = 1, global_map = 2, fight_field = 3 };

// An avatar pack offered by the profile window; every pack counts as owned.
class ClassAvatarPack {
  ENG_RECORD(ClassAvatarPack)
 public:
  EnumAvatar pack{};
  std::string name;  // caption
  static void Reflect(eng::TypeBuilder<ClassAvatarPack>& t);
};

// A reward product the profile can be granted (a free-money reward, say). Consumable ones
// wait in the profile's pending list until the game hands them out.
class ClassRewardProduct {
  ENG_RECORD(ClassRewardProduct)
 public:
  std::string id;
  bool consume = false;
  static void Reflect(eng::TypeBuilder<ClassRewardProduct>& t);
};

class sc_info_simple : public eng::Behaviour, public eng::NetworkCallbacks {
  ENG_COMPONENT(sc_info_simple, eng::Behaviour)
 public:
  // Master switch of touch widgets: false while the game is paused for an advert.
  static inline bool gui_enable = true;
  // Editor switch: keep the profile in stored settings only and ignore "SP.xml".
  bool save_old_type = false;
  std::shared_ptr<ClassPrifileInfo> prifile_info = std::make_shared<ClassPrifileInfo>();
  static inline std::shared_ptr<ClassControllInfo> controll_info = std::make_shared<ClassControllInfo>();
  std::vector<std::shared_ptr<ClassMenuMod>> mod;  // campaign eras
  std::vector<std::shared_ptr<ClassGameMap>> map;
  std::vector<std::shared_ptr<ClassGameMod>> game_mod;  // ordered by EnumGameMod
  std::vector<std::shared_ptr<ClassClanSimple>> clan;
  std::vector<std::shared_ptr<ClassAvatar>> avatar;
  std::vector<std::shared_ptr<ClassAvatarPack>> p_avatar;   // one per EnumAvatar
  std::vector<std::shared_ptr<ClassQuality>> quality;       // by the setting "graphics"
  std::vector<std::shared_ptr<ClassListInt>> armor;         // object numbers by equipment slot
  std::vector<std::shared_ptr<ClassListInt>> buy_products;  // extra market goods by product category
  std::vector<std::shared_ptr<ClassFightOpt>> fight_opt;    // by the setting "fight_opt"
  std::vector<std::shared_ptr<ClassObject>> objects;
  std::vector<std::shared_ptr<ClassRewardProduct>> p;   // reward products, scene data
  std::vector<std::shared_ptr<ClassRewardProduct>> cp;  // pending rewards, kept with the profile
  std::vector<eng::AssetRef<eng::Texture>> t_avatar_texture;
  std::vector<eng::AssetRef<eng::Sprite>> t_avatar_sprite;
  EnumMod current_mod = EnumMod::Varnholt_14th;
  EnumGameMod current_game_mod = EnumGameMod::Battle;
  std::shared_ptr<ClassFightOpt> current_fight_opt;  // the fight_opt entry in force, set at creation
  // The quality entry in force, read by the battle and map scenes; kept across scenes.
  static inline std::shared_ptr<ClassQuality> current_quality = std::make_shared<ClassQuality>();
  int current_map = 0;
  int current_fo = 0;
  eng::Ref<sc_info_simple> info_simple;
  std::vector<std::string> symbol = MakeSymbols();  // the characters of profile ids
  std::string save_path;                            // folder of the profile and save files

  // At creation: Load, FindSavePath, CreateSaveFiles, LoadProfile, LoadControllInfo.
  void Awake() override;
  void OnDestroy() override;
  // The connection id the server issued is kept with the profile.
  void OnConnected() override;

  // current_quality from "graphics", then SetFightOpt.
  void Load();
  // current_fo from "fight_opt" when stored, current_fight_opt its entry; online, every
  // level of detail of every preset plays sounds.
  void SetFightOpt();
  void FindSavePath();
  // Creates "SP.xml" and the 70 slot files that are missing; never touches existing ones.
  void CreateSaveFiles();
  // A missing id is drawn and saved at once; a missing name is drawn ("Player N") and left
  // for the next SaveProfile. The kept connection id goes to the network for the next connect.
  void LoadProfile();
  void SaveProfile();
  void LoadControllInfo();
  void SaveControllInfo() { StoreControllInfo(); }
  // The shared control settings into the stored settings; needs no profile object, so the
  // campaign map (which has none) stores them too.
  static void StoreControllInfo();
  // Base64 of the UTF-8 text, and back; Decode gives "" for text that is not Base64.
  static std::string Encode(const std::string& text);
  static std::string Decode(const std::string& text);
  // Time scale 1, then the current era's scene of that kind.
  void LoadScene(EnumScene scene);
  // The avatar at the profile's index, the first one when that is out of range, none
  // when there are none.
  std::shared_ptr<ClassAvatar> GetAvatar() const;
  std::shared_ptr<ClassQuality> GetQuality() const { return current_quality; }
  void CommandAddAvatars() {}
  // The consumable product of p with that id, appended to cp and saved; none when no
  // product has the id or it is not consumable.
  std::shared_ptr<ClassRewardProduct> AddP(const std::string& id);

  // 50 symbols from the system's secure random source (not the game's generator, whose
  // seeds repeat).
  std::string NewProfileId() const;
  static bool ConnectedToNetwork() { return eng::Network::IsConnected(); }

  static constexpr const char* kProfileFile = "SP.xml";
  // Pending rewards: child elements of the file's root, and counted keys in stored settings.
  static constexpr const char* kPendingElement = "cp";
  static constexpr int kMaxPending = 10000;

  static void Reflect(eng::TypeBuilder<sc_info_simple>& t);

 private:
  static std::vector<std::string> MakeSymbols();
  std::filesystem::path ProfilePath() const;
  // The profile of the file's text and its pending reward ids, or nullopt with why it is
  // damaged.
  std::optional<ClassPrifileInfo> ReadProfileFile(const std::string& text, std::string& why,
                                                  std::vector<std::string>& pending) const;
  // The product of p with that id (first match), else a consumable record of that id, so
  // a pending reward outlives a content change.
  std::shared_ptr<ClassRewardProduct> PendingProduct(const std::string& id) const;
  void ReadStoredProfile();
  // Moves a damaged profile file aside under a free "SP.xml.damaged-N"; false if it stays.
  bool SetAsideDamaged();
  // Set when a damaged file could not be moved aside: it is neither read nor overwritten.
  bool profile_file_blocked_ = false;
};
