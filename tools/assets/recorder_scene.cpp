// The bone clips' authoring scene "AnimationRecorder": a recording rig (a soldier body at the
// world origin facing the world axes, a legacy clip player moving it, its bone player naming
// the 16 bones, and the recorder writing into a take clip) and beside it the viewer, which
// shows one of three animated soldiers at a time with its name on a canvas text.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle.h"
#include "figures.h"
#include "terrain_parts.h"

namespace assets::terrain {

namespace {

using battle::RefTo;

// The take is one pass of this motion (it carries the swing's events the recorder answers).
constexpr const char* kTakeMotion = "sword_front";
// The viewer's soldiers, each looping its motion: the object names the viewer shows.
const char* const kViewed[] = {"walk_forward", "run_forward", "sword_up"};
const char* const kViewedLooks[] = {"mail", "leather", "plate"};
constexpr float kViewerX = 2.2f;  // the viewer's spot, to the rig's side

Json V2(float x, float y) { return Json::array({R(x), R(y)}); }

void Prefix(Json& j, const std::string& prefix) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "id" || it.key() == "ref") && it.value().is_string())
        it.value() = prefix + it.value().get<std::string>();
      else
        Prefix(it.value(), prefix);
    }
  } else if (j.is_array()) {
    for (Json& e : j) Prefix(e, prefix);
  }
}

// The root of a template file written under `dir`, or null.
Json TemplateRoot(const std::filesystem::path& dir, const std::string& path) {
  std::ifstream in(dir / (path + ".json"));
  const Json file = Json::parse(in, nullptr, false);
  if (file.is_discarded() || !file.contains("objects") || !file["objects"].is_array() || file["objects"].size() != 1)
    return Json();
  return file["objects"][0];
}

// The soldier bodies, heads and hair as the figures module writes them.
struct Figures {
  std::filesystem::path dir;
  bool ok = false;
  explicit Figures(const Context& c)
      : dir(std::filesystem::temp_directory_path() / ("banneret-recorder-figures-" + std::to_string(::getpid()))) {
    Context t = c;
    t.out = dir;
    ok = figures::WriteBodies(t) && figures::WriteHeads(t);
  }
  ~Figures() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A whole soldier of that look: the body with a head and hair on its head bone, every id
  // prefixed so several stand in one scene. The soldier's animator stays out: a legacy clip
  // player alone moves these bones. With `bone_player` the body keeps its bone player, which
  // names the 16 bones (found under their parents' entries at creation); it plays no clip
  // here, so it stays off and needs no masks. Null when a file is missing.
  Json Soldier(const std::string& look, int head, const std::string& prefix, bool bone_player) const {
    Json body = TemplateRoot(dir, figures::BodyPath(0, figures::LookOf(look)));
    const Json face = TemplateRoot(dir, figures::HeadPath(0, head, false));
    const Json hair = TemplateRoot(dir, figures::HairPath(0, head + 1, false));
    if (body.is_null() || face.is_null() || hair.is_null()) return Json();
    // The head model sits at the head bone's origin (the neck), as the outfit hangs it.
    std::vector<Json*> stack = {&body};
    while (!stack.empty()) {
      Json* o = stack.back();
      stack.pop_back();
      if (o->value("name", "") == "head") {
        (*o)["children"].push_back(face);
        (*o)["children"].push_back(hair);
        break;
      }
      if (o->contains("children"))
        for (Json& child : (*o)["children"]) stack.push_back(&child);
    }
    Prefix(body, prefix);
    Json components = Json::array();
    for (Json comp : body["components"]) {
      const std::string type = comp.value("type", "");
      if (type == "Animator" || (type == "sc_animation_man" && !bone_player)) continue;
      if (type == "sc_animation_man") {
        comp["enabled"] = false;
        comp["fields"].erase("mask_object");
      }
      components.push_back(comp);
    }
    body["components"] = components;
    return body;
  }
};

Json ClipPlayer(const std::string& motion, bool loop) {
  Json f = {{"clip", "animation/man/" + std::string(motion)}, {"play_automatically", loop}};
  if (loop) f["wrap_mode"] = 2;
  return Component("Animation", f);
}

Obj Ground() { return Shape("Ground", "plane", "figures/scenery/materials/stone", {kViewerX * 0.5f, 0, 10}, {60, 1, 40}); }

// The viewer's caption across the top of the screen.
Obj Canvas() {
  Obj canvas = Point("Canvas", {});
  canvas.id = "canvas";
  canvas.components.push_back(Component("RectTransform"));
  canvas.components.push_back(Component("Canvas", {{"sortingOrder", 10}}));
  canvas.components.push_back(
      Component("CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", V2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));
  Obj text = Point("text_anim", {});
  text.id = "text_anim";
  text.components.push_back(Component("RectTransform", {{"anchorMin", V2(0.5f, 0.92f)},
                                                        {"anchorMax", V2(0.5f, 0.92f)},
                                                        {"anchoredPosition", V2(0, 0)},
                                                        {"sizeDelta", V2(600, 60)},
                                                        {"pivot", V2(0.5f, 0.5f)}}));
  text.components.push_back(Component("Text", {{"text", ""},
                                               {"fontSize", 32},
                                               {"alignment", 4},
                                               {"color", Col(eng::Color::white())},
                                               {"raycastTarget", false}}));
  text.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", V2(1, -1)}}));
  canvas.Add(std::move(text));
  return canvas;
}

}  // namespace

bool WriteRecorder(const Context& c) {
  const Figures figures(c);
  if (!figures.ok) return false;
  Json objects = Json::array();
  // Both soldiers face the camera (bodies face -z), the rig on the left, the viewer's on the right.
  objects.push_back(SceneCamera({kViewerX * 0.5f, 1.3f, -4.6f}, {6, 0, 0}, {0.32f, 0.38f, 0.46f, 1}, 100).ToJson());
  objects.push_back(SceneSun(1.0f).ToJson());
  objects.push_back(Ground().ToJson());

  // The rig at the world origin, unturned, so the recorded world poses are the model's own.
  Json rig = figures.Soldier("shirt", 0, "rig_", true);
  if (rig.is_null()) return false;
  rig["name"] = "Recorder";
  rig["id"] = "recorder";
  rig["components"].push_back(ClipPlayer(kTakeMotion, false));
  rig["components"].push_back(Component("sc_animation_rec", {{"animation", RefTo("recorder", "Animation")},
                                                             {"animation_man", RefTo("recorder", "sc_animation_man")},
                                                             {"rec_animation", RefTo("take", "sc_animation_clip")}}));
  objects.push_back(rig);
  // The clip a take is written into. It lives only while the scene runs; it is no clip a
  // player uses, so its object does not wake (a clip without frames refuses itself at start).
  Obj take = Point("Take", {});
  take.id = "take";
  take.active = false;
  take.components.push_back(Component("sc_animation_clip", {{"loop", false}}));
  objects.push_back(take.ToJson());

  // The viewer: the first soldier shown, a click shows the next.
  Obj viewer = Point("Viewer", {kViewerX, 0, 0});
  viewer.id = "viewer";
  Json anim = Json::array();
  Json viewed = Json::array();
  for (size_t i = 0; i < std::size(kViewed); ++i) {
    const std::string prefix = std::string("view_") + kViewed[i] + "_";
    Json soldier = figures.Soldier(kViewedLooks[i], static_cast<int>(i + 1), prefix, false);
    if (soldier.is_null()) return false;
    soldier["name"] = kViewed[i];
    soldier["id"] = prefix + "root";
    soldier["active"] = i == 0;
    soldier["components"].push_back(ClipPlayer(kViewed[i], true));
    anim.push_back(RefTo(prefix + "root", "Transform"));
    viewed.push_back(soldier);
  }
  viewer.components.push_back(
      Component("sc_animation_controller", {{"anim", anim}, {"text_anim", RefTo("text_anim", "Text")}, {"index", 0}}));
  Json viewer_json = viewer.ToJson();
  viewer_json["children"] = viewed;
  objects.push_back(viewer_json);
  objects.push_back(Canvas().ToJson());
  return WriteJson(c, "scenes/AnimationRecorder.json", {{"objects", objects}});
}

}  // namespace assets::terrain
