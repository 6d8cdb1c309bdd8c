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
  // The tables a figure is built from, copied from the suite's content into a test's own store.
  static void CopyFigureTables(sc_info& info) {
    info.objects = content_->objects;
    info.body_type = content_->body_type;
    info.hand = content_->hand;
    info.res_head = content_->res_head;
    info.res_head_player = content_->res_head_player;
    info.res_hair = content_->res_hair;
    info.res_hair_player = content_->res_hair_player;
    info.res_tex_face = content_->res_tex_face;
    info.color_hair = content_->color_hair;
    info.color_player_hair = content_->color_player_hair;
    info.flag = content_->flag;
  }
  static inline sc_info* content_ = nullptr;
};

}  // namespace test
