/*
 * Carries the player from the loading screen into the requested scene. Start settles the scene
 * name, prepares sound and styles, and delays AfterStart, which calls LoadNextLevel by name. From
 * then on asy links the steps: OnGUI draws its progress and, once it is done, sets the removal
 * time that Update waits for. The object has to outlive the scene change for those last steps to
 * run.
 */
#include "menu/loading_component.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/io/settings.h"

namespace GUI = eng::GUI;
using eng::Rect;

// Several values may share a scene: 2 and 5 both give the castle. The empty result lets Start tell
// an unknown value from a real name.
std::string LoadingComponent::SceneOf(int load_level) {
  switch (load_level) {
    case -1: return kMenuScene;
    case 0: return "GlobalMap_2";
    case 1: return "Fight_forest";
    case 2: return "FightCastleNew";
    case 3: return "FightVillageNew";
    case 4: return "FightBigTownTower";
    case 5: return "FightCastleNew";
    case 6: return "Fight_sea";
    case 7: return "TownInteriorNew";
    case 8: return "Fight_port";
    case 9: return "NewArena";
    default: return {};
  }
}

// Rounds to the nearest whole number, so 0.456 gives "46%". OnGUI passes a progress clamped to
// 0..1, which keeps the text within 0% and 100%.
std::string LoadingComponent::PercentText(float progress) {
  return std::to_string(static_cast<long>(std::lround(progress * 100.0))) + "%";
}

void LoadingComponent::Start() {
  // 1. The scene asked for; a value outside the table keeps the scene's own name.
  const int level = eng::Settings::GetInt("LoadLevel", 0);
  if (std::string named = SceneOf(level); !named.empty()) levelName = std::move(named);
  // Battle scenes still to be built: the menu rather than the bare loading screen.
  if (!eng::SceneManager::Exists(levelName)) {
    eng::LogWarning("LoadingComponent: \"LoadLevel\" " + std::to_string(level) + " names the scene \"" + levelName +
                    "\", which this build does not have; loading the main menu");
    // Changed only after the warning, so that the log shows the name that was not found.
    levelName = kMenuScene;
  }
  // 2.
  Invoke("AfterStart", 0.01f);
  // 3. The loop waits for the load to start.
  if (loadingAudio) {
    // An audio source already on the object is reused and its settings are overwritten. It stays
    // silent here, because LoadNextLevel starts it.
    eng::Object& o = *gameObject();
    auto* source = o.GetComponent<eng::AudioSource>();
    if (!source) source = o.AddComponent<eng::AudioSource>();
    source->loop = true;
    source->play_on_awake = false;
    source->clip = loadingAudio;
    source->SetVolume(static_cast<float>(eng::Settings::GetInt("music_volume", 50)) * 0.01f);
  }
  // 4.
  style = eng::GUIStyle();
  // This style paints the filled part of the bar; emptyStyle below paints the frame, which OnGUI
  // draws over it.
  style.normal.background = loadingBarImage;
  style.normal.textColor = loadingTextColor;
  style.alignment = eng::TextAnchor::MiddleCenter;
  style.fontStyle = loadingTextFont;
  style.fontSize = loadingTextSize;
  // Centred across, from the top of its rectangle: the caption's 50-pixel box starts 20
  // pixels above the bar, and a text centred in it would sit under the bar.
  textStyle = eng::GUIStyle();
  textStyle.alignment = eng::TextAnchor::UpperCenter;
  textStyle.fontStyle = loadingTextFont;
  textStyle.normal.textColor = loadingTextColor;
  textStyle.fontSize = loadingTextSize;
  textStyle.font = fontType;
  emptyStyle = eng::GUIStyle();
  emptyStyle.normal.background = emptyBarImage;
}

// The call goes by name, so the text must match the name registered in Reflect.
void LoadingComponent::AfterStart() { gameObject()->CallByName("LoadNextLevel"); }

void LoadingComponent::LoadNextLevel() {
  eng::Object& o = *gameObject();
  // Moving and shrinking the object does not affect the bar, which OnGUI places from the screen
  // size and the bar's own fields.
  o.transform().SetPosition({0, 0, 100});
  o.transform().SetLocalScale({0, 0, 0});
  if (loadingAudio)
    if (auto* source = o.GetComponent<eng::AudioSource>()) source->Play();
  // Marked before the load is started, so the new scene cannot replace the object while it still
  // has to draw and remove itself.
  o.SurviveSceneChanges();
  asy = eng::SceneManager::LoadSceneAsync(levelName);
  if (!asy) eng::LogError("LoadingComponent: the scene \"" + levelName + "\" could not be loaded");
}

void LoadingComponent::Update() {
  // Real time: the scene loaded may start paused (the first battle's layout editor).
  if (removing_ && eng::Time::unscaledTime() >= remove_at_) {
    // Cleared first so that the removal is requested once. remove_at_ keeps its value, which stops
    // OnGUI from scheduling a second one.
    removing_ = false;
    eng::Destroy(gameObject());
  }
  if (!normalized) return;
  // Fractions only; a pixel position is left as it is.
  loadingBarPosition.x = std::clamp(loadingBarPosition.x, 0.0f, 1.0f);
  loadingBarPosition.y = std::clamp(loadingBarPosition.y, 0.0f, 1.0f);
}

void LoadingComponent::OnGUI() {
  // OnGUI also runs for input events. Skipping those means that drawing and the scheduling below
  // happen only on a repaint.
  if (!asy || GUI::CurrentEvent().type != GUI::EventType::Repaint) return;
  const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
  const float p = std::clamp(asy->progress, 0.0f, 1.0f);
  const bool done = asy->isDone;
  const eng::Vector2 P = loadingBarPosition;
  const float h = loadingBarHeight;
  // The right margin equals the left one. On a 1000-pixel screen, a normalized x of 0.1 or a pixel
  // x of 100 both give a bar from 100 that is 800 wide.
  const Rect bar = normalized ? Rect(P.x * W, P.y * H, W - 2 * P.x * W, h) : Rect(P.x, P.y, W - 2 * P.x, h);
  // Grows from the left edge: a progress of 0.25 fills 200 of 800 pixels.
  const Rect fill(bar.x, bar.y, bar.width * p, bar.height);
  if (!normalized) {
    // The caption moves from 20 to 50 pixels above the bar when the load is done.
    const float caption_y = P.y - (done ? 50.0f : 20.0f);
    GUI::Label(Rect(std::floor(W / 2), caption_y, 50, 50), loadingText, textStyle);
    GUI::Label(fill, "", style);
    GUI::Box(bar, "", emptyStyle);
    if (showProgressPercentage) GUI::Label(bar, PercentText(p), done ? textStyle : emptyStyle);
  } else if (!showProgressPercentage) {
    // The fill image, tinted black, serves as the backing. The tint must return to white before
    // the real fill is drawn.
    GUI::color = eng::Color::black();
    GUI::Box(bar, "", style);
    GUI::color = eng::Color::white();
    GUI::Label(fill, "", style);
    GUI::Box(bar, "", emptyStyle);
  } else {
    GUI::Label(fill, "", style);
    GUI::Box(bar, "", emptyStyle);
    GUI::Label(bar, PercentText(p), textStyle);
  }
  // A negative remove_at_ means never scheduled, so later repaints cannot push the time back.
  // Finished at 12 s with a startDelay of 1, the object goes at 13 s.
  if (done && !removing_ && remove_at_ < 0) {
    removing_ = true;
    remove_at_ = eng::Time::unscaledTime() + startDelay;
  }
}

void LoadingComponent::Reflect(eng::TypeBuilder<LoadingComponent>& t) {
  using T = LoadingComponent;
  // AfterStart and LoadNextLevel are registered because they are called by name. The load, the
  // styles and the removal state are left out, as they are made at run time.
  t.Field("levelName", &T::levelName)
      .Field("loadingText", &T::loadingText)
      .Field("loadingTextSize", &T::loadingTextSize)
      .Field("loadingTextFont", &T::loadingTextFont)
      .Field("loadingTextColor", &T::loadingTextColor)
      .Field("fontType", &T::fontType)
      .Field("loadingBarHeight", &T::loadingBarHeight)
      .Field("loadingBarPosition", &T::loadingBarPosition)
      .Field("normalized", &T::normalized)
      .Field("showProgressPercentage", &T::showProgressPercentage)
      .Field("startDelay", &T::startDelay)
      .Field("loadingBarImage", &T::loadingBarImage)
      .Field("emptyBarImage", &T::emptyBarImage)
      .Field("loadingAudio", &T::loadingAudio)
      .Method("AfterStart", &T::AfterStart)
      .Method("LoadNextLevel", &T::LoadNextLevel);
}
ENG_DEFINE_COMPONENT(LoadingComponent)
