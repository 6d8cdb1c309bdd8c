#pragma once
// The game's own content database, loaded once per suite: it is large, and the suite's tests
// only read it or clone what they change.
#include "data/content_db.h"
#include "data/sc_info.h"
#include "engine/io/paths.h"

namespace test {

template <class Base>
class WithContentDb : public Base {
 protected:
  static void SetUpTestSuite() {
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    content_ = new sc_info();
    const bool ok = content_db::Load(*content_, content_db::DefaultDir()).ok();
    eng::SetContentDir({});
    ASSERT_TRUE(ok);
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  static inline sc_info* content_ = nullptr;
};

}  // namespace test
