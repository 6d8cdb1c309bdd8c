// Asset handles: lazy loads by path and kind, what each operation keeps, reloads after the
// engine destroys an asset, list index rules and reading handles from content.
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "data/resources.h"
#include "engine/core/fields.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
namespace Res = eng::Resources;
using eng::AssetKind;
using eng::AssetRef;

// The engine has no material kind yet; the tests give it one.
class TestMaterial : public eng::Asset {
 public:
  eng::AssetKind kind() const override { return AssetKind::Material; }
};

// Answers the reader's questions while Read parses a handle. Ids find nothing, template paths go
// to the resources, and error text passes through unchanged.
class TextContext : public eng::LoadContext {
 public:
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string& p) const override { return Res::LoadTemplate(p); }
  std::string Describe(const std::string& message) const override { return message; }
};

template <class H>
H Handle(std::string path) {
  // Only the path is set. The cache fields keep their defaults, so the first load on a new handle
  // cannot be answered from the handle itself.
  H h;
  h.path = std::move(path);
  return h;
}

// A list handle with its paths and a cache of n empty slots.
template <class H>
H List(std::vector<std::string> paths, size_t n) {
  // The slot count is separate from the number of paths, so a test can make the two disagree, such
  // as two paths with one slot.
  H h;
  h.path = std::move(paths);
  // The cache field is picked at compile time by which name the list type has. Texture and sprite
  // lists both use current_texture. A type with neither of the first two names must have
  // current_transform, or this does not compile.
  if constexpr (requires { h.current_texture; })
    h.current_texture.resize(n);
  else if constexpr (requires { h.current_material; })
    h.current_material.resize(n);
  else
    h.current_transform.resize(n);
  return h;
}

template <class T>
T Read(const char* json) {
  // The value starts at its defaults and the reader fills it in place. Whatever Read does beyond
  // the JSON fields, such as sizing caches, is therefore visible in the result.
  T v;
  TextContext ctx;
  eng::FieldTraits<T>::Read(v, eng::Json::parse(json), ctx);
  return v;
}

class ResourcesHandleTest : public test::ResourceContentTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then Install, then the material kind is added. gtest makes a new
    // fixture for each test, so this happens before every one.
    ResourceContentTest::SetUp();
    Res::Install();
    // The loader ignores the source and the error string, so what a .testmat file contains does
    // not matter. Each call makes a new object, which lets a test tell a reloaded material from
    // the destroyed one.
    Res::RegisterKind(AssetKind::Material, {".testmat"},
                      [](const eng::AssetSource&, std::string&) { return std::make_shared<TestMaterial>(); });
  }
};

// ---- empty paths ----

TEST_F(ResourcesHandleTest, EmptyPathsGiveNothingFromEveryOperation) {
  ResourcesTexture texture;
  ResourcesSprite sprite;
  ResourcesMaterial material;
  ResourcesTransform transform;
  ResourcesSkin skin;
  ResourcesObject object;
  // Each list has one slot for its one empty path, so index 0 is within both bounds and only the
  // empty path can make the result empty.
  auto textures = List<ResourcesTextures>({""}, 1);
  auto sprites = List<ResourcesSprites>({""}, 1);
  auto materials = List<ResourcesMaterials>({""}, 1);
  auto transforms = List<ResourcesTransforms>({""}, 1);
  // Taken before any operation runs, because the table below only stores the lambdas. They hold
  // the handles by reference and run in the loop.
  const int decodes = Res::DecodeCount();
  const std::pair<const char*, std::function<bool()>> cases[] = {
      {"texture Load", [&] { return bool(texture.Load()); }},
      {"texture LoadAsync", [&] { return bool(texture.LoadAsync()); }},
      {"texture GetSprite", [&] { return bool(texture.GetSprite()); }},
      {"sprite Load", [&] { return bool(sprite.Load()); }},
      {"sprite LoadAsync", [&] { return bool(sprite.LoadAsync()); }},
      {"material Load", [&] { return bool(material.Load()); }},
      {"material LoadAsync", [&] { return bool(material.LoadAsync()); }},
      {"transform Load", [&] { return transform.Load() != nullptr; }},
      {"transform LoadAsync", [&] { return transform.LoadAsync() != nullptr; }},
      {"transform Has", [&] { return transform.Has(); }},
      {"skin Load", [&] { return bool(skin.Load()); }},
      {"skin LoadAsync", [&] { return bool(skin.LoadAsync()); }},
      {"object Load", [&] { return bool(object.Load()); }},
      {"textures Load", [&] { return bool(textures.Load(0)); }},
      {"textures LoadAsync", [&] { return bool(textures.LoadAsync(0)); }},
      {"sprites Load", [&] { return bool(sprites.Load(0)); }},
      {"sprites LoadAsync", [&] { return bool(sprites.LoadAsync(0)); }},
      {"materials Load", [&] { return bool(materials.Load(0)); }},
      {"materials LoadAsync", [&] { return bool(materials.LoadAsync(0)); }},
      {"transforms Load", [&] { return transforms.Load(0) != nullptr; }},
      {"transforms LoadAsync", [&] { return transforms.LoadAsync(0) != nullptr; }},
      {"transforms Has", [&] { return transforms.Has(0); }},
  };
  for (const auto& [what, op] : cases) EXPECT_FALSE(op()) << what;
  EXPECT_EQ(Res::DecodeCount(), decodes);
  // gtest evaluates the streamed part only when the check fails, so log.front() is not called on
  // an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_FALSE(texture.sprite);
  EXPECT_FALSE(textures.current_texture[0]);
}

// ---- single handles ----

TEST_F(ResourcesHandleTest, SingleHandlesKeepOnlyAssetsOfTheirOwnKind) {
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> load;  // loads twice, true if both give the same asset
    const char* good;
    const char* wrong;
  };
  const Case cases[] = {
      {"texture",
       [](const std::string& p) {
         // The handle is local to the lambda, so the good, wrong and missing paths each start with
         // an empty cache.
         auto h = Handle<ResourcesTexture>(p);
         auto a = h.LoadAsync();
         return a && h.current_texture == a && h.Load() == a;
       },
       "textures/quad", "skins/menu"},
      {"sprite",
       [](const std::string& p) {
         auto h = Handle<ResourcesSprite>(p);
         // Load comes first here, where the other cases begin with LoadAsync. It shows that a
         // single sprite handle keeps its asset after Load as well.
         auto a = h.Load();
         return a && h.current_texture == a && h.LoadAsync() == a;
       },
       "textures/quad", "skins/menu"},
      {"skin",
       [](const std::string& p) {
         auto h = Handle<ResourcesSkin>(p);
         auto a = h.LoadAsync();
         return a && h.current_skin == a && h.Load() == a;
       },
       "skins/menu", "textures/quad"},
      {"material",
       [](const std::string& p) {
         auto h = Handle<ResourcesMaterial>(p);
         auto a = h.LoadAsync();
         return a && h.current_material == a && h.Load() == a;
       },
       "handles/stone", "textures/quad"},
      {"transform",
       [](const std::string& p) {
         auto h = Handle<ResourcesTransform>(p);
         eng::Transform* t = h.LoadAsync();
         // The null test comes first because the last condition dereferences t. A failed load ends
         // the chain there and gives false.
         return t && h.current_transform.get() == t && h.Load() == t && t->gameObject()->name == "Banner";
       },
       "handles/banner", "textures/quad"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.load(c.good)) << c.what;
    // Each wrong path is the good path of another case, so the asset does exist and load.
    // "skins/menu" fails for a texture because of its kind, not because the file is missing.
    EXPECT_FALSE(c.load(c.wrong)) << c.what << " given " << c.wrong;
    EXPECT_FALSE(c.load("handles/not_there")) << c.what;
  }
}

TEST_F(ResourcesHandleTest, ATextureLoadsOnceAndAgainAfterTheEngineDestroysIt) {
  auto h = Handle<ResourcesTexture>("textures/quad");
  // The counter is not reset here, so the checks below use the difference from this starting
  // value.
  const int before = Res::DecodeCount();
  AssetRef<eng::Texture> first = h.LoadAsync();
  ASSERT_TRUE(first);
  EXPECT_EQ(h.LoadAsync(), first);
  EXPECT_EQ(Res::DecodeCount() - before, 1);

  Res::DestroyAsset(first.get());
  // The handle was not touched, yet its reference now tests false. That is how a later load can
  // tell that the kept asset is gone.
  EXPECT_FALSE(h.current_texture);
  AssetRef<eng::Texture> second = h.LoadAsync();
  ASSERT_TRUE(second);
  // The ASSERT before this matters: an empty result would also differ from the first asset, so the
  // inequality proves a reload only once the second is known to be valid.
  EXPECT_NE(second.shared(), first.shared());
  EXPECT_EQ(h.current_texture, second);
  // One decode for the first load and one after the destroy. The repeated LoadAsync in between
  // added none.
  EXPECT_EQ(Res::DecodeCount() - before, 2);
}

TEST_F(ResourcesHandleTest, ADestroyedTemplateIsLoadedAgain) {
  auto h = Handle<ResourcesTransform>("handles/banner");
  eng::Transform* first = h.LoadAsync();
  ASSERT_TRUE(first);
  eng::Object* copy = eng::Instantiate(*first->gameObject());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->activeSelf());
  // Destroy only marks the object, and it goes away when a frame runs. The handle is asked both
  // before and after that frame, and must give the same replacement both times.
  eng::Destroy(first->gameObject());
  eng::Transform* during = h.LoadAsync();  // destroy pending: already a fresh one
  Frames(1);
  eng::Transform* after = h.LoadAsync();
  ASSERT_TRUE(after);
  EXPECT_EQ(after, during);
  EXPECT_EQ(h.current_transform.get(), after);
  EXPECT_FALSE(after->gameObject()->destroyPending());
}

TEST_F(ResourcesHandleTest, GetSpriteCoversTheWholeTextureAndRetriesUntilItLoads) {
  auto h = Handle<ResourcesTexture>("textures/quad");
  // Nothing has loaded the texture yet. GetSprite does so itself and fills current_texture on the
  // way, as the next checks show.
  AssetRef<eng::Sprite> s = h.GetSprite();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->texture, h.current_texture);
  EXPECT_EQ(s->rect, (eng::Rect{0, 0, float(s->texture->width), float(s->texture->height)}));
  EXPECT_EQ(s->pivot, (eng::Vector2{0, 0}));
  EXPECT_EQ(h.sprite, s);
  EXPECT_EQ(h.GetSprite(), s);
  // A sprite of a destroyed texture draws nothing: the next call makes a new one.
  Res::DestroyAsset(h.current_texture.get());
  AssetRef<eng::Sprite> again = h.GetSprite();
  ASSERT_TRUE(again);
  EXPECT_NE(again.shared(), s.shared());
  EXPECT_TRUE(again->texture);

  auto late = Handle<ResourcesTexture>("handles/late");
  EXPECT_FALSE(late.GetSprite());
  // A failed call must leave the sprite field empty. The same handle is asked again below, and
  // succeeds once its file exists.
  EXPECT_FALSE(late.sprite);
  // The file is put in place before Clear, so any look-up made after the clearing can find it.
  fs::copy_file(content_ / "textures/quad.png", content_ / "handles/late.png");
  Res::Clear();
  EXPECT_TRUE(late.GetSprite());
  EXPECT_TRUE(late.sprite);
}

TEST_F(ResourcesHandleTest, AnUntypedHandleLoadsAnyAssetAndKeepsNothing) {
  auto h = Handle<ResourcesObject>("textures/quad");
  AssetRef<eng::Asset> a = h.Load();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->kind(), AssetKind::Texture);
  EXPECT_FALSE(h.current_obj);
  EXPECT_FALSE(Handle<ResourcesObject>("handles/not_there").Load());
}

// ---- lists ----

TEST_F(ResourcesHandleTest, ListLoadsKeepAsTheirRulesSay) {
  // One shape for three list types: load picks LoadAsync or Load by the flag, and kept reads the
  // cache slot directly without loading anything.
  struct Case {
    const char* what;
    std::function<AssetRef<eng::Asset>(int, bool)> load;  // (index, async)
    std::function<bool(int)> kept;
  };
  auto textures = List<ResourcesTextures>({"textures/quad", "textures/grey"}, 2);
  auto sprites = List<ResourcesSprites>({"textures/quad", "textures/grey"}, 2);
  auto materials = List<ResourcesMaterials>({"handles/stone", "handles/stone"}, 2);
  const Case cases[] = {
      {"textures", [&](int i, bool a) { return AssetRef<eng::Asset>(a ? textures.LoadAsync(i) : textures.Load(i)); },
       [&](int i) { return bool(textures.current_texture[i]); }},
      {"sprites", [&](int i, bool a) { return AssetRef<eng::Asset>(a ? sprites.LoadAsync(i) : sprites.Load(i)); },
       [&](int i) { return bool(sprites.current_texture[i]); }},
      {"materials", [&](int i, bool a) { return a ? materials.LoadAsync(i) : materials.Load(i); },
       [&](int i) { return bool(materials.current_material[i]); }},
  };
  for (const Case& c : cases) {
    // Load does not keep: twice it asks the resources, and a destroyed asset comes back new.
    AssetRef<eng::Asset> first = c.load(1, false);
    // This has to stop the test on failure, because the asset is dereferenced through get() and
    // destroyed just below.
    ASSERT_TRUE(first) << c.what;
    EXPECT_FALSE(c.kept(1)) << c.what;
    Res::DestroyAsset(first.get());
    AssetRef<eng::Asset> second = c.load(1, false);
    ASSERT_TRUE(second) << c.what;
    EXPECT_NE(second.shared(), first.shared()) << c.what;
    EXPECT_FALSE(c.kept(1)) << c.what;
    // LoadAsync keeps.
    AssetRef<eng::Asset> kept = c.load(1, true);
    EXPECT_TRUE(kept) << c.what;
    EXPECT_TRUE(c.kept(1)) << c.what;
    // Only index 1 was ever asked for, so slot 0 must still be empty: loading one entry does not
    // fill its neighbours.
    EXPECT_FALSE(c.kept(0)) << c.what;
  }

  auto transforms = List<ResourcesTransforms>({"handles/banner"}, 1);
  eng::Transform* t = transforms.Load(0);
  ASSERT_TRUE(t);
  EXPECT_EQ(transforms.current_transform[0].get(), t);  // templates are kept by Load too
  EXPECT_EQ(transforms.LoadAsync(0), t);
}

TEST_F(ResourcesHandleTest, ListIndexesPastTheCacheGiveNothingAndBadOnesThrow) {
  // Two paths, one cache slot: index 1 is past the cache.
  auto textures = List<ResourcesTextures>({"textures/quad", "textures/grey"}, 1);
  // Two paths with three slots give each index its own outcome: 0 loads, 1 has an empty path, 2
  // has a slot but no path, and 3 is past the cache.
  auto transforms = List<ResourcesTransforms>({"handles/banner", ""}, 3);
  EXPECT_FALSE(textures.LoadAsync(1));
  EXPECT_FALSE(textures.Load(5));
  EXPECT_EQ(transforms.LoadAsync(3), nullptr);
  // A negative index is not treated like one past the end: 5 gives an empty result, while -1
  // throws.
  EXPECT_THROW(textures.LoadAsync(-1), std::out_of_range);
  EXPECT_THROW(transforms.Load(-1), std::out_of_range);
  EXPECT_THROW(transforms.LoadAsync(2), std::out_of_range);  // in the cache, past the paths
  // No earlier call loaded slot 0, so this answer cannot depend on the slot being filled already.
  EXPECT_TRUE(transforms.Has(0));
  EXPECT_FALSE(transforms.Has(1));
  EXPECT_THROW(transforms.Has(2), std::out_of_range);
  EXPECT_THROW(transforms.Has(-1), std::out_of_range);
}

// ---- content ----

TEST_F(ResourcesHandleTest, ContentGivesListCachesASlotPerPathAndWritesOnlyPaths) {
  // Read sizes the cache, unlike List, where the test does. The empty middle path still gets a
  // slot, so path 2 and slot 2 stay in step and LoadAsync(2) works.
  auto textures = Read<ResourcesTextures>(R"({"path": ["textures/quad", "", "textures/grey"]})");
  EXPECT_EQ(textures.current_texture.size(), 3u);
  EXPECT_TRUE(textures.LoadAsync(2));
  EXPECT_EQ(Read<ResourcesSprites>(R"({"path": ["textures/quad"]})").current_texture.size(), 1u);
  EXPECT_EQ(Read<ResourcesMaterials>(R"({"path": ["handles/stone", ""]})").current_material.size(), 2u);
  auto group = Read<ClassResTransforms>(R"({"transform": [{"path": ["handles/banner", "handles/banner"]}]})");
  ASSERT_EQ(group.transform.size(), 1u);
  EXPECT_EQ(group.transform[0]->current_transform.size(), 2u);
  // Index 1 gives a template only because the nested list got its own two slots. With one slot it
  // would be past the cache and return null.
  EXPECT_TRUE(group.transform[0]->LoadAsync(1));

  // What a handle holds is run-time state: a dump is its paths.
  auto single = Handle<ResourcesTexture>("textures/quad");
  // Fills both current_texture and sprite, so the dump below has run-time state to leave out.
  single.GetSprite();
  EXPECT_EQ(eng::FieldTraits<ResourcesTexture>::Dump(single), eng::Json::parse(R"({"path": "textures/quad"})"));
  // Slot 2 of this list was loaded above, and the dump still equals the JSON it was read from,
  // empty path included.
  EXPECT_EQ(eng::FieldTraits<ResourcesTextures>::Dump(textures),
            eng::Json::parse(R"({"path": ["textures/quad", "", "textures/grey"]})"));
}

TEST_F(ResourcesHandleTest, ACloneSharesWhatTheHandleHolds) {
  auto h = std::make_shared<ResourcesTexture>();
  h->path = "textures/quad";
  // Loaded before cloning, so there is an asset to share. The clone's reference must equal the
  // original's without a load of its own.
  h->LoadAsync();
  std::shared_ptr<ResourcesTexture> copy = eng::Clone(*h);
  EXPECT_EQ(copy->path, h->path);
  EXPECT_EQ(copy->current_texture, h->current_texture);
}

}  // namespace
