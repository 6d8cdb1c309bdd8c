#pragma once
// What is on the screen rather than in the battle: the developer screenshot key, the
// switch between high and low quality shaders, the developer font preview, fixed screen
// pictures and the loading screen's random picture.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/records/interface.h"
#include "data/records/scene.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class Camera;
}

// Q writes what `mainCam` shows as "Screen_<n>.png" into the folder `directoryName` of the
// data folder, n counting this run's screenshots. Names are plain file names: one that
// would reach outside the folder is refused.
class sc_screen_shot : public eng::Behaviour {
  ENG_COMPONENT(sc_screen_shot, eng::Behaviour)
 public:
  eng::Ref<eng::Camera> mainCam;
  bool showText = true;  // the notice; on from the start until the first screenshot is done
  std::string path;      // the data folder and "/"
  std::string directoryName = "Screens";
  std::string mainPath;  // path + directoryName + "/"
  std::string cName;     // the last name
  int i = 0;             // screenshots of this run

  static constexpr const char* kNotice = "Saving screen!!";
  static constexpr float kRenderWait = 0.3f;
  static constexpr float kNoticeHold = 2.3f;

  // Renders mainCam, then after kRenderWait reads the picture and writes it as <name>.png.
  eng::Routine SaveScreenshot(std::string name);
  // The file a screenshot of that name goes to; empty (logged) when the name or the folder
  // name is not a plain file name.
  std::filesystem::path ShotFile(const std::string& name) const;
  // One path element without separators, not "." or "..", no control characters.
  static bool PlainName(const std::string& name);

  static void Reflect(eng::TypeBuilder<sc_screen_shot>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;
};

// At start gives listed materials (shared assets, by path) the high or the low quality
// shader of their entry (`ClassSetShader`, kinds numbered as EnumSetShader), as the stored
// "UseHightQuality" says (absent: low).
class sc_set_shader : public eng::Behaviour {
  ENG_COMPONENT(sc_set_shader, eng::Behaviour)
 public:
  enum class EnumSetShader {
    Standard = 0,
    Mobile_Diffuse = 1,
    Transparent_Cutout_Diffuse = 2,
    Mobile_Bumped_Diffuse = 3,
    Mobile_Bumped_Specular = 4,
    Unlit_Transparent = 5,
    Specular = 6,
  };
  std::vector<std::shared_ptr<ClassSetShader>> material;
  // The engine's shader names, in the order of EnumSetShader.
  std::vector<std::string> shaders = {"Standard",
                                      "Mobile/Diffuse",
                                      "Legacy Shaders/Transparent/Cutout/Diffuse",
                                      "Mobile/Bumped Diffuse",
                                      "Mobile/Bumped Specular",
                                      "Unlit/Transparent",
                                      "Legacy Shaders/Specular"};

  static constexpr const char* kQualityKey = "UseHightQuality";

  static void Reflect(eng::TypeBuilder<sc_set_shader>& t);

 protected:
  void Start() override;
};

// Developer preview: the arrow keys step the label of its object through `fonts`.
class sc_font_view : public eng::Behaviour {
  ENG_COMPONENT(sc_font_view, eng::Behaviour)
 public:
  std::vector<eng::AssetRef<eng::Font>> fonts;
  int index = 0;

  static void Reflect(eng::TypeBuilder<sc_font_view>& t);

 protected:
  void Update() override;
};

// Draws fixed pictures on the screen, placed and sized in fractions of it.
class sc_texture : public eng::Behaviour {
  ENG_COMPONENT(sc_texture, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassGUITexture>> texture;

  static void Reflect(eng::TypeBuilder<sc_texture>& t);

 protected:
  void OnGUI() override;
};

// Gives the picture widget of its object one of `texture` at random when created.
class sc_loading_image : public eng::Behaviour {
  ENG_COMPONENT(sc_loading_image, eng::Behaviour)
 public:
  std::vector<eng::AssetRef<eng::Texture>> texture;

  static void Reflect(eng::TypeBuilder<sc_loading_image>& t);

 protected:
  void Awake() override;
};
