// The battle scenes' window content: the manager's table has every window id in order with
// normal play where no window is made, every window template loads with its window kind and
// every link inside it resolves, and the manager's links (the help boxes, the preview stage)
// are scene data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_menu.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/io/paths.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_text.h"
#include "menu/online/sc_net_work.h"
#include "menu/scenes.h"
#include "support/content_db_fixture.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const char* const kScenes[] = {"Fight_forest", "NewArena", "TownInteriorNew"};

// The window kind each made window carries; the other ids have no window in a battle scene.
struct Made {
  int id;
  const char* component;
};
const Made kMade[] = {{1, "win_level"},      {2, "win_button_opt"}, {3, "win_list"},          {4, "win_winner"},
                      {5, "win_units"},      {6, "win_chat"},          {7, "win_shop"},
                      {8, "sc_dialog"},      {9, "win_menu"},       {10, "win_fight_loss"},   {11, "win_fight_solders"},
                      {12, "win_vote"},      {13, "wn_custom_battle"}, {14, "wn_options"}};
constexpr int kEntries = 15;

const eng::Component* Carried(const eng::Object& o, const std::string& type) {
  for (const auto& c : o.components())
    if (c->Info().name == type) return c.get();
  return nullptr;
}

// Every {"ref": ...} inside a JSON value.
bool HoldsRef(const Json& j) {
  if (j.is_object() && j.contains("ref")) return true;
  if (j.is_array() || j.is_object())
    for (const auto& e : j)
      if (HoldsRef(e)) return true;
  return false;
}

bool HoldsNull(const Json& j) {
  if (j.is_null()) return true;
  if (j.is_array() || j.is_object())
    for (const auto& e : j)
      if (HoldsNull(e)) return true;
  return false;
}

// The objects of a template file, depth first, with the loaded object at the same place.
void Walk(const Json& file_object, eng::Transform* loaded, const std::function<void(const Json&, eng::Object&)>& f) {
  f(file_object, *loaded->gameObject());
  const Json children = file_object.value("children", Json::array());
  ASSERT_EQ(static_cast<int>(children.size()), loaded->childCount()) << loaded->gameObject()->name;
  for (size_t i = 0; i < children.size(); ++i) Walk(children[i], loaded->GetChild(static_cast<int>(i)), f);
}

class WindowsAssetsTest : public test::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    auto loaded = eng::LoadSceneFile(std::string("scenes/") + GetParam() + ".json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    eng::Object* w = eng::Object::Find("Windows");
    ASSERT_NE(w, nullptr);
    manager = w->GetComponent<windows>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  windows* manager = nullptr;
};

TEST_P(WindowsAssetsTest, TableHasEveryIdInOrderWithNormalPlayWhereNoWindowIsMade) {
  ASSERT_EQ(manager->window.size(), static_cast<size_t>(kEntries));
  const ClassWindow& normal = *manager->window[0];
  EXPECT_EQ(normal.time, 1);
  EXPECT_FALSE(normal.pause);
  EXPECT_TRUE(normal.camera_controll && normal.input);
  EXPECT_TRUE(!normal.window_res || normal.window_res->path.empty());
  std::set<int> made;
  for (const Made& m : kMade) made.insert(m.id);
  for (int id = 0; id < kEntries; ++id) {
    ASSERT_TRUE(manager->window[id]) << id;
    const ClassWindow& e = *manager->window[id];
    EXPECT_EQ(static_cast<int>(e.name), id);
    const bool has_template = e.window_res && !e.window_res->path.empty();
    EXPECT_EQ(has_template, made.count(id) == 1) << id;
    if (has_template) {
      // A made window stops the player's controls behind it (the layout editor keeps the HUD's).
      EXPECT_TRUE(e.pause) << id;
      EXPECT_FALSE(e.camera_controll) << id;
      if (id != 2) {
        EXPECT_FALSE(e.input) << id;
      }
      if (id == 1) {
        EXPECT_EQ(e.time, 0) << "the battle waits behind the level panel";
      }
    } else {
      EXPECT_EQ(e.time, normal.time) << id;
      EXPECT_EQ(e.pause, normal.pause) << id;
      EXPECT_EQ(e.camera_controll, normal.camera_controll) << id;
      EXPECT_EQ(e.input, normal.input) << id;
    }
  }
}

TEST_P(WindowsAssetsTest, EveryTemplateCarriesItsWindowAndItsLinksResolve) {
  std::vector<std::pair<std::string, std::string>> templates;
  for (const Made& m : kMade) {
    const auto& res = manager->window.at(m.id)->window_res;
    ASSERT_TRUE(res) << m.component;
    templates.emplace_back(res->path, m.component);
  }
  for (const auto& [path, component] : templates) {
    SCOPED_TRACE(component);
    eng::Object* tpl = eng::Resources::LoadTemplate(path);
    ASSERT_NE(tpl, nullptr) << path << ": " << (log.empty() ? "" : log.back());
    eng::Transform* root = &tpl->transform();
    EXPECT_NE(Carried(*root->gameObject(), component), nullptr);
    std::ifstream in(fs::path(BANNERET_CONTENT_DIR) / (path + ".json"));
    ASSERT_TRUE(in) << path;
    Json file;
    in >> file;
    ASSERT_EQ(file["objects"].size(), 1u);
    // Each field the file links to another object holds it once loaded: a wrong id or a
    // wrong component type leaves it empty.
    int links = 0;
    Walk(file["objects"][0], root, [&](const Json& object, eng::Object& loaded) {
      const Json comps = object.value("components", Json::array());
      for (const Json& comp : comps) {
        const std::string type = comp["type"].get<std::string>();
        const eng::Component* c = Carried(loaded, type);
        ASSERT_NE(c, nullptr) << loaded.name << " " << type;
        const Json fields = comp.value("fields", Json::object());
        for (const auto& [field, value] : fields.items()) {
          if (!HoldsRef(value)) continue;
          ++links;
          bool found = false;
          for (const eng::FieldInfo* f : c->Info().AllFields())
            if (f->name == field) {
              found = true;
              EXPECT_FALSE(HoldsNull(f->dump(c))) << loaded.name << "." << field;
            }
          EXPECT_TRUE(found) << loaded.name << " has no field " << field;
        }
      }
    });
    EXPECT_GT(links, 0);
  }
}

TEST_P(WindowsAssetsTest, ManagerLinksAreSceneData) {
  eng::Object* g = eng::Object::Find("Game");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(manager->script_game.get(), g->GetComponent<sc_game>());
  EXPECT_EQ(manager->script_player.get(), g->GetComponent<sc_player>());
  ASSERT_NE(manager->script_input.get(), nullptr);
  // Windows are made under a canvas of their own: stopping the controls hides the HUD's.
  ASSERT_NE(manager->canvas.get(), nullptr);
  EXPECT_NE(manager->canvas->gameObject()->GetComponent<eng::Canvas>(), nullptr);
  for (eng::Transform* t = manager->canvas.get(); t; t = t->parent())
    EXPECT_NE(t, manager->script_input->transform()) << "the windows' canvas is inside the HUD canvas";
  // The network logic is linked where the scene has it.
  EXPECT_EQ(manager->script_network.get(), g->GetComponent<sc_net_work>());
  ASSERT_NE(manager->input.get(), nullptr);
  EXPECT_EQ(manager->input->gameObject()->name, "input_man");

  ASSERT_NE(manager->help_box.get(), nullptr);
  EXPECT_FALSE(manager->help_box->gameObject()->activeSelf());
  eng::Transform* info = manager->help_box->Find("info");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->gameObject()->GetComponent<gui_text>(), nullptr);

  win_help_aply* aply = manager->help_box_aply.get();
  ASSERT_NE(aply, nullptr);
  EXPECT_FALSE(aply->gameObject()->activeSelf());
  EXPECT_TRUE(aply->text_info && aply->but_yes && aply->but_no);

  // The tutorial's help box, hidden until the tutorial opens it.
  eng::Transform* helpbox = manager->transform()->Find("helpbox");
  ASSERT_NE(helpbox, nullptr);
  EXPECT_FALSE(helpbox->gameObject()->activeSelf());
  auto* tutorial = helpbox->gameObject()->GetComponent<win_helpbox>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->button_backround && tutorial->button_back && tutorial->info);

  sc_body_screen* stage = manager->script_body_screen.get();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->gameObject()->name, "BodyScreen");
  EXPECT_FALSE(stage->gameObject()->activeSelf());
  ASSERT_FALSE(stage->create_point.empty());
  EXPECT_TRUE(stage->create_point[0]);
  ASSERT_EQ(stage->gui.size(), 4u);
  for (const auto& gui : stage->gui) EXPECT_TRUE(gui && gui->gui);
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, WindowsAssetsTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param); });


// Everything the preview stage looks up to build a figure is in each scene's stage or in the
// templates it names: spots, camera positions with one button each, a controller per spot,
// attachment points 1 to 8 with their point child, a weapon-point rule for every weapon kind
// the items use, the banner's cloth, the backdrops, and the saddle bone of every horse.
class PreviewStageAssetsTest : public test::WithContentDb<WindowsAssetsTest> {
 protected:
};

TEST_P(PreviewStageAssetsTest, StageHoldsEverythingTheFigureIsBuiltFrom) {
  sc_body_screen* stage = manager->script_body_screen.get();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->create_point.size(), 3u);
  for (const auto& spot : stage->create_point) EXPECT_TRUE(spot);
  EXPECT_TRUE(stage->create_point_horse && stage->cameras && stage->shadow && stage->shadow_horse && stage->buttons);
  EXPECT_TRUE(stage->touch_area && stage->script_info);
  ASSERT_TRUE(stage->camera_tr);
  EXPECT_NE(stage->camera_tr->gameObject()->GetComponent<eng::Camera>(), nullptr);
  ASSERT_EQ(stage->camera_point.size(), 6u);
  ASSERT_EQ(stage->button_camera.size(), stage->camera_point.size());
  for (size_t i = 0; i < stage->camera_point.size(); ++i) EXPECT_TRUE(stage->camera_point[i] && stage->button_camera[i]) << i;
  ASSERT_EQ(stage->controller.size(), stage->create_point.size());
  for (const auto& c : stage->controller) EXPECT_TRUE(c);

  ASSERT_EQ(stage->point_weapon.size(), 9u);
  for (int n = 1; n <= 8; ++n) {
    eng::Transform* p = stage->point_weapon[static_cast<size_t>(n)].get();
    ASSERT_NE(p, nullptr) << "point " << n;
    EXPECT_GT(p->childCount(), 0) << "point " << n << " needs the child the item hangs on";
  }
  for (size_t i = 0; i < content_->objects.size(); ++i) {
    const ClassObject* o = content_->objects[i].get();
    if (!o || (o->type != 4 && o->type != 5)) continue;
    ASSERT_LT(static_cast<size_t>(o->type2), stage->weapon_type.size()) << "object " << i;
    EXPECT_TRUE(stage->weapon_type[static_cast<size_t>(o->type2)]) << "object " << i;
  }

  ASSERT_TRUE(stage->flag);
  eng::Transform* cloth = stage->flag->Find("flag");
  ASSERT_NE(cloth, nullptr) << "the banner's cloth takes the clan's picture";
  EXPECT_NE(cloth->gameObject()->GetComponent<eng::Renderer>(), nullptr);

  ASSERT_TRUE(stage->res_interior);
  ASSERT_GE(stage->res_interior->path.size(), 4u);
  for (size_t i = 0; i < stage->res_interior->path.size(); ++i)
    EXPECT_NE(eng::Resources::LoadTemplate(stage->res_interior->path[i]), nullptr) << "backdrop " << i;

  std::set<std::string> horses;
  for (const auto& o : content_->objects)
    if (o && o->type == 6 && o->res_objects && !o->res_objects->path.empty()) horses.insert(o->res_objects->path[0]);
  EXPECT_FALSE(horses.empty());
  for (const std::string& h : horses) {
    eng::Object* t = eng::Resources::LoadTemplate(h);
    ASSERT_NE(t, nullptr) << h;
    EXPECT_NE(t->transform().Find("abdomen/thorax/spine_2/bone"), nullptr) << h << ": the rider's saddle bone";
  }
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, PreviewStageAssetsTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
