// The engine's services: one fixed list whose hooks are in place from the first frame and
// which Runtime::Reset brings back to a fresh process's state.
#include "engine/core/fields.h"
#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/anim/anim_internal.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Phase;
using eng::Runtime;
namespace Input = eng::Input;
namespace Feed = eng::InputFeed;
using eng::GUI::EventType;

// The reset table's steps drive the fixture from outside it.
class ServicesTest : public test::ResourceContentTest {
 public:
  using EngineTest::Frames;
  using EngineTest::log;
  using EngineTest::Make;
};

// Reads what OnGUI sees, to tell the GUI service's passes from the plain fallback round.
class gui_probe : public eng::Behaviour {
  ENG_COMPONENT(gui_probe, eng::Behaviour)
 public:
  std::vector<EventType> seen;
  void OnGUI() override {
    seen.push_back(eng::GUI::CurrentEvent().type);
    eng::GUI::Label({0, 0, 50, 20}, "probe");
  }
  static void Reflect(eng::TypeBuilder<gui_probe>&) {}
};
ENG_DEFINE_COMPONENT(gui_probe)

struct ResetCase {
  const char* service;
  std::function<void(ServicesTest&)> change;  // moves the service off its fresh state
  std::function<bool(ServicesTest&)> fresh;   // whether it is in its fresh state
};

TEST_F(ServicesTest, ResetRestoresEveryService) {
  static int once = 0;
  const std::string once_text = "services test: once per run " + std::to_string(++once);
  const std::vector<ResetCase> cases = {
      {"log", [&](ServicesTest&) { eng::LogOnce(eng::LogLevel::Warning, once_text); },
       [&](ServicesTest& t) {
         // Fresh when the once-only line gets through again.
         const size_t before = t.log.size();
         eng::LogOnce(eng::LogLevel::Warning, once_text);
         const bool logged = t.log.size() > before;
         t.log.resize(before);
         return logged;
       }},
      {"device", [](ServicesTest&) { eng::Device::Headless::SetLocale("ru_RU"); },
       [](ServicesTest&) { return eng::Device::Language() == "English"; }},
      {"input",
       [](ServicesTest& t) {
         Feed::KeyDown(eng::KeyCode::A);
         eng::Cursor::SetLockState(eng::CursorLockMode::Locked);
         t.Frames(1);
       },
       [](ServicesTest&) {
         return !Input::GetKey(eng::KeyCode::A) && eng::Cursor::lockState() == eng::CursorLockMode::None;
       }},
      {"resources",
       [](ServicesTest&) {
         // A template whose load failed is not tried again within a run.
         ASSERT_FALSE(eng::Resources::LoadTemplate("templates/unknown_part"));
         const int before = eng::Resources::DecodeCount();
         ASSERT_FALSE(eng::Resources::LoadTemplate("templates/unknown_part"));
         ASSERT_EQ(eng::Resources::DecodeCount(), before);
       },
       [](ServicesTest& t) {
         const size_t lines = t.log.size();
         eng::Resources::LoadTemplate("templates/unknown_part");
         const bool tried = t.log.size() > lines;
         t.log.resize(lines);
         return tried;
       }},
      {"scenes",
       [](ServicesTest&) {
         eng::SceneManager::Register("services_scene", [] {});
         eng::SceneManager::LoadScene("services_scene");
       },
       [](ServicesTest&) {
         return eng::SceneManager::activeSceneName().empty() && eng::SceneManager::activeSceneIndex() == -1;
       }},
      {"network", [](ServicesTest&) { eng::NetworkMirror::SetConnected(true); },
       [](ServicesTest&) { return !eng::Network::IsConnected(); }},
      {"physics", [](ServicesTest&) { eng::Physics::queries_hit_triggers = false; },
       [](ServicesTest&) { return eng::Physics::queries_hit_triggers; }},
      {"ads", [](ServicesTest&) { eng::Ads::StandIn::options().load_delay = 9; },
       [](ServicesTest&) { return eng::Ads::StandIn::options().load_delay == eng::Ads::StandIn::Options{}.load_delay; }},
      {"nav", [](ServicesTest&) { eng::NavMesh::SetAreaCost(eng::NavMesh::kWalkableArea, 5); },
       [](ServicesTest&) { return eng::NavMesh::GetAreaCost(eng::NavMesh::kWalkableArea) == 1; }},
      {"audio",
       [](ServicesTest&) {
         eng::AudioListener::volume = 0.25f;
         eng::AudioListener::pause = true;
       },
       [](ServicesTest&) { return eng::AudioListener::volume == 1 && !eng::AudioListener::pause; }},
      {"animation",
       [](ServicesTest& t) { t.Make("player")->AddComponent<eng::Animation>(); },
       [](ServicesTest&) { return eng::detail::AnimationPlayerCount() == 0; }},
      {"animator",
       [](ServicesTest& t) { t.Make("soldier")->AddComponent<eng::Animator>(); },
       [](ServicesTest&) { return eng::detail::AnimatorCount() == 0; }},
      {"render",
       [](ServicesTest&) {
         eng::RenderSettings::fog = true;
         eng::RenderSettings::fogColor = eng::Color::red();
       },
       [](ServicesTest&) { return !eng::RenderSettings::fog && eng::RenderSettings::fogColor != eng::Color::red(); }},
      {"canvas",
       [](ServicesTest& t) {
         eng::Screen::SetSize(800, 600);
         auto* c = t.Make("canvas")->AddComponent<eng::Canvas>();
         auto* img = t.Make("img", c->transform())->AddComponent<eng::UI::Image>();
         img->gameObject()->AddComponent<eng::RectTransform>();
         t.Frames(1);
       },
       [](ServicesTest&) { return eng::CanvasSystem::RaycastAll({400, 300}).empty(); }},
      {"gui",
       [](ServicesTest& t) {
         t.Make("gui")->AddComponent<gui_probe>();
         t.Frames(1);
       },
       [](ServicesTest&) { return eng::GUI::LastFrameDrawList().commands.empty(); }},
  };
  // Capture needs a window to queue anything (window_test); dropped unloads are below.
  std::set<std::string> covered = {"capture"};
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.service);
    covered.insert(c.service);
    c.change(*this);
    ASSERT_FALSE(c.fresh(*this)) << "the change did not take";
    Runtime::Reset();
    EXPECT_TRUE(c.fresh(*this));
  }
  for (const eng::services::Service& s : eng::services::All()) EXPECT_TRUE(covered.count(s.name)) << s.name;
}

TEST_F(ServicesTest, HooksAreInstalledInTheListedOrderAndOnlyTheyOutliveAReset) {
  const std::vector<std::pair<Phase, std::vector<std::string>>> expected = {
      {Phase::Input, {"input", "resources", "scenes", "ads"}},
      {Phase::NetworkReceive, {"network"}},
      {Phase::PhysicsStep, {"physics"}},
      {Phase::Contacts, {"physics"}},
      {Phase::Animation, {"animation", "animator"}},
      {Phase::Visibility, {"render"}},
      {Phase::Audio, {"audio"}},
      {Phase::Cameras, {}},
      {Phase::Canvases, {"canvas"}},
      {Phase::Gui, {"gui"}},
      {Phase::NetworkSend, {"network"}},
  };
  ASSERT_EQ(expected.size(), static_cast<size_t>(Phase::Count));
  Runtime& rt = Runtime::Get();
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const auto& [phase, owners] : expected)
      EXPECT_EQ(rt.HookOwners(phase), owners) << "phase " << static_cast<int>(phase);
  };
  check("fresh");

  // A facility's hook runs after the services' and goes with a reset; resets never double them.
  std::vector<std::string> ran;
  auto note = [&ran](const char* what) { return [&ran, what] { ran.push_back(what); }; };
  rt.AddPhaseHook(Phase::Input, note("extra"), "extra");
  rt.AddPhaseHook(Phase::NetworkSend, note("late"), "late");
  EXPECT_EQ(rt.HookOwners(Phase::Input), (std::vector<std::string>{"input", "resources", "scenes", "ads", "extra"}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"extra", "late"}));
  Runtime::Reset();
  Runtime::Reset();
  check("after two resets");
  Frames(1);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ServicesTest, HooksWorkInTheFirstFrameWithoutAWarmUp) {
  Runtime::Reset();
  // Input fed before the first frame is that frame's state.
  Feed::KeyDown(eng::KeyCode::Space);
  auto* probe = Make("gui")->AddComponent<gui_probe>();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(eng::KeyCode::Space));
  // The GUI service's passes (a key press pass among them), not the plain fallback round.
  EXPECT_EQ(probe->seen,
            (std::vector<EventType>{EventType::Layout, EventType::KeyDown, EventType::Layout, EventType::Repaint}));
  EXPECT_EQ(eng::GUI::LastFrameDrawList().commands.size(), 1u);
}

// What a reset leaves behind must not act on the next run, however many frames that run has
// had: the old way of spotting a reset (the frame counter going back) missed these.
TEST_F(ServicesTest, NothingOfTheLastRunActsOnTheNext) {
  struct Case {
    const char* what;
    int frames_before;  // frames of the old run before the reset
  };
  for (const Case& c : {Case{"reset before any frame", 0}, Case{"reset after a long run", 30}}) {
    SCOPED_TRACE(c.what);
    Runtime::Reset();
    eng::SceneManager::Register("services_next", [] {});
    Frames(c.frames_before);
    Feed::KeyDown(eng::KeyCode::Space);  // queued, never seen by a frame
    auto load = eng::SceneManager::LoadSceneAsync("services_next");
    ASSERT_TRUE(load);
    auto unload = eng::Resources::UnloadUnusedAssets();
    Runtime::Reset();

    for (int i = 0; i < c.frames_before + 5; ++i) {
      Frames(1);
      if (Input::GetKey(eng::KeyCode::Space)) {
        ADD_FAILURE() << "the old run's key is held in frame " << i + 1;
        break;
      }
    }
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(eng::SceneManager::activeSceneName().empty());
    EXPECT_FALSE(unload->isDone);
  }
}

}  // namespace
