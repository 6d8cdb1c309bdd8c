// The end of a run: the quit call that reaches every live component once, and handing the
// heap's free pages back to the system.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/sanitizers.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

std::vector<std::string>* g_quits = nullptr;

class quit_probe : public eng::Behaviour {
  ENG_COMPONENT(quit_probe, eng::Behaviour)
 public:
  std::string tag;
  std::function<void()> on_quit;

 protected:
  void OnApplicationQuit() override {
    if (g_quits) g_quits->push_back(tag);
    if (on_quit) on_quit();
  }
};
ENG_DEFINE_COMPONENT(quit_probe)

class QuitCallTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_quits = &quits;
  }
  void TearDown() override {
    EngineTest::TearDown();
    g_quits = nullptr;
  }
  quit_probe* Probe(const std::string& tag, eng::Object* o = nullptr) {
    auto* p = (o ? o : Make(tag))->AddComponent<quit_probe>();
    p->tag = tag;
    return p;
  }
  std::vector<std::string> quits;
};

TEST_F(QuitCallTest, EveryLiveComponentHearsOnceInCreationOrder) {
  eng::Object* root = Make("root");
  Probe("first", root);
  Probe("child", Make("child", &root->transform()));
  Probe("disabled")->SetEnabled(false);
  eng::Object* hidden = Make("hidden");
  hidden->SetActive(false);
  Probe("on an inactive object", hidden);
  Probe("plain");
  Frames(1);
  eng::Destroy(Probe("destroyed this frame"));
  Probe("second on root", root);  // made after the others, so heard after them
  Probe("not started yet");
  eng::Runtime::Get().RunQuitCalls();
  EXPECT_EQ(quits,
            (std::vector<std::string>{"first", "child", "disabled", "plain", "second on root", "not started yet"}));

  quits.clear();
  eng::Runtime::Get().RunQuitCalls();
  EXPECT_TRUE(quits.empty()) << "one quit a run";
  eng::Runtime::Reset();
  Probe("next run");
  eng::Runtime::Get().RunQuitCalls();
  EXPECT_EQ(quits, std::vector<std::string>{"next run"});
}

TEST_F(QuitCallTest, AQuitCallMayThrowOrChangeTheSceneWithoutStoppingTheOthers) {
  quit_probe* thrower = Probe("thrower");
  quit_probe* remover = Probe("remover");
  quit_probe* victim = Probe("victim");
  Probe("last");
  thrower->on_quit = [] { throw std::runtime_error("saving failed"); };
  remover->on_quit = [this, victim] {
    eng::Destroy(victim);
    Probe("made while quitting");
  };
  eng::Runtime::Get().RunQuitCalls();
  EXPECT_EQ(quits, (std::vector<std::string>{"thrower", "remover", "last"}));
  EXPECT_TRUE(LogHas("saving failed"));
}

TEST(CollectUnusedMemoryTest, FreedHeapPagesGoBackToTheSystem) {
#if ENG_ASAN || !defined(__GLIBC__)
  GTEST_SKIP() << "only glibc's own heap is trimmed";
#endif
  // Blocks below the mmap threshold come from the heap; the small ones kept between them
  // stop the freed pages merging into the top, which free() would trim by itself.
  constexpr size_t kBig = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> big, kept;
  for (int i = 0; i < 64; ++i) {
    big.emplace_back(new char[kBig]);
    std::memset(big.back().get(), 1, kBig);
    kept.emplace_back(new char[32]);
  }
  big.clear();
  EXPECT_TRUE(eng::CollectUnusedMemory());
  EXPECT_FALSE(kept.empty());
}

}  // namespace
