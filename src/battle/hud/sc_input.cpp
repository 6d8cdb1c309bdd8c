/*
 * Fills the battle HUD's labels with translated text, runs a timed vote window, picks weapon and
 * avatar pictures, and hands button presses to the game or its player. Forwarded presses go
 * through script_game, read again on every call, so a press made while that link is empty reaches
 * nobody and does no harm. Texts come from one lookup that yields nothing for a missing language
 * or row, and the label setters then keep the old wording. Start writes the fixed labels, while
 * the vote window writes its own at each opening. Two small scene markers at the end update
 * themselves each frame, apart from the HUD.
 */
#include "battle/hud/sc_input.h"

#include <optional>
#include <stdexcept>

#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_player.h"
#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/render/renderer.h"
#include "engine/window/quality.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

namespace {

// How long a vote window waits for the player's answer.
constexpr float kVoteWindowSeconds = 30;
// The stored switch of the developer keys and buttons; players never have it.
constexpr const char* kDeveloperKeys = "developer_keys";

// Rows of the interface tables.
constexpr int kTextFight = 7, kTextAttack = 93, kTextIntimidation = 94, kTextVictory = 95, kTextLaugh = 96;
// Rows of menu_button. Row numbers mean something only together with their table, so a constant
// must be passed with the table it belongs to.
constexpr int kTextYes = 0, kTextNo = 1, kTextBack = 2;
// Rows of menu_window, joined around the player's name in the vote question.
constexpr int kTextBan = 43, kTextKick = 44, kTextTenMinutes = 45;
// Row of gwn_war_reason, the words put before the reason of a vote.
constexpr int kTextReason = 12;

// Reads the stored setting at each call, so a change takes effect at the next press. A value other
// than 1 counts as off.
bool DeveloperOn() { return eng::Settings::GetInt(kDeveloperKeys) == 1; }

// A missing text leaves what the scene wrote.
void SetText(const eng::Ref<eng::UI::Text>& t, const std::optional<std::string>& text) {
  if (t && text) t->text = *text;
}
void SetLabel(const eng::Ref<gui_button2>& b, const std::optional<std::string>& text) {
  if (b && text) b->text = *text;
}

}  // namespace

// The table is passed as a pointer to a member of sc_language, so one function serves all the
// tables and the language object is chosen here, not by the caller. An empty result means no
// language or no such row; callers either skip the write or put "" in its place with value_or.
std::optional<std::string> sc_input::Text(const std::shared_ptr<ClassLanguage> sc_language::*table, int row) const {
  const sc_game* game = script_game.get();
  // The language held by the game goes first; the global instance serves when there is no game or
  // it holds none.
  const sc_language* l = game && game->language ? game->language.get() : sc_language::instance.get();
  if (!l) return std::nullopt;
  // A row outside the table arrives as an exception. Catching it here keeps one absent text from
  // breaking off Start or the opening of a vote halfway.
  try {
    return l->GetText(l->*table, row);
  } catch (const std::out_of_range&) {
    eng::LogOnce(eng::LogLevel::Warning, "HUD: no text for row " + std::to_string(row));
    return std::nullopt;
  }
}

void sc_input::Start() {
  SetText(text_brt, Text(&sc_language::gwn_other, kTextFight));
  SetLabel(but_v_a, Text(&sc_language::gwn_other, kTextAttack));
  SetLabel(but_v_ae, Text(&sc_language::gwn_other, kTextIntimidation));
  SetLabel(but_v_c, Text(&sc_language::gwn_other, kTextVictory));
  SetLabel(but_v_l, Text(&sc_language::gwn_other, kTextLaugh));
  SetLabel(but_v_b, Text(&sc_language::menu_button, kTextBack));
  SetAvatar();
}

// Shows the window, writes its texts and starts the countdown. Calling it while a vote is already
// showing replaces the texts and restarts the time.
void sc_input::OpenVoteWindow(const std::string& _name, const std::string& _reason, EnumVoteType _type) {
  if (input_vote) input_vote->gameObject()->SetActive(true);
  SetText(text_vote_yes, Text(&sc_language::menu_button, kTextYes));
  SetText(text_vote_no, Text(&sc_language::menu_button, kTextNo));
  switch (_type) {
    case EnumVoteType::kick:
      // value_or keeps the name visible even without a translation: for a player called Ann the
      // text is then " Ann?". Passing the bare optional on would leave the previous vote's
      // question standing.
      SetText(text_vote_info, Text(&sc_language::menu_window, kTextKick).value_or("") + " " + _name + "?");
      break;
    case EnumVoteType::ban:
      // The name stands between two table texts, so the ban question reads as row 43, the name,
      // row 45 and a question mark.
      SetText(text_vote_info, Text(&sc_language::menu_window, kTextBan).value_or("") + " " + _name + " " +
                                  Text(&sc_language::menu_window, kTextTenMinutes).value_or("") + "?");
      break;
    default:
      break;  // the info text stays as it was
  }
  SetText(text_vote_reason, Text(&sc_language::gwn_war_reason, kTextReason).value_or("") + " " + _reason);
  // Each opening gets its full time.
  CancelInvoke("CloseVoteWindow");
  // The earlier countdown has to be cancelled first: if a second vote opens 20 seconds into the
  // first, the old call would close it after 10 seconds instead of 30.
  Invoke("CloseVoteWindow", kVoteWindowSeconds);
}

// Reached both from the countdown and from an answer. Cancelling matters in the second case, where
// the timed call is still pending.
void sc_input::CloseVoteWindow() {
  eng::LogInfo("CloseVoteWindow");
  CancelInvoke("CloseVoteWindow");
  if (input_vote) input_vote->gameObject()->SetActive(false);
}

// The window closes even when there is no game to take the vote.
void sc_input::VotePlus() {
  if (sc_game* game = script_game.get()) game->VotePlus();
  CloseVoteWindow();
}

// Tries the weapon's own picture, then the shared one for its kind. Null means neither could be
// loaded, or the weapon has no info, so callers must be ready for it.
ResourcesTexture* sc_input::WeaponIcon(const ClassWeapon* _weapon) const {
  if (!_weapon || !_weapon->info) return nullptr;
  if (ResourcesTexture* own = _weapon->info->image_res.get(); own && own->Load()) return own;
  const int kind = _weapon->info->type2;
  // type2 comes from data and is checked before it becomes an index; a negative value cast to
  // size_t would turn into a huge one. With 5 icons, kinds 0 to 4 pass, while -1 and 5 give null.
  if (kind < 0 || kind >= static_cast<int>(weapon_kind_icon.size())) return nullptr;
  ResourcesTexture* stand_in = weapon_kind_icon[static_cast<size_t>(kind)].get();
  return stand_in && stand_in->Load() ? stand_in : nullptr;
}

// Leaves the picture as the scene set it when no player info or avatar sprite is found.
void sc_input::SetAvatar() {
  if (!img_avatar) return;
  const sc_game* game = script_game.get();
  const sc_info_simple* simple = game ? game->script_info_simple.get() : nullptr;
  // Without info from the game, the scene object is looked up by name, so renaming "InfoSimple" in
  // a scene breaks this path.
  if (!simple)
    if (eng::Object* o = eng::Object::Find("InfoSimple")) simple = o->GetComponent<sc_info_simple>();
  if (!simple) return;
  const auto avatar = simple->GetAvatar();
  if (avatar && avatar->sprite) img_avatar->sprite = avatar->sprite->Load();
}

// Null without a game or before it has a player; the camera buttons below test for it on each
// press.
sc_player* sc_input::Player() const {
  const sc_game* game = script_game.get();
  return game ? game->script_player.get() : nullptr;
}

void sc_input::NextCamera() {
  if (sc_player* p = Player()) p->NextCamera();
}
void sc_input::NextCameraBot() {
  if (sc_player* p = Player()) p->NextCameraBot();
}
void sc_input::NextCameraFree() {
  if (sc_player* p = Player()) p->NextCameraFree();
}
void sc_input::NextTarget() {
  if (sc_player* p = Player()) p->NextCameraTarget();
}
void sc_input::PrevTarget() {
  if (sc_player* p = Player()) p->PrevCameraTarget();
}

// The cast limits this to battles whose scrip_fight is an sc_fight; in other modes it gives null
// and the press is ignored.
void sc_input::ReadyToFight() {
  if (auto* fight = script_game ? dynamic_cast<sc_fight*>(script_game->scrip_fight.get()) : nullptr) fight->ReadyToFight();
}

// Developer shortcuts, numbered by the button that calls them. Numbers outside 1 to 3 do nothing.
void sc_input::SetCommand(int _command) {
  sc_game* game = script_game.get();
  if (!game || !DeveloperOn()) return;
  switch (_command) {
    case 1:
      game->ActivateMan();
      break;
    case 2:
      game->ActivateVisibling();
      break;
    case 3:
      game->ActivateShield();
      break;
    default:
      break;
  }
}

void sc_input::SetvSyncCount(int _count) {
  if (DeveloperOn()) eng::QualitySettings::SetVSyncCount(_count);
}

// Changes the fixed time step of the whole engine, not just of the HUD, hence the developer check.
void sc_input::SetFixedDeltaTime(float _time) {
  if (DeveloperOn()) eng::Time::SetFixedDeltaTime(_time);
}

// The compiler checks the member pointers but not the strings, so renaming a member does not
// rename its entry. "CloseVoteWindow" is also the string given to Invoke and CancelInvoke above,
// and these should change together.
void sc_input::Reflect(eng::TypeBuilder<sc_input>& t) {
  using T = sc_input;
  t.Field("script_game", &T::script_game)
      .Field("opt_button", &T::opt_button)
      .Field("flag", &T::flag)
      .Field("bomb_target", &T::bomb_target)
      .Field("team_score", &T::team_score)
      .Field("sprite_bomb", &T::sprite_bomb)
      .Field("color_bomb", &T::color_bomb)
      .Field("ui_but_zoom", &T::ui_but_zoom)
      .Field("ui_but_camera", &T::ui_but_camera)
      .Field("ui_but_sel_weap", &T::ui_but_sel_weap)
      .Field("ui_but_squad", &T::ui_but_squad)
      .Field("ui_but_run", &T::ui_but_run)
      .Field("ui_but_aim", &T::ui_but_aim)
      .Field("ui_but_menu", &T::ui_but_menu)
      .Field("ui_but_dismount", &T::ui_but_dismount)
      .Field("ui_but_list", &T::ui_but_list)
      .Field("ui_but_chat", &T::ui_but_chat)
      .Field("ui_but_voice", &T::ui_but_voice)
      .Field("ui_but_exit", &T::ui_but_exit)
      .Field("but_v_a", &T::but_v_a)
      .Field("but_v_ae", &T::but_v_ae)
      .Field("but_v_c", &T::but_v_c)
      .Field("but_v_l", &T::but_v_l)
      .Field("but_v_b", &T::but_v_b)
      .Field("but_fire", &T::but_fire)
      .Field("but_defence", &T::but_defence)
      .Field("attack_area", &T::attack_area)
      .Field("joystick", &T::joystick)
      .Field("joystick_free_cam", &T::joystick_free_cam)
      .Field("cross_hit", &T::cross_hit)
      .Field("cross", &T::cross)
      .Field("cross_dir", &T::cross_dir)
      .Field("cross_knight", &T::cross_knight)
      .Field("select_weap_icon", &T::select_weap_icon)
      .Field("helmet_view", &T::helmet_view)
      .Field("img_health", &T::img_health)
      .Field("img_health_horse", &T::img_health_horse)
      .Field("img_health_shield", &T::img_health_shield)
      .Field("img_health_profile", &T::img_health_profile)
      .Field("img_level", &T::img_level)
      .Field("img_stamina", &T::img_stamina)
      .Field("img_avatar", &T::img_avatar)
      .Field("img_spec_avatar", &T::img_spec_avatar)
      .Field("img_spec_weapon", &T::img_spec_weapon)
      .Field("bomb", &T::bomb)
      .Field("bar_level", &T::bar_level)
      .Field("bar_health", &T::bar_health)
      .Field("bar_stamina", &T::bar_stamina)
      .Field("bar_horse_health", &T::bar_horse_health)
      .Field("bar_tarhsform", &T::bar_tarhsform)
      .Field("bar", &T::bar)
      .Field("text_bar", &T::text_bar)
      .Field("bar_profile_health", &T::bar_profile_health)
      .Field("bar_soldiers", &T::bar_soldiers)
      .Field("but_ready_fight", &T::but_ready_fight)
      .Field("but_free_cam", &T::but_free_cam)
      .Field("text_brt", &T::text_brt)
      .Field("text_timer", &T::text_timer)
      .Field("text_vote_info", &T::text_vote_info)
      .Field("text_vote_reason", &T::text_vote_reason)
      .Field("text_vote_yes", &T::text_vote_yes)
      .Field("text_vote_no", &T::text_vote_no)
      .Field("text_level", &T::text_level)
      .Field("text_stamina", &T::text_stamina)
      .Field("text_winner", &T::text_winner)
      .Field("text_spec_name", &T::text_spec_name)
      .Field("input_man", &T::input_man)
      .Field("input_spectator", &T::input_spectator)
      .Field("input_spec_profile", &T::input_spec_profile)
      .Field("input_spec_bot", &T::input_spec_bot)
      .Field("input_free_cam", &T::input_free_cam)
      .Field("input_horse", &T::input_horse)
      .Field("input_timer", &T::input_timer)
      .Field("input_voice", &T::input_voice)
      .Field("input_vote", &T::input_vote)
      .Field("input_team_score", &T::input_team_score)
      .Field("input_scores", &T::input_scores)
      .Field("list_info", &T::list_info)
      .Field("list_kills", &T::list_kills)
      .Field("list_weapon", &T::list_weapon)
      .Field("damage_player", &T::damage_player)
      .Field("damage_enemy", &T::damage_enemy)
      .Field("label_help_fire", &T::label_help_fire)
      .Field("weapon_kind_icon", &T::weapon_kind_icon)
      .Method("CloseVoteWindow", &T::CloseVoteWindow)
      .Method("VotePlus", &T::VotePlus)
      .Method("SetAvatar", &T::SetAvatar)
      .Method("NextCamera", &T::NextCamera)
      .Method("NextCameraBot", &T::NextCameraBot)
      .Method("NextCameraFree", &T::NextCameraFree)
      .Method("NextTarget", &T::NextTarget)
      .Method("PrevTarget", &T::PrevTarget)
      .Method("ReadyToFight", &T::ReadyToFight)
      .Method("SetCommand", &T::SetCommand)
      .Method("SetvSyncCount", &T::SetvSyncCount)
      .Method("SetFixedDeltaTime", &T::SetFixedDeltaTime);
}
ENG_DEFINE_COMPONENT(sc_input)

void sc_enemy_point::Update() {
  // Scaling by the frame time makes the spin independent of frame rate: speed 90 over a 0.02
  // second frame adds 1.8 to the angle.
  if (eng::Transform* p = plane.get())
    p->SetLocalRotation(p->localRotation() *
                        eng::Quaternion::AngleAxis(speed * eng::Time::deltaTime(), eng::Vector3::up()));
}
void sc_enemy_point::Reflect(eng::TypeBuilder<sc_enemy_point>& t) {
  using T = sc_enemy_point;
  t.Field("plane", &T::plane).Field("arrow", &T::arrow).Field("speed", &T::speed);
}
ENG_DEFINE_COMPONENT(sc_enemy_point)

void sc_exit_arrow::Update() {
  // Near the target the arrow would only spin about; it shows again beyond the distance.
  constexpr float kNear = 20;
  const eng::Transform* t = target.get();
  eng::MeshRenderer* m = mesh.get();
  const eng::Vector3 from = transform()->position();
  // No target is treated like a near one. The distance includes height, and exactly 20 still hides
  // the arrow.
  if (!t || eng::Vector3::Distance(from, t->position()) <= kNear) {
    // Only the mesh is switched off, not the object, so this update keeps measuring and can show
    // the arrow again.
    if (m) m->SetEnabled(false);
    return;
  }
  if (m) m->SetEnabled(true);
  // The distance test above guarantees a direction longer than 20 here, so the rotation is not
  // built from a zero vector.
  transform()->SetRotation(eng::Quaternion::LookRotation(t->position() - from));
}
void sc_exit_arrow::Reflect(eng::TypeBuilder<sc_exit_arrow>& t) {
  using T = sc_exit_arrow;
  t.Field("target", &T::target).Field("mesh", &T::mesh);
}
ENG_DEFINE_COMPONENT(sc_exit_arrow)
