// The world map window.
#include "campaign/windows/gwn_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/game/scenery/sc_followers.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/utf.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
using eng::Color;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

namespace {

// A clan's colour at full opacity, as every text of the map draws it.
Color Opaque(Color c) {
  c.a = 1;
  return c;
}

// A name set on the clan itself wins over the one looked up by its index.
std::string ClanName(const sc_info& info, const ClassClan& clan) {
  return clan.name_text.empty() ? info.GetClanName(clan.index) : clan.name_text;
}

// Within twice the view's half height of the camera, on the ground plane.
bool NearView(const Vector3& camera, const Vector3& p, float size) {
  // Height is left out, so the camera's altitude does not count. At size 100 a place 199 away is
  // drawn and one 200 away is not.
  const float dx = p.x - camera.x, dz = p.z - camera.z;
  return std::sqrt(dx * dx + dz * dz) < 2 * size;
}

}  // namespace

// Runs on activation and on every update, filling only what is still empty. The manager comes
// before the language and the game before the player, because each second link is taken from the
// first.
void gwn_map::Links() {
  gwn::Manager(script_windows);
  gwn::Language(language, script_windows.get());
  if (sc_global_game* game = gwn::Game(script_game); game && !script_player) script_player = game->script_global_player;
  if (!script_icon_player) script_icon_player = eng::Runtime::Get().FindObjectOfType<sc_icon_player>();
}

void gwn_map::Start() { mobile = true; }

void gwn_map::Activate() {
  Links();
  sc_global_player* player = script_player.get();
  // Centres the view on the army while keeping the camera's height.
  if (_camera && player && player->player) {
    eng::Transform& cam = *_camera->transform();
    const Vector3 army = player->player->position();
    cam.SetPosition({army.x, cam.position().y, army.z});
  }
  view = Vector2::zero();
  if (script_icon_player && script_game && script_game->script_unit)
    script_icon_player->target = script_game->script_unit->transform();
  ActivateTarget();
  LoadClans();
}

// Puts the marker on the player's destination, but shows it only while the army is more than 50
// away, so it is hidden once the army has all but arrived. It has to be called again after each
// change of target.
void gwn_map::ActivateTarget() {
  sc_global_player* player = script_player.get();
  if (!icon_target || !player || !player->target || !player->player) return;
  const Vector3 destination = player->target->position();
  icon_target->SetPosition(destination);
  icon_target->gameObject()->SetActive(Vector3::Distance(destination, player->player->position()) > 50);
}

// Works out where each clan's name stands: the middle of its buildings. This is done only on
// activation, so the names stay put while the window is open.
void gwn_map::LoadClans() {
  clan_name_pos.clear();
  sc_global_game* game = script_game.get();
  const sc_info* info = game ? game->script_info.get() : nullptr;
  if (!info || !info->current_mod) return;
  for (int id : info->current_mod->all_clans) {
    std::vector<Vector3> places;
    if (id >= 0 && static_cast<size_t>(id) < info->clan.size() && info->clan[static_cast<size_t>(id)])
      for (int b : info->clan[static_cast<size_t>(id)]->building)
        if (b >= 0 && static_cast<size_t>(b) < info->global_unit_transform.size())
          if (eng::Transform* t = info->global_unit_transform[static_cast<size_t>(b)].get()) places.push_back(t->position());
    // Pushed even for a missing clan, because entry j must belong to all_clans[j]; DrawClans walks
    // the two lists side by side and skips such clans itself.
    clan_name_pos.push_back(Functions::MiddlePos(places));
  }
}

// Turns the finger's movement in pixels into a pan that does not depend on the screen's width or
// height, at most 2 each way. A 4 pixel drag sideways gives 2 on a screen 800 wide and 1 on one
// 1600 wide. A screen without size gives no pan, which avoids dividing by zero.
Vector2 gwn_map::GetRotation() const {
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  if (w <= 0 || h <= 0) return Vector2::zero();
  return {std::clamp(rotation.x * 400 / w, -2.0f, 2.0f), std::clamp(rotation.y * 100 / h, -2.0f, 2.0f)};
}

// The zero vector stands for no new touch, and Update tests for exactly that. If several touches
// begin at once, the last one counts.
Vector3 gwn_map::Touch() const {
  Vector3 point = Vector3::zero();
  for (const eng::Touch& t : eng::Input::touches())
    if (t.phase == eng::TouchPhase::Began) point = {t.position.x, t.position.y, 0};
  return point;
}

// One thing is handled at a time, in the order closing, zooming, choosing a target, panning. Each
// of the first three returns early, so a finger on a button does not also drag the map.
void gwn_map::Update() {
  Links();
  // LateUpdate recorded this movement after the previous Update, so the pan follows the finger one
  // frame behind.
  view = GetRotation();
  global_windows* w = script_windows.get();
  if (button_target) button_target->text = LanguageText(language.get(), &sc_language::gwn_other, 6, button_target->text);
  if (TakeDownPressed(button_ok)) {
    // Released so that the window does not open next time still waiting for a target.
    if (button_target) button_target->pressed = false;
    if (w) w->ActivateWindow(false, 0, true);
    return;
  }
  eng::Camera* cam = _camera.get();
  if (!cam) return;
  // Real frame time: the map window may stand the campaign clock still.
  const float dt = eng::Time::unscaledDeltaTime();
  const bool plus = button_zoom_plus && button_zoom_plus->pressed;
  const bool minus = button_zoom_minus && button_zoom_minus->pressed;
  // A smaller orthographic size shows less of the map, so plus lowers it towards distance.x and
  // minus raises it towards distance.y. At 100 units a second, a frame of 0.02 seconds changes it
  // by 2.
  if (plus && cam->orthographicSize > distance.x)
    cam->orthographicSize -= 100 * dt;
  else if (minus && cam->orthographicSize < distance.y)
    cam->orthographicSize += 100 * dt;
  if (plus || minus) return;
  // While the target button is held down, every path in this block returns, so the map cannot be
  // panned until the button is released.
  if (button_target && button_target->pressed && !(button_ok && button_ok->pressed)) {
    Vector3 point;
    if (eng::Input::GetMouseButtonDown(0))
      point = eng::Input::mousePosition();
    else if (point = Touch(); point == Vector3::zero())
      return;
    // The zoom and target buttons sit in the rightmost tenth.
    if (point.x >= 0.9f * static_cast<float>(eng::Screen::width())) return;
    sc_global_game* game = script_game.get();
    sc_global_player* player = script_player.get();
    if (!game || !player) return;
    // The ray meets only the layers in the game's unit mask. A miss leaves both the old target and
    // the army's orders as they were.
    const eng::Ray ray = cam->ScreenPointToRay(point);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, &hit, 5000, game->lm_global_unit.value)) return;
    // The target has to move before ActivateTarget runs, since that reads its position to place
    // the marker.
    if (player->target) player->target->SetPosition(hit.point);
    ActivateTarget();
    // A spot on the map is sent, with no unit to follow.
    if (player->script_move) player->script_move->Go(hit.point, nullptr);
    return;
  }
  eng::Transform& t = *cam->transform();
  Vector3 p = t.position();
  if (view != Vector2::zero()) {
    // The pan grows with the zoom so the map keeps pace with the finger: with distance.x at 50 and
    // a size of 100, a pan of 1 moves the camera 2 units. It is subtracted so that the map goes
    // the way the finger does.
    const float s = distance.x != 0 ? cam->orthographicSize / distance.x : 0;
    p.x -= view.x * s;
    p.z -= view.y * s;
  }
  // In this order, so crossed bounds leave the lower one.
  if (p.x > size_x_max.x) p.x = size_x_max.x;
  if (p.x < size_x_max.y) p.x = size_x_max.y;
  if (p.z > size_y_max.x) p.z = size_y_max.x;
  if (p.z < size_y_max.y) p.z = size_y_max.y;
  // Set even without a drag, so a camera centred on an army near the edge is brought back inside
  // the bounds.
  t.SetPosition(p);
}

void gwn_map::LateUpdate() {
  // Only the first touch pans. With none the movement is zeroed, so the map stops as soon as the
  // finger lifts.
  const auto& touches = eng::Input::touches();
  rotation = touches.empty() ? Vector3::zero() : Vector3(touches[0].deltaPosition.x, touches[0].deltaPosition.y, 0);
}

void gwn_map::OnGUI() {
  // Everything below only draws, so other events are skipped. The guard on the game and its info
  // is what lets the three drawing methods use both without tests of their own.
  if (GUI::CurrentEvent().type != GUI::EventType::Repaint) return;
  const eng::Camera* cam = _camera.get();
  if (!cam || !script_game || !script_game->script_info) return;
  DrawPlaces(*cam);
  DrawClans(*cam);
  DrawLegend();
}

void gwn_map::DrawPlaces(const eng::Camera& cam) {
  sc_global_game& game = *script_game;
  const sc_info& info = *game.script_info;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  // The icon scales with the screen: 1920 by 1080 gives 1500 / 40, or 37.5 pixels.
  const float icon = static_cast<float>((sw + sh) / 2) / 40;
  const Vector3 camera = cam.transform()->position();
  for (const auto& ref : game.unit) {
    const sc_global_unit* u = ref.get();
    // A place, not an army: every map unit carries the building component.
    if (!u || !u->script_build || !u->global_unit || u->global_unit->type == 0 || !u->global_unit->attack) continue;
    const Vector3 at = u->transform()->position();
    if (!NearView(camera, at, cam.orthographicSize)) continue;
    // The text hangs beyond the far edge of the mark, half its scale and 3 units more along z, so
    // it does not cover the place. A point with no positive depth lies behind the camera and is
    // skipped.
    const Vector3 sp = cam.WorldToScreenPoint(at + Vector3(0, 0, static_cast<float>(u->global_unit->scale) / 2 + 3));
    if (sp.z <= 0) continue;
    GUI::depth = 50;
    game.DrawText({sp.x, sp.y}, u->global_unit->name_text + "-" + std::to_string(u->global_unit->unit_count), 0,
                  Opaque(u->color));
    // A negative status becomes a huge unsigned number, so one range test covers both ends. A
    // status without a picture leaves just the text.
    const auto status = static_cast<size_t>(u->script_build->status);
    if (status >= tex_build_status.size() || !tex_build_status[status]) continue;
    const int besieger = u->script_build->siege ? u->script_build->siege->clan : 0;
    GUI::depth = -1000;
    if (besieger >= 0 && static_cast<size_t>(besieger) < info.clan.size() && info.clan[static_cast<size_t>(besieger)])
      GUI::color = info.clan[static_cast<size_t>(besieger)]->color;
    // Screen points count up from the bottom and the GUI counts down from the top, hence the
    // height minus y. The extra 1.1 icon sizes lift the picture above the text.
    GUI::DrawTexture(Rect(sp.x - icon / 2, static_cast<float>(sh) - sp.y - icon * 1.1f, icon, icon),
                     tex_build_status[status]);
    // The tint would otherwise carry over to whatever is drawn next.
    GUI::color = Color::white();
  }
}

void gwn_map::DrawClans(const eng::Camera& cam) {
  const sc_info& info = *script_game->script_info;
  // Clan names appear only when zoomed out beyond 100.
  if (!info.current_mod || cam.orthographicSize <= 100) return;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  const Vector3 camera = cam.transform()->position();
  // A copy, so that centring the text does not alter the style set on the window.
  eng::GUIStyle style = gui_style ? *gui_style : eng::GUIStyle();
  style.alignment = eng::TextAnchor::MiddleCenter;
  const auto& all = info.current_mod->all_clans;
  for (size_t j = 0; j < clan_name_pos.size() && j < all.size(); ++j) {
    const int id = all[j];
    if (id < 0 || static_cast<size_t>(id) >= info.clan.size() || !info.clan[static_cast<size_t>(id)]) continue;
    const ClassClan& clan = *info.clan[static_cast<size_t>(id)];
    if (clan.building.empty() || !clan.draw_name || !NearView(camera, clan_name_pos[j], cam.orthographicSize)) continue;
    const Vector3 sp = cam.WorldToScreenPoint(clan_name_pos[j]);
    if (sp.z <= 0) continue;
    const std::string name = ClanName(info, clan);
    // The plate allows one hundredth of the screen's width a character, for at least 7. At 1920
    // wide that is 19 pixels each, so 10 characters get 190 and 4 get 133. Counting UTF-16 units
    // instead of bytes keeps non-Latin names from getting overlong plates.
    const float width = static_cast<float>(std::max<size_t>(7, eng::Utf16Length(name)) * static_cast<size_t>(sw / 100));
    const float height = static_cast<float>(sh / 20);
    const Rect plate(sp.x - width / 2, static_cast<float>(sh) - sp.y - height / 2, width, height);
    GUI::depth = 40;
    if (tex_clan_fon) GUI::DrawTexture(plate, tex_clan_fon);
    style.normal.textColor = Opaque(clan.color);
    GUI::Label(plate, name, style);
  }
}

void gwn_map::DrawLegend() {
  const sc_info& info = *script_game->script_info;
  if (!info.current_mod) return;
  const auto& all = info.current_mod->all_clans;
  const int sw = eng::Screen::width(), sh = eng::Screen::height();
  GUI::depth = 0;
  if (gui_skin) GUI::skin = gui_skin.get();
  // Copied after the skin is set, so the box comes from the window's own skin and the padding
  // changes stay out of it.
  eng::GUIStyle box = GUI::CurrentSkin().box;
  const int pad = sh / 200;
  box.padding.top = box.padding.bottom = box.margin.top = box.margin.bottom = pad;
  // Text shrinks as clans are added so the legend fits the height. At 1080 high, 30 clans give 36
  // * 0.6 = 21.6, while 10 clans would give 64.8 and are held to 54. The empty case is set apart
  // to avoid dividing by zero.
  const float font = all.empty() ? 0 : std::clamp(static_cast<float>(sh) / static_cast<float>(all.size()) * 0.6f, 0.0f,
                                                  static_cast<float>(sh / 20));
  eng::GUIStyle name = gui_style ? *gui_style : eng::GUIStyle();
  name.fontSize = static_cast<int>(font);
  name.alignment = eng::TextAnchor::MiddleLeft;
  const float x = static_cast<float>(sh / 100 + 14), width = static_cast<float>(sw) / 3;
  float y = 15;
  for (int id : all) {
    if (id < 0 || static_cast<size_t>(id) >= info.clan.size() || !info.clan[static_cast<size_t>(id)]) continue;
    const ClassClan& clan = *info.clan[static_cast<size_t>(id)];
    const std::string text = ClanName(info, clan);
    const float row = font + 2.0f * static_cast<float>(pad);
    const float text_w = GUI::CalcSize(name, text).x;
    GUI::color = Opaque(clan.color);
    // Wide enough for the colour square, the name and three pads, but never more than a third of
    // the screen.
    GUI::Box(Rect(x, y, std::min(width, font + text_w + 3.0f * static_cast<float>(pad)), row), "", box);
    if (tex_clan_color) GUI::DrawTexture(Rect(x + static_cast<float>(pad), y + static_cast<float>(pad), font, font), tex_clan_color);
    GUI::Label(Rect(x + font + 2.0f * static_cast<float>(pad), y + static_cast<float>(pad), width, font), text, name);
    GUI::color = Color::white();
    // Reached only for clans that were drawn, so a missing one leaves no gap.
    y += row + static_cast<float>(pad);
  }
}
