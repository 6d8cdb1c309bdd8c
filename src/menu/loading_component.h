#pragma once
// The loading scene's one component. On its first frame it turns the stored "LoadLevel" into
// a scene name; a moment later it starts that scene's asynchronous load, marks its object to
// survive the change and draws the progress bar, over the new scene too, until startDelay
// seconds after the first drawing that finds the load done, when it removes its object.
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class LoadingComponent : public eng::Behaviour {
  ENG_COMPONENT(LoadingComponent, eng::Behaviour)
 public:
  // The main menu: every load that finds no scene of its name ends there.
  static constexpr const char* kMenuScene = "MenuNew";

  std::shared_ptr<eng::AsyncLoad> asy;  // the running load; none before it starts
  std::string levelName = kMenuScene;   // the scene for a "LoadLevel" the table does not hold
  std::string loadingText = "Loading Now...";
  int loadingTextSize = 5;
  eng::FontStyle loadingTextFont = eng::FontStyle::Normal;
  eng::Color loadingTextColor = eng::Color::white();
  eng::AssetRef<eng::Font> fontType;
  float loadingBarHeight = 25;
  eng::Vector2 loadingBarPosition;  // left and top edge: pixels, or screen fractions when normalized
  bool normalized = false;
  bool showProgressPercentage = true;
  float startDelay = 1;  // seconds from the end of the load to the removal
  eng::AssetRef<eng::Texture> loadingBarImage;
  eng::AssetRef<eng::Texture> emptyBarImage;
  eng::AssetRef<eng::AudioClip> loadingAudio;  // optional loop
  eng::GUIStyle style, textStyle, emptyStyle;  // built on the first frame

  // The scene a "LoadLevel" value names, or empty for a value the table does not hold.
  static std::string SceneOf(int load_level);
  // The percentage drawn over the bar: round(progress x 100) and "%".
  static std::string PercentText(float progress);

  void AfterStart();
  void LoadNextLevel();
  // True once the load is done and the removal is scheduled.
  bool removing() const { return removing_; }

  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<LoadingComponent>& t);

 private:
  bool removing_ = false;
  float remove_at_ = -1;  // unscaled time of the removal, once the load is done
};
