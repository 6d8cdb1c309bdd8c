#pragma once
// A clean engine whose content folder is a private copy of tests/data/resources, with an
// empty resource registry; tests may add or change files under content_.
#include <filesystem>

#include "engine/assets/resources.h"
#include "support/engine_fixture.h"

namespace test {

class ResourceContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content_ = dir_ / "content";
    std::filesystem::copy(std::filesystem::path(BANNERET_TEST_DATA) / "resources", content_,
                          std::filesystem::copy_options::recursive);
    eng::SetContentDir(content_);
    eng::Resources::Clear();
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }

  std::filesystem::path content_;
};

}  // namespace test
