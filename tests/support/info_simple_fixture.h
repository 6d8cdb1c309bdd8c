#pragma once
// A clean engine per test plus the profile component's class-wide state (the GUI switch,
// the controls and the quality preset) reset before and after, since it outlives scenes.
#include <memory>

#include "data/sc_info_simple.h"
#include "support/engine_fixture.h"

namespace test {

class InfoSimpleFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetClassWide();
  }
  void TearDown() override {
    ResetClassWide();
    EngineTest::TearDown();
  }
  static void ResetClassWide() {
    sc_info_simple::gui_enable = true;
    sc_info_simple::controll_info = std::make_shared<ClassControllInfo>();
    sc_info_simple::current_quality = std::make_shared<ClassQuality>();
  }
};

}  // namespace test
