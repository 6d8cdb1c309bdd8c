// Screenshots, the shader quality switch, the font preview and fixed screen pictures.
#include "battle/game/scenery/sc_screen.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/window/capture.h"
#include "engine/window/render_texture.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text.h"

namespace {
// Holds several independent screen components. The screenshot one does the most: Start prepares
// the folder, Update names a shot and starts a routine, and the routine renders, waits, writes the
// file and switches the notice that OnGUI draws. The others swap material shaders by quality, step
// a label through fonts, draw pictures sized to the screen, and choose a random picture for an
// image widget.
constexpr const char* kDefaultFolder = "Screens";
}

// ---- screenshots ----

bool sc_screen_shot::PlainName(const std::string& name) {
  // The limit of 200 counts bytes, not characters, and leaves out the ".png" added later.
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control character
    // test; the cast lets UTF-8 names through.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':';
  });
}

// Checks the folder name again as well, since directoryName is a public field that can change
// after Start. An empty path tells SaveScreenshot to stop before rendering.
std::filesystem::path sc_screen_shot::ShotFile(const std::string& name) const {
  if (!PlainName(directoryName) || !PlainName(name)) {
    eng::LogWarning("screenshot \"" + name + "\" in \"" + directoryName + "\" on " + eng::DumpName(gameObject()) +
                    ": not a plain file name; nothing written");
    return {};
  }
  return eng::DataDir() / directoryName / (name + ".png");
}

void sc_screen_shot::Start() {
  // The fallback must come first, because mainPath and the created folder are both built from
  // directoryName.
  if (!PlainName(directoryName)) {
    eng::LogWarning("screenshot folder \"" + directoryName + "\" on " + eng::DumpName(gameObject()) +
                    " is not a plain folder name; using \"" + kDefaultFolder + "\"");
    directoryName = kDefaultFolder;
  }
  path = eng::DataDir().string() + "/";
  mainPath = path + directoryName + "/";
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(eng::DataDir() / directoryName, ec);
  if (ec) eng::LogWarning("screenshot folder " + mainPath + " could not be made: " + ec.message());
}

void sc_screen_shot::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::Q)) return;
  // Counting up before naming makes the first shot "Screen_1" when i starts at 0.
  ++i;
  cName = "Screen_" + std::to_string(i);
  StartRoutine(SaveScreenshot(cName));
}

// The name is taken by value because the routine outlives the call: a reference to cName would
// change with the next key press.
eng::Routine sc_screen_shot::SaveScreenshot(std::string name) {
  const std::filesystem::path file = ShotFile(name);
  eng::Camera* camera = mainCam.get();
  if (file.empty()) co_return;
  if (!camera) {
    eng::LogWarning("screenshot " + name + " on " + eng::DumpName(gameObject()) + ": no camera to render");
    co_return;
  }
  // At least one pixel each way, so the render target never has a zero size.
  const int w = std::max(eng::Screen::width(), 1), h = std::max(eng::Screen::height(), 1);
  auto target = std::make_shared<eng::RenderTexture>(w, h, false);
  // The camera draws into the picture once and goes back to where it drew, so a second
  // screenshot during the wait cannot take the first one's target.
  std::shared_ptr<eng::RenderTexture> before = camera->targetTexture;
  camera->targetTexture = target;
  camera->Render();
  camera->targetTexture = std::move(before);
  eng::RenderTexture::BindScreen();
  co_await eng::WaitForSeconds{kRenderWait};
  showText = true;
  eng::Image image = target->Read();
  target->Release();
  target.reset();
  // Pixels are four bytes with alpha last, so bytes 3, 7, 11 and so on become 255 and the saved
  // picture is fully opaque.
  for (size_t k = 3; k < image.pixels.size(); k += 4) image.pixels[k] = 255;  // colour without alpha
  eng::SavePng(image, file);
  co_await eng::WaitForSeconds{kNoticeHold};
  showText = false;
}

void sc_screen_shot::OnGUI() {
  if (showText) eng::GUI::Label(eng::Rect(100, 200, 200, 50), kNotice);
}

void sc_screen_shot::Reflect(eng::TypeBuilder<sc_screen_shot>& t) {
  using T = sc_screen_shot;
  t.Field("mainCam", &T::mainCam)
      .Field("showText", &T::showText)
      .Field("path", &T::path)
      .Field("directoryName", &T::directoryName)
      .Field("mainPath", &T::mainPath)
      .Field("cName", &T::cName)
      .Field("i", &T::i);
}
ENG_DEFINE_COMPONENT(sc_screen_shot)

// ---- shader quality ----

void sc_set_shader::Start() {
  const bool high = eng::Settings::GetInt(kQualityKey) != 0;
  for (const auto& entry : material) {
    if (!entry) continue;
    const int kind = high ? entry->hight_shader : entry->low_shader;
    // A kind without a shader name skips just this entry; its materials keep the shader they have.
    // With the default list, kinds 0 to 6 are accepted and 3 picks "Mobile/Bumped Diffuse".
    if (kind < 0 || kind >= static_cast<int>(shaders.size())) {
      eng::LogWarning("shader switch on " + eng::DumpName(gameObject()) + ": no shader " + std::to_string(kind));
      continue;
    }
    const eng::AssetRef<eng::Shader> shader = eng::Shader::Find(shaders[static_cast<size_t>(kind)]);
    for (const eng::AssetPath& path : entry->material)
      if (!path.empty())
        if (const eng::AssetRef<eng::Material> m = eng::Resources::Load<eng::Material>(path.path)) m->SetShader(shader);
  }
}

void sc_set_shader::Reflect(eng::TypeBuilder<sc_set_shader>& t) {
  t.Field("material", &sc_set_shader::material).Field("shaders", &sc_set_shader::shaders);
}
ENG_DEFINE_COMPONENT(sc_set_shader)

// ---- font preview ----

void sc_font_view::Update() {
  if (eng::Input::GetKeyUp(eng::KeyCode::RightArrow)) ++index;
  if (eng::Input::GetKeyUp(eng::KeyCode::LeftArrow)) --index;
  // Without this exit the clamp below would get an upper bound of -1, under its lower bound, which
  // std::clamp does not allow.
  if (fonts.empty()) {
    index = 0;
    return;
  }
  // Stepping stops at the ends rather than wrapping: with three fonts, a right arrow at index 2
  // gives 3, which is clamped back to 2.
  index = std::clamp(index, 0, static_cast<int>(fonts.size()) - 1);
  // The font is assigned every frame, not just after a key press, so an index set elsewhere shows
  // too.
  if (gui_label* label = GetComponent<gui_label>(); label && label->gui_style)
    label->gui_style->font = fonts[static_cast<size_t>(index)];
}

void sc_font_view::Reflect(eng::TypeBuilder<sc_font_view>& t) {
  t.Field("fonts", &sc_font_view::fonts).Field("index", &sc_font_view::index);
}
ENG_DEFINE_COMPONENT(sc_font_view)

// ---- fixed pictures ----

void sc_texture::OnGUI() {
  // The size is read on each draw, so the pictures follow a resized window. At 1920 x 1080,
  // position (0.5, 0.5) and size (0.25, 0.1) give a 480 x 108 picture at (960, 540). Later entries
  // are drawn over earlier ones.
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  for (const auto& e : texture) {
    if (!e || e->texture.empty()) continue;
    if (const eng::AssetRef<eng::Texture> picture = eng::Resources::Load<eng::Texture>(e->texture.path))
      eng::GUI::DrawTexture(eng::Rect(e->_position.x * w, e->_position.y * h, e->size.x * w, e->size.y * h), picture);
  }
}

void sc_texture::Reflect(eng::TypeBuilder<sc_texture>& t) { t.Field("texture", &sc_texture::texture); }
ENG_DEFINE_COMPONENT(sc_texture)

void sc_loading_image::Awake() {
  // With an empty list the widget keeps its own picture, and no index is drawn from an empty
  // range.
  if (texture.empty()) return;
  if (gui_image* image = GetComponent<gui_image>())
    image->texture = texture[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(texture.size())))];
}

void sc_loading_image::Reflect(eng::TypeBuilder<sc_loading_image>& t) {
  t.Field("texture", &sc_loading_image::texture);
}
ENG_DEFINE_COMPONENT(sc_loading_image)
