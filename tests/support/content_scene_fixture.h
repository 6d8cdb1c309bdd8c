#pragma once
// A headless engine with the real content folder and the game's scenes registered, for tests
// that load a content scene and look its objects up by name.
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/io/paths.h"
#include "engine/nav/nav.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"

namespace test {

class ContentSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  template <class T>
  static T* Named(const std::string& name) {
    eng::Object* o = eng::Object::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // On the walking mesh within half a metre across and a metre up or down.
  static bool OnMesh(const eng::Vector3& p) {
    eng::NavMeshHit hit;
    if (!eng::NavMesh::SamplePosition(p, hit, 1.5f, eng::NavMesh::AllAreas)) return false;
    const eng::Vector3 d = hit.position - p;
    return std::sqrt(d.x * d.x + d.z * d.z) < 0.5f && std::abs(d.y) < 1.0f;
  }
};

}  // namespace test
