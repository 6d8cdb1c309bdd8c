#pragma once
// The battle HUD shared by the battle scenes: the touch canvas "Input" (sc_input with every
// control, bar, feed and panel it names), the camera rig with its presets, the player
// controller on "Game", and the art and target marker template they use (battle/hud/).
#include <string>

#include "assets.h"

namespace assets::battle {

inline const std::string kHud = "battle/hud/";
inline const std::string kTargetMarker = "battle/hud/target_marker";
// The window manager's control layout window.
inline const std::string kButtonOptWindow = "battle/windows/button_opt";
// The other battle windows' templates (battle_windows.cpp).
inline const std::string kWindows = "battle/windows/";
inline const std::string kLevelWindow = "battle/windows/level";

// Ids the scenes and the other objects refer to.
inline const std::string kInputId = "input";
inline const std::string kRigId = "camera_rig";
inline const std::string kMainCameraId = "main_camera";

// The canvas "Input". `active`: shown from the start (a scene that shows it itself when the
// player's soldier stands keeps it hidden).
Obj HudCanvas(bool active);

// The rig "Camera" whose main camera starts at `camera_pos` looking at `camera_euler` (no
// roll), so a rig without a target shows what the scene's old plain camera showed. The main
// camera carries `camera`'s components (its "Camera" first); `post_process` links the rig's
// post-processing component to the main camera's sc_post_process.
Obj CameraRig(const Obj& camera, bool post_process);

// The player controller on "Game" (`game` the object, its sc_game the first component) and the
// manager's links to it, the canvas and the rig. Empty ids leave those links out.
void AddPlayer(Obj& game, const std::string& windows_id, const std::string& fight_id);

// The character preview stage "BodyScreen" (id "body_screen", sc_body_screen), hidden 200 m
// below the scene with its own camera, light, backdrops and camera buttons.
Obj PreviewStage();

// The battle window manager "Windows" (id "windows"): its links to the battle manager and
// the canvas, and its window table (entry 2 the control layout window).
Obj WindowsObject();

// The template of the window with that id in the manager's table, empty for a window the
// battle scenes do not have.
std::string WindowTemplate(int id);
bool WriteWindows(const Context& c);

// The art and the target marker template.
bool WriteHud(const Context& c);

// The tactical squad map (battle_squad_map.cpp): the map object of a field battle scene,
// inactive until the squad button opens it, and the squad factory beside it. Its art
// (battle_hud.cpp) lies under kSquadMapArt.
inline const std::string kSquadMapArt = "battle/hud/squad/";
inline const std::string kSquadTemplate = "battle/squad";
inline const std::string kSquadMapId = "squad_map";
constexpr int kSquadCategories = 13;
inline const char* const kSquadCategoryLabels[kSquadCategories] = {
    "ALL", "TRP", "FOOT", "MEL", "SWD", "SPR", "ARC", "CAV", "CMEL", "CSWD", "LNC", "HARC", "ENG"};
Obj SquadMap();
Obj SquadFactory();
bool WriteSquadMapArt(const Context& c);

}  // namespace assets::battle
