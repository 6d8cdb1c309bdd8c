// The cached world poses against poses worked out afresh from the local ones, after any mix
// of moves, reads, reparenting and destruction; and the moved list of watched transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

struct Pose {
  eng::Matrix4x4 matrix;
  Vector3 position, scale;
  Quaternion rotation;
};

// The world pose from the locals up the chain, as the cache would make it.
Pose Fresh(const Transform& t) {
  const eng::Matrix4x4 m = eng::Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  if (!t.parent()) return {m, t.localPosition(), t.localScale(), t.localRotation()};
  const Pose p = Fresh(*t.parent());
  return {p.matrix * m, p.matrix.MultiplyPoint3x4(t.localPosition()), Vector3::Scale(t.localScale(), p.scale),
          p.rotation * t.localRotation()};
}

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }

class TransformCacheTest : public test::EngineTest {};

TEST_F(TransformCacheTest, ReadsMatchFreshPosesAfterAnyMixOfChanges) {
  std::mt19937 rng(5);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto value = [&](float range) { return (static_cast<float>(rng()) / static_cast<float>(rng.max()) * 2 - 1) * range; };
  std::vector<eng::Object*> objects;
  // Soldier-like trees: a root, a chain of bones, leaves on the bones.
  for (int tree = 0; tree < 6; ++tree) {
    eng::Object* root = Make("root");
    objects.push_back(root);
    Transform* last = &root->transform();
    for (int bone = 0; bone < 8; ++bone) {
      eng::Object* b = Make("bone", last);
      objects.push_back(b);
      for (int leaf = 0; leaf < 3; ++leaf) objects.push_back(Make("leaf", &b->transform()));
      last = &b->transform();
    }
  }
  std::set<Transform*> watched;
  for (size_t i = 0; i < objects.size(); i += 7) {
    objects[i]->transform().Watch();
    watched.insert(&objects[i]->transform());
  }
  // The list's reader reads what it takes (as physics fits its colliders), so those turn
  // dirty, and go on the list, again at their next move.
  std::vector<Transform*> moved;
  auto take = [&] {
    Transform::TakeMoved(moved);
    for (Transform* m : moved) (void)m->position();
  };
  take();
  std::map<Transform*, Vector3> seen;  // watched positions as of the last take
  for (Transform* t : watched) seen[t] = Fresh(*t).position;

  auto alive = [&] {
    std::vector<Transform*> out;
    for (eng::Object* o : objects) out.push_back(&o->transform());
    return out;
  };
  for (int step = 0; step < 3000; ++step) {
    std::vector<Transform*> all = alive();
    Transform* t = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
    switch (pick(9)) {
      case 0: t->SetLocalPosition({value(3), value(3), value(3)}); break;
      case 1: t->SetLocalRotation(Quaternion::Euler(value(180), value(180), value(180))); break;
      case 2: t->SetLocalScale({1 + value(0.5f), 1 + value(0.5f), 1 + value(0.5f)}); break;
      case 3: t->SetPosition({value(5), value(5), value(5)}); break;
      case 4: {
        // Reparent under anyone (a refused cycle changes nothing), keeping the world pose or not.
        Transform* p = pick(5) == 0 ? nullptr : all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
        t->SetParent(p, pick(2) == 0);
        break;
      }
      case 5:
        if (objects.size() > 40 && pick(4) == 0) {
          // A subtree goes at once, as a destroyed soldier does at the end of a frame.
          std::vector<Transform*> doomed{t};
          for (size_t i = 0; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->children()) doomed.push_back(c);
          for (Transform* d : doomed) watched.erase(d), seen.erase(d);
          std::erase_if(objects, [&](eng::Object* o) {
            return std::find(doomed.begin(), doomed.end(), &o->transform()) != doomed.end();
          });
          eng::Runtime::Get().DestroyNow(t->gameObject());
        }
        break;
      default: {
        // Reads, so later moves find clean transforms to mark.
        for (int k = 0; k < 4; ++k) (void)all[static_cast<size_t>(pick(static_cast<int>(all.size())))]->position();
        break;
      }
    }
    if (step % 50 != 49) continue;
    // Every watched transform whose pose changed since the last take is on the list.
    take();
    for (Transform* w : watched) {
      const Vector3 now = Fresh(*w).position;
      if (!Near(now, seen[w])) {
        EXPECT_NE(std::find(moved.begin(), moved.end(), w), moved.end()) << "step " << step;
      }
      seen[w] = now;
    }
    // Half the reads of the whole world, in a random order, then all of it.
    all = alive();
    std::shuffle(all.begin(), all.end(), rng);
    for (size_t i = 0; i < all.size(); ++i) {
      if (i % 2 && step % 100 == 49) continue;
      const Pose want = Fresh(*all[i]);
      ASSERT_TRUE(Near(all[i]->position(), want.position)) << "step " << step;
      ASSERT_TRUE(Near(all[i]->lossyScale(), want.scale)) << "step " << step;
      ASSERT_TRUE(Near(all[i]->TransformPoint({1, 2, 3}), want.matrix.MultiplyPoint3x4({1, 2, 3}))) << "step " << step;
      ASSERT_GT(std::abs(Quaternion::Dot(all[i]->rotation(), want.rotation)), 1 - 1e-4f) << "step " << step;
    }
  }
}

// A move marks the subtree below once: what was read since is marked again, what was not
// stays dirty, and either way every read after the move sees it.
TEST_F(TransformCacheTest, MovesReachEveryDescendantWhetherReadOrNot) {
  eng::Object* root = Make("root");
  std::vector<Transform*> chain{&root->transform()};
  for (int i = 0; i < 6; ++i) chain.push_back(&Make("link", chain.back())->transform());
  for (Transform* t : chain) t->SetLocalPosition({0, 1, 0});
  std::vector<Transform*> leaves;
  for (Transform* t : chain)
    for (int k = 0; k < 3; ++k) leaves.push_back(&Make("leaf", t)->transform());
  const uint64_t before = chain.back()->poseVersion();
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    root->transform().SetPosition({static_cast<float>(frame), 0, 0});
    // Frame 0 reads only the tip, 1 only a leaf in the middle, 2 everything, 3 nothing.
    if (frame == 0) (void)chain.back()->position();
    if (frame == 1) (void)leaves[8]->position();
    if (frame == 2)
      for (Transform* l : leaves) (void)l->position();
  }
  root->transform().SetPosition({10, 0, 0});
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_FLOAT_EQ(chain[i]->position().x, 10) << i;
  for (Transform* l : leaves) EXPECT_FLOAT_EQ(l->position().x, 10);
  EXPECT_FLOAT_EQ(chain.back()->position().y, 6);
  EXPECT_NE(chain.back()->poseVersion(), before);
}

// A transform's entries: put on and taken off in any order, moved to another transform,
// and let go when the transform is freed before its readers (as an object's transform is
// freed before its other components).
TEST_F(TransformCacheTest, WatchEntriesComeOffTheirTransformWhicheverGoesFirst) {
  auto entries_of = [](const Transform& t) {
    std::vector<const eng::TransformWatch*> out;
    for (const eng::TransformWatch* w = t.watchers(); w; w = w->next) out.push_back(w);
    return out;
  };
  eng::Object* a = Make("a");
  eng::Object* b = Make("b");
  eng::TransformWatch first, second, third;
  a->transform().Watch(first);
  a->transform().Watch(second);
  a->transform().Watch(third);
  a->transform().Watch(second);  // already on it: no second place
  EXPECT_EQ(entries_of(a->transform()).size(), 3u);
  a->transform().Unwatch(second);  // from the middle
  EXPECT_EQ(entries_of(a->transform()), (std::vector<const eng::TransformWatch*>{&third, &first}));
  EXPECT_EQ(second.transform, nullptr);
  b->transform().Watch(first);  // moves over
  EXPECT_EQ(entries_of(a->transform()), (std::vector<const eng::TransformWatch*>{&third}));
  EXPECT_EQ(first.transform, &b->transform());
  b->transform().Unwatch(third);  // not on b: nothing
  EXPECT_EQ(third.transform, &a->transform());
  eng::Runtime::Get().DestroyNow(a);
  EXPECT_EQ(third.transform, nullptr);
  EXPECT_EQ(third.next, nullptr);
  // A watched transform that moves goes on the moved list.
  std::vector<Transform*> moved;
  Transform::TakeMoved(moved);
  (void)b->transform().position();
  b->transform().SetPosition({1, 0, 0});
  Transform::TakeMoved(moved);
  EXPECT_EQ(moved, std::vector<Transform*>{&b->transform()});
  b->transform().Unwatch(first);
}

// A soldier-like tree: root > body > 11 bones, two leaves on each bone, and a second root.
// Each case is a run of writes and reads at any depth; every read, and then every transform,
// must match the pose worked out afresh, and the tip's version must change exactly when its
// pose did.
TEST_F(TransformCacheTest, DeepHierarchyPosesMatchAfterInterleavedMovesAtAnyDepth) {
  struct Tree {
    Transform *root, *other;
    std::vector<Transform*> bones;  // body first, tip last
    std::vector<Transform*> leaves;
  };
  using Op = std::function<void(Tree&)>;
  struct Case {
    const char* name;
    std::vector<Op> ops;
    int tip_moves;  // 1 the tip's pose changes, 0 it does not, 2 it stays within rounding, -1 not asked
  };
  // A read in the middle of a case must see the pose of that moment.
  auto read = [](int bone) {
    return Op([bone](Tree& t) {
      Transform* x = t.bones[static_cast<size_t>(bone)];
      EXPECT_TRUE(Near(x->position(), Fresh(*x).position)) << "bone " << bone;
    });
  };
  auto root_to = [](Vector3 p) { return Op([p](Tree& t) { t.root->SetPosition(p); }); };
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  const Case cases[] = {
      {"root moved, tip read", {root_to({3, 0, 0}), read(11)}, 1},
      {"root moved twice, nothing read", {root_to({3, 0, 0}), root_to({0, 0, 7})}, 1},
      {"tip read between root moves", {root_to({3, 0, 0}), read(11), [&](Tree& t) { t.root->SetRotation(turn); }}, 1},
      {"middle bone read, then a bone below it set",
       {root_to({1, 1, 1}), read(5), [](Tree& t) { t.bones[8]->SetLocalRotation(Quaternion::Euler(10, 0, 0)); }},
       1},
      {"a leaf read, then the root moved back",
       {root_to({2, 0, 0}), [](Tree& t) { (void)t.leaves[0]->position(); }, root_to({0, 0, 0})},
       0},
      {"root moved and back before any read", {root_to({4, 0, 0}), root_to({0, 0, 0})}, 0},
      {"each bone set in world space down the chain, the root moved first",
       {root_to({0, 2, 0}),
        [](Tree& t) {
          for (size_t b = 1; b < t.bones.size(); ++b)
            t.bones[b]->SetPosition(t.bones[b - 1]->position() + Vector3(0, 0.5f, 0));
        }},
       1},
      {"every bone written local and read world, tip first",
       {[](Tree& t) {
         for (size_t b = t.bones.size(); b-- > 0;) {
           t.bones[b]->SetLocalRotation(Quaternion::Euler(0, 0, 3.0f * static_cast<float>(b)));
           (void)t.bones[b]->rotation();
         }
       }},
       1},
      {"scale in the middle, a leaf below read",
       {[](Tree& t) { t.bones[4]->SetLocalScale({2, 1, 0.5f}); }, [](Tree& t) { (void)t.leaves[15]->lossyScale(); }},
       1},
      {"a sibling leaf moved", {[](Tree& t) { t.leaves[21]->SetLocalPosition({0, 0, 9}); }, read(11)}, 0},
      {"middle reparented under the other root keeping its pose, old root moved",
       {[](Tree& t) { t.bones[6]->SetParent(t.other); }, root_to({5, 0, 0})},
       2},
      {"middle reparented keeping its local pose, the other root turned",
       {[](Tree& t) { t.bones[6]->SetParent(t.other, false); }, read(11), [&](Tree& t) { t.other->SetRotation(turn); }},
       1},
      {"reparented away and back under a moved root",
       {[](Tree& t) { t.bones[3]->SetParent(t.other, false); }, read(11), root_to({0, 3, 0}),
        [](Tree& t) { t.bones[3]->SetParent(t.bones[2], false); }},
       1},
      {"middle made a root keeping its local pose", {read(11), [](Tree& t) { t.bones[6]->SetParent(nullptr, false); }},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.root = &Make("root")->transform();
    t.root->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    t.other = &Make("other")->transform();
    t.other->SetLocalPosition({-4, 1, 2});
    t.other->SetLocalScale({2, 2, 2});  // uniform: a pose kept across a reparenting stays exact
    t.bones.push_back(&Make("body", t.root)->transform());
    for (int b = 0; b < 11; ++b) {
      Transform* bone = &Make("bone", t.bones.back())->transform();
      bone->SetLocalPosition({0, 0.2f, 0.05f});
      bone->SetLocalRotation(Quaternion::Euler(4, 7, 2));
      for (int l = 0; l < 2; ++l) t.leaves.push_back(&Make("leaf", bone)->transform());
      t.bones.push_back(bone);
    }
    std::vector<Transform*> all{t.root, t.other};
    all.insert(all.end(), t.bones.begin(), t.bones.end());
    all.insert(all.end(), t.leaves.begin(), t.leaves.end());
    for (Transform* x : all) (void)x->position();
    const Vector3 tip_before = t.bones.back()->position();
    const uint64_t version = t.bones.back()->poseVersion();
    for (const Op& op : c.ops) op(t);
    // The tip first (it brings its ancestors up to date), then the rest in any order.
    std::vector<Transform*> order{t.bones.back()};
    order.insert(order.end(), all.rbegin(), all.rend());
    for (Transform* x : order) {
      const Pose want = Fresh(*x);
      EXPECT_TRUE(Near(x->position(), want.position)) << x->gameObject()->name.str();
      EXPECT_TRUE(Near(x->lossyScale(), want.scale));
      EXPECT_TRUE(Near(x->TransformPoint({1, 2, 3}), want.matrix.MultiplyPoint3x4({1, 2, 3})));
      EXPECT_GT(std::abs(Quaternion::Dot(x->rotation(), want.rotation)), 1 - 1e-4f);
    }
    if (c.tip_moves == 0 || c.tip_moves == 1) {
      EXPECT_EQ(t.bones.back()->poseVersion() != version, c.tip_moves == 1);
    }
    if (c.tip_moves == 0 || c.tip_moves == 2) {
      EXPECT_TRUE(Near(t.bones.back()->position(), tip_before));
    }
    eng::Runtime::Get().DestroyNow(t.root->gameObject());
    eng::Runtime::Get().DestroyNow(t.other->gameObject());
  }
}

// The moved list hands out the watched transforms that moved with a write, at any depth
// below it, each once, and none that a write elsewhere left in place; a subtree moved to
// another root goes with that root from then on.
TEST_F(TransformCacheTest, MovedListFindsWatchedTransformsDeepBelowAWrite) {
  Transform* root = &Make("root")->transform();
  Transform* other = &Make("other")->transform();
  std::vector<Transform*> chain{root};
  for (int i = 0; i < 11; ++i) chain.push_back(&Make("bone", chain.back())->transform());
  Transform* side = &Make("side", chain[3])->transform();
  Transform* tip = chain.back();
  tip->Watch();
  side->Watch();
  root->Watch();
  std::vector<Transform*> moved;
  auto take = [&] {
    Transform::TakeMoved(moved);
    for (Transform* m : moved) (void)m->position();  // as physics reads what it takes
    std::sort(moved.begin(), moved.end());
    return moved;
  };
  auto sorted = [](std::vector<Transform*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  take();
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<Transform*> want;
  };
  const Step steps[] = {
      {"root moved", [&] { root->SetLocalPosition({1, 0, 0}); }, {root, side, tip}},
      {"root moved twice and a bone", [&] {
         root->SetLocalPosition({2, 0, 0});
         chain[5]->SetLocalRotation(Quaternion::Euler(0, 20, 0));
         root->SetLocalPosition({3, 0, 0});
       },
       {root, side, tip}},
      {"a bone below the side branch", [&] { chain[7]->SetLocalPosition({0, 1, 0}); }, {tip}},
      {"the side leaf itself", [&] { side->SetLocalScale({2, 2, 2}); }, {side}},
      {"nothing", [] {}, {}},
      {"the other root", [&] { other->SetLocalPosition({0, 5, 0}); }, {}},
      {"the chain's lower half moved to the other root", [&] { chain[6]->SetParent(other, false); }, {tip}},
      {"old root moved", [&] { root->SetLocalPosition({4, 0, 0}); }, {root, side}},
      {"new root moved", [&] { other->SetLocalPosition({0, 6, 0}); }, {tip}},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(take(), sorted(s.want)) << s.name;
  }
  EXPECT_TRUE(Near(tip->position(), Fresh(*tip).position));
}

}  // namespace
