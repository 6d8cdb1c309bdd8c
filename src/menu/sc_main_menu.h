#pragma once
// The main menu scene's controller ("MenuNew"): applies the stored settings at start, runs
// the message line, the developer keys and the automatic room creation every frame, holds
// the match settings the set-up windows fill, launches the chosen scene, and is the window
// manager of every menu window (created from its template on first use, shown by
// ActivateWindow, left by back through the history).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "engine/math/color.h"
#include "engine/net/network.h"
#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class ClassMenuMod;
class ResourcesTransform;
class gui_label;
class gui_drop_down;
class sc_menu_controll;
namespace eng {
class AudioSource;
}

// Menu window ids; -1 goes back. 16 and 19 are reserved: no window of the game.
enum class EnumMenuWindow {
  back = -1,
  menu = 0,
  main = 0,  // the older name of the main panel
  new_game = 1,
  continue_game = 2,
  language = 3,
  options = 4,
  whats_new = 5,
  toturials = 6,
  exit = 7,
  save_slot = 8,
  mods = 9,
  create_game = 10,
  online_ofline = 11,
  online = 12,
  maps = 13,
  game_mods = 14,
  loading = 15,
  profile = 17,
  rate_app = 18,
  global_game_mods = 20,
  cb_settings = 21,
};
inline constexpr int kMenuWindowCount = 22;

// Background windows shown over the menu scene instead of the main panel.
enum class EnumMenuWindowFon { none = 0, whats_new = 1 };

enum class EnumGameType { quick_battle = 0, global_game = 1, custom_battle = 2 };

// The menu windows that are not canvas windows (save slots, eras, maps, game modes, the room
// list, room creation, the match loading panel) derive from this: the window switch runs
// MenuActivate on the first one the window's object carries, after a canvas window.
class sc_menu_activated : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_activated, eng::Behaviour)
 public:
  virtual void MenuActivate() {}
  static void Reflect(eng::TypeBuilder<sc_menu_activated>&) {}
};

class sc_main_menu : public sc_windows, public eng::NetworkCallbacks {
  ENG_COMPONENT(sc_main_menu, sc_windows)
 public:
  class ClassFonWindow {
    ENG_RECORD(ClassFonWindow)
   public:
    eng::Ref<eng::Object> window;
    std::shared_ptr<ResourcesTransform> window_res;
    static void Reflect(eng::TypeBuilder<ClassFonWindow>& t);
  };
  // The match facts the loading window shows while a created or joined room loads.
  class ClassMenuLoadingInfo {
    ENG_RECORD(ClassMenuLoadingInfo)
   public:
    int map = 0;
    int game_mod = 0;
    int players = 0;
    int players_max = 0;
    int bots = 0;
    int horses = 0;
    int catapults = 0;
    bool bows = true;
    std::vector<int> clan;  // clan indexes of the teams, only values above 0
    static void Reflect(eng::TypeBuilder<ClassMenuLoadingInfo>& t);
  };

  // Versions and bans.
  float current_version = 1;
  float online_version = 1;
  std::string version = "1.0";
  int ub_version = 0;  // scene: the ban amnesty in force
  // Match settings.
  std::string room_name = "Game Name";
  std::string current_map;
  std::string current_room;
  std::string password;
  std::string join_password;  // typed for current_room
  std::optional<eng::RoomInfo> password_room;  // the locked room whose password is asked
  eng::Ref<eng::AudioSource> password_sound;   // the lobby's: plays when a password is refused
  bool room_wait = false;     // a creation or join the server has not answered
  bool load_due = false;      // the map loads when it does
  bool renaming = false;      // reconnecting under the profile's new name
  bool reconnected = false;   // the request goes when the lobby takes us back
  std::optional<eng::RoomOptions> create_options;  // the creation waiting to be sent
  bool admin = false;
  bool multiplayer = false;
  bool auto_create_game = false;
  bool bows = true;
  bool new_game = true;
  EnumMenuWindow window_num = EnumMenuWindow::menu;
  EnumMenuWindow window_old_num = EnumMenuWindow::menu;
  int landscape = 0;
  int weather = 0;
  int bots = 8;
  int max_bots = 100;
  int max_players = 32;
  int max_horses = 2;
  int max_catapults = 2;
  int bots_count = 0;
  int empty_servers = 0;
  int empty_servers_max = 5;
  int quillmark = 0;  // scene: the maker's administrator level, 0 for players
  // Player names that stand for the maker; only an admin build may play under them.
  std::vector<std::string> reserved_names = {"Banneret"};
  std::shared_ptr<ClassMenuLoadingInfo> loading_info = std::make_shared<ClassMenuLoadingInfo>();
  EnumGameType game_type = EnumGameType::quick_battle;
  EnumMenuWindowFon current_window_fon = EnumMenuWindowFon::none;
  std::vector<std::shared_ptr<ClassMenuMod>> mods;  // the eras the era window offers
  std::vector<int> current_clans = {0, 0, 0};        // clan of each team slot, 0 none
  std::vector<int> ac_map;                           // maps the automatic mode picks from
  std::vector<int> ac_mod;                           // game modes the automatic mode picks from
  // Windows, by EnumMenuWindow id: the object (created from the template on first use).
  std::vector<eng::Ref<eng::Object>> window;
  std::vector<std::shared_ptr<ResourcesTransform>> window_res;
  std::vector<int> windows_history;  // ids opened with history, oldest first; never 0
  std::vector<std::shared_ptr<ClassFonWindow>> window_fon;
  std::vector<eng::Ref<eng::Object>> language_gui;  // one per language, only the current shown
  eng::Ref<gui_label> log_label;
  eng::Ref<gui_drop_down> drop_down_lang;
  eng::Ref<sc_menu_controll> menu_controll;  // the scene's effects; may be absent
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::Transform> canvas;  // parent of the created windows
  eng::Ref<eng::Object> main_menu;
  eng::Color color_log_red = eng::Color(0.8f, 0.15f, 0.1f, 1);
  eng::Color color_log_text_red = eng::Color(1, 1, 1, 1);
  eng::Color color_log_green = eng::Color(0.15f, 0.6f, 0.2f, 1);
  eng::Color color_log_text_green = eng::Color(1, 1, 1, 1);
  std::string log;
  float log_timer = 0;
  float ac_timer = 0;
  float connect_timer = 0;
  bool log_enabled = false;

  // The window switch: hides the shown window, creates the new one from its template on
  // first use, keeps the history (back: the second-to-last id, or the menu and an empty
  // history), activates and shows it, runs Function. Returns its canvas window, if any.
  // An id outside EnumMenuWindow, or a reserved one, is refused with a log line.
  sc_window* ActivateWindow(EnumMenuWindow _window, int _function, bool _history);
  void Back();
  void OpenWindow(int _window);
  void OpenWindowFon(EnumMenuWindowFon _window);
  void OpenWindowFon(int _window);
  void AfterActivateWindow();
  eng::Object* CreateWindow(ResourcesTransform& _res);
  void Function(int _index);
  void SetGameType(int _type);
  void SetMultiplayer(bool _multiplayer);
  void SetNewGame(bool _new_game);
  // The message line, 5 s in the error (red) or information colours.
  void Log(const std::string& _text, bool _red);
  void Log(int _text);
  void ErrorLog(int _text);
  void ActivateLanguageGUI();
  // A custom battle through the loading scene.
  void PlayGame();
  // Asks to join current_room when set, and loads current_map once the server has taken us
  // in (at once offline).
  void LoadScene();

  // A device banned for good ("ban" 1, or the profile's ban_forever, written on another
  // machine's word) is kept out of online play only: the room list and room creation are
  // refused with "You are banned"; campaigns and custom battles stay open.
  bool DeviceBanned() const;
  // The room list's connection check, every second while it is shown: connects to the
  // configured server with `version` (a server on this machine needs no internet).
  void CheckInternet();
  // The checks before online play, in order: bans, a timed ban, the player's name, the
  // game's name, a reserved name (unless admin), a listed room of that name (creating
  // only), the connection (online only). False with a red message line on the first that
  // fails.
  bool Error(bool _create);
  // True while the profile's timed ban lasts; a ban that ran out is cleared in memory.
  bool CheckBanDate();
  // Creates the room of the match settings (online) or leaves the service (offline), fills
  // the loading facts and launches the map 3 s later.
  void StartGame();
  // Joins a listed room whose values fit this build ("Old version" otherwise), with the
  // password typed for it; the join goes to the server 3 s later with the map.
  bool Join(const eng::RoomInfo& room, const std::string& _password = "");
  // The server's answer to our creation or join.
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(eng::NetworkRefusal reason, const std::string& text) override;
  void OnDisconnected(eng::DisconnectCause cause, const std::string& text) override;
  void OnJoinedLobby() override;
  // A refused creation or join: the loading window closes and the reason shows in red.
  void RoomRefused(int _row);
  // Sends the creation or join, first reconnecting when the profile's name is not the one
  // the server knows.
  void RequestRoom();
  void SendRoomRequest();
  std::string ProfileName() const;
  // One step of the automatic room creation from the window shown (every 5 s while on).
  void AutoCreateStep();
  // The automatic mode's match: a random map and mode of ac_map and ac_mod, and a random
  // allowed clan for each team slot the map has (0 for the others).
  void AutoCreateSettings();

  // Stored settings.
  void LoadMainOptions();
  void LoadOptions();
  void SaveMainOptions();
  void StartOptions();
  void SetGraphics(int _level);

  // Stored switch of the developer keys V, A, M and D (1 on), as in battle.
  static constexpr const char* kDeveloperKeys = "developer_keys";
  static constexpr float kLogSeconds = 5;
  static constexpr int kSaveSlots = 10;
  static constexpr int kDefaultGraphics = 14;
  static constexpr int kNoInternetRow = 15;  // menu_window: "Check your Internet connection"
  static constexpr int kBannedRow = 47;      // menu_window: "You are banned"
  static constexpr int kTenMinutesRow = 45;  // menu_window: "for 10 minutes"

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<sc_main_menu>& t);
};
