#pragma once
// The content rules of one asset module run on the real content or on a broken copy of its
// folders: the content database loaded from the source tree, copies under the test folder,
// JSON edits in place, and the problems as one line each.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/asset_check.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "support/engine_fixture.h"

namespace test {

class AssetRulesTest : public EngineTest {
 protected:
  using Rule = void (*)(const sc_info&, const std::filesystem::path&, content_db::asset_rules::Problems&);

  void SetUp() override {
    EngineTest::SetUp();
    info_ = std::make_unique<sc_info>();
    simple_ = std::make_unique<sc_info_simple>();
    ASSERT_TRUE(
        content_db::Load(*info_, std::filesystem::path(BANNERET_CONTENT_DIR) / "campaign", simple_.get()).ok());
  }
  std::string Run(Rule rule, const std::filesystem::path& root) {
    content_db::asset_rules::Problems out;
    rule(*info_, root, out);
    std::string text;
    for (const auto& p : out) text += p.Text() + "\n";
    return text;
  }
  // Copies of the content folders under the test folder; returns the copy's root.
  std::filesystem::path CopyFolders(std::initializer_list<const char*> folders) {
    const std::filesystem::path to = dir_ / "content";
    for (const char* d : folders) {
      std::filesystem::create_directories(to / d);
      std::filesystem::copy(std::filesystem::path(BANNERET_CONTENT_DIR) / d, to / d,
                            std::filesystem::copy_options::recursive);
    }
    return to;
  }
  static void Edit(const std::filesystem::path& file, const std::function<void(eng::Json&)>& f) {
    eng::Json j;
    std::ifstream(file) >> j;
    f(j);
    std::ofstream(file, std::ios::trunc) << j.dump(1);
  }

  std::unique_ptr<sc_info> info_;
  std::unique_ptr<sc_info_simple> simple_;
};

}  // namespace test
