/*
 * Runs a town interior: triggers that remember who touched them, the talk and exit buttons, and
 * landscape backgrounds built on demand. Once a second the control looks for a townsperson near
 * the player and links the two; Update drops the link when they part, and otherwise decides
 * whether the talk button shows and opens the dialog on a press. Exit saves, resets the time scale
 * and loads the next scene. The link is stored on both sides, so it has to be set and cleared on
 * both.
 */
#include "battle/game/town/sc_interior.h"

#include <string>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"

namespace {

// The gap between the two distances stops flicker at the edge: at 1.8 an existing talk partner is
// kept, but a new one is not picked up.
constexpr float kTalkFind = 1.5f, kTalkKeep = 2;
constexpr float kTouchMemory = 1;

// The shared touch memory of both trigger kinds.
template <class T>
void Forget(T& trigger) {
  // OnTriggerStay sets the timer back to 0, so a touch lasts while contact is reported. The
  // timeout clears it when contact ends without an exit call.
  if (!trigger.hit_object) return;
  trigger.hit_timer += eng::Time::deltaTime();
  if (trigger.hit_timer > kTouchMemory) trigger.hit_object = nullptr;
}

}  // namespace

void sc_trigger::Update() { Forget(*this); }
void sc_trigger::OnTriggerStay(eng::Collider& other) {
  hit_object = other.transform();
  hit_timer = 0;
}
// Any collider leaving clears the memory, even while another is still inside; the next
// OnTriggerStay from that one fills it again.
void sc_trigger::OnTriggerExit(eng::Collider& /*other*/) { hit_object = nullptr; }

void sc_door_trigger::Update() { Forget(*this); }
void sc_door_trigger::OnTriggerStay(eng::Collider& other) {
  hit_object = other.transform();
  hit_timer = 0;
}
void sc_door_trigger::OnTriggerExit(eng::Collider& /*other*/) { hit_object = nullptr; }

bool sc_door_trigger::TouchedBy(const eng::Transform* root) const {
  // The stored transform may be a child, such as one limb of a body, so roots are compared. A null
  // root matches nothing.
  return root && hit_object && hit_object->root() == root;
}

// ---- interior control ----

void sc_interior_control::Start() {
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  if (script_game) {
    // References that are already set win over the ones taken from the game object.
    if (!script_windows) script_windows = script_game->script_windows;
    if (!language) language = script_game->language;
    if (!script_info) script_info = script_game->script_info;
    if (script_game->script_input && script_game->script_input->input_team_score)
      script_game->script_input->input_team_score->gameObject()->SetActive(false);
    // The HUD's exit button is the town's way out; the battle scenes keep it hidden.
    if (script_game->script_input && script_game->script_input->ui_but_exit)
      script_game->script_input->ui_but_exit->gameObject()->SetActive(true);
  }
  FindManTalk();
}

void sc_interior_control::FindManTalk() {
  // Scheduled again before the early returns, so the search goes on while a partner is held or the
  // player is missing. Each outside call would start a further chain of repeats.
  Invoke("FindManTalk", 1);
  if (talk_man || !script_game) return;
  sc_man* player = script_game->script_man.get();
  if (!player) return;
  const eng::Vector3 at = player->transform()->position();
  for (const auto& r : script_game->man) {
    sc_man* m = r.get();
    if (!m || m == player || !m->gameObject()->activeInHierarchy()) continue;
    // The first match in list order is taken, not the nearest one.
    if (eng::Vector3::Distance(m->transform()->position(), at) >= kTalkFind) continue;
    auto* bot = dynamic_cast<sc_bot_town*>(m->script_bot_town.get());
    if (!bot) continue;
    talk_man = bot;
    // The other half of the link: sc_bot_town::Update sees talk_man, stops walking and turns to
    // the player.
    bot->talk_man = player;
    return;
  }
}

void sc_interior_control::Release() {
  // The partner's side goes first, because it can only be reached through talk_man.
  if (talk_man) talk_man->talk_man = nullptr;
  talk_man = nullptr;
}

void sc_interior_control::Update() {
  sc_man* player = script_game ? script_game->script_man.get() : nullptr;
  sc_man* partner = talk_man ? talk_man->script_man.get() : nullptr;
  if (talk_man && (!partner || !player ||
                   eng::Vector3::Distance(partner->transform()->position(), player->transform()->position()) > kTalkKeep))
    Release();
  // Read again because Release may just have cleared talk_man. A non-null partner below therefore
  // also means that talk_man is set.
  partner = talk_man ? talk_man->script_man.get() : nullptr;
  const bool dialog_open = script_windows && script_windows->current_window == EnumWindow::dialog;
  const bool offer = partner && !partner->death && !talk_man->attacked && !dialog_open &&
                     !(script_game && script_game->pause);
  if (button_talk) {
    button_talk->gameObject()->SetActive(offer);
    if (offer) {
      if (language) button_talk->text = language->GetText(language->other, 6);
      if (button_talk->pressed) {
        // Cleared on use, so one press opens one dialog. The button is hidden at once; on later
        // frames the open dialog window keeps it hidden.
        button_talk->pressed = false;
        button_talk->gameObject()->SetActive(false);
        if (script_windows) {
          script_windows->script_man_talk = talk_man;
          script_windows->OpenDialog(talk_man->dialog_type, partner, false, talk_man->transform());
        }
      }
    }
  }
  if (script_game && script_game->script_input)
    if (gui_convas_button* exit = script_game->script_input->ui_but_exit.get(); exit && exit->down_pressed) {
      exit->down_pressed = false;
      Exit();
    }
}

void sc_interior_control::Exit() {
  // Saving comes before the scene load, while the player and info objects of this scene are still
  // there to be read.
  if (script_game && script_game->script_player) script_game->script_player->Save();
  if (script_info) {
    script_info->SaveMain();
    script_info->SaveCharacters();
    script_info->SaveClanUnits();
  }
  // Keeps a paused or slowed time scale from carrying over into the scene loaded next.
  eng::Time::SetTimeScale(1);
  eng::Settings::SetInt("LoadLevel", 0);
  eng::SceneManager::LoadScene("Loading");
}

// ---- landscape backgrounds ----

void sc_bs_landscape_interior::CreateLandscape(int _landscape, bool _random) {
  // The children are hidden before the arguments are checked, so a bad landscape or a failed load
  // leaves no background showing.
  for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
  if (_landscape < 0 || _landscape >= static_cast<int>(res_lanscape.size()) || !res_lanscape[static_cast<size_t>(_landscape)]) {
    eng::LogWarning("sc_bs_landscape_interior: no backgrounds for landscape " + std::to_string(_landscape));
    return;
  }
  ResourcesTransforms& res = *res_lanscape[static_cast<size_t>(_landscape)];
  const int variants = static_cast<int>(res.path.size());
  // Without _random the last current_landscape is used again, even for another landscape; the
  // range check below returns if that one has fewer variants.
  if (_random && variants > 0) current_landscape = eng::Random::Range(0, variants);
  if (current_landscape < 0 || current_landscape >= variants) return;
  while (lanscape.size() <= static_cast<size_t>(_landscape)) lanscape.push_back(std::make_shared<ClassTransform>());
  auto& built = lanscape[static_cast<size_t>(_landscape)]->_transform;
  if (built.size() < static_cast<size_t>(variants)) built.resize(static_cast<size_t>(variants));
  // Backgrounds are cached by landscape and variant. Asking for landscape 2 with three variants on
  // an empty cache grows lanscape to three entries and makes three empty slots in the last;
  // drawing variant 1 fills just that slot, and a later request for it only switches it on.
  eng::Ref<eng::Transform>& shown = built[static_cast<size_t>(current_landscape)];
  if (!shown) {
    // The loader keeps what it loads beside each path; data written without that list gets one.
    if (res.current_transform.size() < res.path.size()) res.current_transform.resize(res.path.size());
    eng::Transform* tpl = res.Load(current_landscape);
    eng::Object* o = tpl ? eng::Instantiate(*tpl->gameObject(), transform()) : nullptr;
    if (!o) return;
    // The copy is placed at its parent's origin without rotation, whatever offset the template
    // carried.
    o->transform().SetLocalPosition({});
    o->transform().SetLocalRotation(eng::Quaternion::identity());
    shown = &o->transform();
  }
  shown->gameObject()->SetActive(true);
}

void sc_trigger::Reflect(eng::TypeBuilder<sc_trigger>& t) {
  t.Field("hit_object", &sc_trigger::hit_object).Field("hit_timer", &sc_trigger::hit_timer);
}
ENG_DEFINE_COMPONENT(sc_trigger)

void sc_door_trigger::Reflect(eng::TypeBuilder<sc_door_trigger>& t) {
  t.Field("hit_object", &sc_door_trigger::hit_object)
      .Field("point", &sc_door_trigger::point)
      .Field("hit_timer", &sc_door_trigger::hit_timer);
}
ENG_DEFINE_COMPONENT(sc_door_trigger)

void sc_interior_object::Reflect(eng::TypeBuilder<sc_interior_object>& t) {
  t.Field("pints", &sc_interior_object::pints);
}
ENG_DEFINE_COMPONENT(sc_interior_object)

void sc_interior::Reflect(eng::TypeBuilder<sc_interior>& t) {
  using T = sc_interior;
  t.Field("buisnese_type", &T::buisnese_type)
      .Field("door_trigger", &T::door_trigger)
      .Field("buisnese", &T::buisnese)
      .Field("man", &T::man)
      .Field("point", &T::point)
      .Field("dl_color", &T::dl_color)
      .Field("create", &T::create)
      .Field("buisnese_point", &T::buisnese_point)
      .Field("dl_intensity", &T::dl_intensity);
}
ENG_DEFINE_COMPONENT(sc_interior)

void sc_interior_control::Reflect(eng::TypeBuilder<sc_interior_control>& t) {
  using T = sc_interior_control;
  // "FindManTalk" is also the string given to Invoke, so the two have to be changed together or
  // the search stops repeating.
  t.Field("script_game", &T::script_game)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("button_talk", &T::button_talk)
      .Field("talk_man", &T::talk_man)
      .Method("FindManTalk", &T::FindManTalk)
      .Method("Exit", &T::Exit);
}
ENG_DEFINE_COMPONENT(sc_interior_control)

void sc_bs_landscape_interior::Reflect(eng::TypeBuilder<sc_bs_landscape_interior>& t) {
  using T = sc_bs_landscape_interior;
  t.Field("res_lanscape", &T::res_lanscape)
      .Field("lanscape", &T::lanscape)
      .Field("current_landscape", &T::current_landscape)
      .Method("CreateLandscape", &T::CreateLandscape);
}
ENG_DEFINE_COMPONENT(sc_bs_landscape_interior)
