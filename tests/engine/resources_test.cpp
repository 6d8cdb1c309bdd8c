// The resource registry: assets by kind and path, handles, unloading, templates, skins.
#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>

#include "engine/core/fields.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;
using eng::AssetKind;
using eng::AssetRef;
using eng::GuiSkin;
using eng::Texture;
namespace Res = eng::Resources;

// Test component whose four reflected fields can be set from scene and template files. The two
// counters are left out of Reflect and move only in Awake and Update, so they show whether the
// engine really called this object.
class res_probe : public eng::Behaviour {
  ENG_COMPONENT(res_probe, eng::Behaviour)
 public:
  eng::Ref<eng::Object> target;
  eng::Ref<eng::Object> prefab;
  AssetRef<Texture> icon;
  eng::GUIStyle style;
  int awakes = 0;
  int updates = 0;
  void Awake() override { ++awakes; }
  void Update() override { ++updates; }
  static void Reflect(eng::TypeBuilder<res_probe>& t) {
    t.Field("target", &res_probe::target)
        .Field("prefab", &res_probe::prefab)
        .Field("icon", &res_probe::icon)
        .Field("style", &res_probe::style);
  }
};
ENG_DEFINE_COMPONENT(res_probe)

// Asks for an unload from inside a frame.
class res_unloader : public eng::Behaviour {
  ENG_COMPONENT(res_unloader, eng::Behaviour)
 public:
  std::shared_ptr<eng::AsyncOperation> op;
  // Asks once and keeps the operation. Without the guard every later frame would ask again and
  // replace op, and a test could no longer see the first request finish.
  void Update() override {
    if (!op) op = Res::UnloadUnusedAssets();
  }
};
ENG_DEFINE_COMPONENT(res_unloader)

class ResourceTest : public test::ResourceContentTest {
 protected:
  // Creates the parent folders first, because an ofstream does not create them. The stream is a
  // temporary, so it is flushed and closed when the statement ends and the file can be loaded
  // straight after. Binary mode keeps the bytes as given, and an existing file is replaced.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((content_ / rel).parent_path());
    std::ofstream(content_ / rel, std::ios::binary) << text;
  }
  // Counts log entries, not occurrences: each comparison adds 0 or 1, so an entry holding the text
  // twice still counts once.
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& l : log) n += l.find(part) != std::string::npos;
    return n;
  }
};

using SkinTest = ResourceTest;
using TemplateTest = ResourceTest;

// ---- textures, kinds, caching ----

TEST_F(ResourceTest, PngLoadsAsRgbaPixelsRowsFromTheTop) {
  AssetRef<Texture> quad = Res::Load<Texture>("textures/quad");
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->width, 2);
  EXPECT_EQ(quad->height, 2);
  EXPECT_EQ(quad->name, "quad");
  EXPECT_EQ(quad->path, "textures/quad");
  EXPECT_EQ(quad->GetPixel(0, 0), eng::Color32(255, 0, 0, 255));
  EXPECT_EQ(quad->GetPixel(1, 0), eng::Color32(0, 255, 0, 255));
  // Blue is at x 0, y 1, so y grows downwards from the top row of the image.
  EXPECT_EQ(quad->GetPixel(0, 1), eng::Color32(0, 0, 255, 255));
  EXPECT_EQ(quad->GetPixel(1, 1), eng::Color32(255, 255, 255, 128));
  // With a width of 2, x = 2 is one past the edge. Such a read gives transparent black, not a
  // pixel of the next row.
  EXPECT_EQ(quad->GetPixel(2, 0), eng::Color32(0, 0, 0, 0));
  // A grey image comes out as RGBA too.
  AssetRef<Texture> grey = Res::Load<Texture>("textures/grey");
  ASSERT_TRUE(grey);
  // Three pixels at four bytes each make 12 bytes, although the source holds grey values.
  EXPECT_EQ(grey->pixels.size(), 3u * 4u);
  EXPECT_EQ(grey->GetPixel(1, 0), eng::Color32(128, 128, 128, 255));
}

TEST_F(ResourceTest, APathGivesOnlyItsOwnKindAndAMissingPathLogsOnce) {
  struct Case {
    const char* path;
    AssetKind kind;
    bool found;
    bool logs;
  };
  // A path that exists under another kind fails quietly, as with "textures/quad" asked for as a
  // Material. Only a path with nothing at all behind it is logged. One image file answers for both
  // Texture and Sprite.
  const Case cases[] = {
      {"textures/quad", AssetKind::Texture, true, false},   {"textures/quad", AssetKind::Sprite, true, false},
      {"textures/quad", AssetKind::Material, false, false}, {"textures/quad", AssetKind::Skin, false, false},
      {"skins/menu", AssetKind::Texture, false, false},     {"skins/menu", AssetKind::Skin, true, false},
      {"textures/quad", AssetKind::Template, false, false}, {"textures/not_there", AssetKind::Texture, false, true},
      {"nowhere/at_all", AssetKind::Skin, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " as " + eng::AssetKindName(c.kind));
    // Cleared per case so that the count below covers exactly the Load and the LoadAsync that
    // follow. Both miss on an absent path, yet one entry is expected, so the second miss must stay
    // silent.
    log.clear();
    EXPECT_EQ(bool(Res::Load(c.path, c.kind)), c.found);
    auto req = Res::LoadAsync(c.path, c.kind);
    EXPECT_TRUE(req->isDone);
    EXPECT_EQ(bool(req->asset), c.found);
    if (c.found) {
      EXPECT_EQ(req->asset->kind(), c.kind);
    }
    // The quotes are part of the search text, so a longer path that merely contains this one does
    // not match.
    EXPECT_EQ(LogCount(std::string("\"") + c.path + "\""), c.logs ? 1 : 0);
  }
  // Typed loads keep only their class.
  EXPECT_FALSE(Res::Load<GuiSkin>("textures/quad"));
  // As gives the asset only when the class fits: the same request yields a GuiSkin here and
  // nothing as a Texture.
  EXPECT_TRUE(Res::LoadAsync("skins/menu", AssetKind::Skin)->As<GuiSkin>());
  EXPECT_FALSE(Res::LoadAsync("skins/menu", AssetKind::Skin)->As<Texture>());
  // The path could be a texture or a sprite; with no kind named, the texture is the answer.
  EXPECT_EQ(Res::LoadAny("textures/quad")->kind(), AssetKind::Texture);
}

TEST_F(ResourceTest, TwoLoadsOfOnePathLoadOnce) {
  // DecodeCount is a running total that may already be above zero, so the tests compare
  // differences, never the value itself.
  int before = Res::DecodeCount();
  AssetRef<Texture> a = Res::Load<Texture>("textures/quad");
  AssetRef<Texture> b = Res::Load<Texture>("textures/quad");
  auto c = Res::LoadAsync("textures/quad", AssetKind::Texture);
  // Three requests, one of them through LoadAsync, add a single decode and share one object.
  EXPECT_EQ(Res::DecodeCount() - before, 1);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a.get(), c->asset.get());
}

TEST_F(ResourceTest, ADestroyedAssetReadsAbsentAndTheNextLoadReloadsIt) {
  AssetRef<Texture> a = Res::Load<Texture>("textures/quad");
  AssetRef<Texture> copy = a;
  // A handle to the base class must go empty together with the typed ones, since all three refer
  // to the same asset.
  AssetRef<eng::Asset> untyped = a;
  int before = Res::DecodeCount();
  Res::DestroyAsset(a.get());
  EXPECT_FALSE(a);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(untyped);
  EXPECT_FALSE(Res::IsLoaded("textures/quad", AssetKind::Texture));
  AssetRef<Texture> again = Res::Load<Texture>("textures/quad");
  ASSERT_TRUE(again);
  // The reload must make a new object. The old handles stay empty and are not revived by it.
  EXPECT_NE(again.shared(), a.shared());
  EXPECT_EQ(Res::DecodeCount() - before, 1);
  EXPECT_EQ(again->GetPixel(0, 0), eng::Color32(255, 0, 0, 255));
  Res::DestroyAsset(nullptr);  // nothing to do
}

TEST_F(ResourceTest, DamagedFilesGiveNothingSayWhyAndAreNotTriedAgain) {
  // Two braces are left open, so the parser reaches the end of the text too early.
  Write("skins/torn.skin.json", "{\"styles\": {");
  struct Case {
    const char* path;
    AssetKind kind;
    const char* message;
  };
  // The sprite case runs after the texture of the same path has already failed. It still needs a
  // message of its own, because a sprite is built over the texture of its path and reports that as
  // the cause.
  const Case cases[] = {
      {"textures/broken", AssetKind::Texture, "textures/broken.png: not a readable image"},
      {"textures/broken", AssetKind::Sprite, "textures/broken.png: its texture did not load"},
      {"fonts/broken", AssetKind::Font, "fonts/broken.ttf: not a TrueType or OpenType font"},
      {"skins/torn", AssetKind::Skin, "skins/torn.skin.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.clear();
    EXPECT_FALSE(Res::Load(c.path, c.kind));
    EXPECT_TRUE(LogHas(c.message)) << (log.empty() ? "" : log.back());
    // Both numbers are taken after the first failure. If the second Load leaves them unchanged,
    // the failure was remembered: the file was neither decoded nor reported again.
    int decodes = Res::DecodeCount();
    size_t lines = log.size();
    EXPECT_FALSE(Res::Load(c.path, c.kind));
    EXPECT_EQ(Res::DecodeCount(), decodes);
    EXPECT_EQ(log.size(), lines);
    // A remembered failure must not pass for a loaded asset.
    EXPECT_FALSE(Res::IsLoaded(c.path, c.kind));
  }
}

TEST_F(ResourceTest, PathsStayInsideTheContentFolder) {
  // Puts a real file just outside the content folder, so the refusal of "../outside" cannot be
  // explained by the file being absent.
  Write("../outside.png", "");
  // "textures//quad" and "./textures/quad" would reach the quad image if handed to the file
  // system. They are refused by their spelling, so one asset cannot be cached under several paths.
  for (const char* bad : {"../outside", "/etc/hostname", "textures//quad", "./textures/quad", "textures\\quad"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Res::Load<Texture>(bad));
    EXPECT_FALSE(Res::LoadTemplate(bad));
    EXPECT_TRUE(LogHas(std::string("\"") + bad + "\" is not a resource path"));
  }
  log.clear();
  EXPECT_FALSE(Res::Load<Texture>(""));
  EXPECT_FALSE(Res::LoadTemplate(""));
  EXPECT_TRUE(log.empty());  // an empty path is a normal "none"
}

// ---- unloading ----

TEST_F(ResourceTest, UnloadUnusedIsDoneOnALaterFrameAndFreesWhatNoHandleHolds) {
  AssetRef<Texture> held = Res::Load<Texture>("textures/quad");
  AssetRef<eng::Sprite> sprite = Res::Load<eng::Sprite>("textures/grey");   // holds the grey texture
  // The handle returned by Load is a temporary that ends with this statement. The Ref only
  // observes: it reads empty once the asset is gone and does not keep it alive.
  eng::Ref<eng::Asset> skin_seen = Res::Load<GuiSkin>("skins/menu").get();  // no handle kept
  // The skin is still there with no handle to it, so dropping the last handle does not free an
  // asset. That waits for an unload pass.
  ASSERT_TRUE(skin_seen);

  auto op = Res::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone);
  // The request alone frees nothing; the skin stays loaded until the frame below has run.
  EXPECT_TRUE(Res::IsLoaded("skins/menu", AssetKind::Skin));
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1);
  EXPECT_FALSE(skin_seen);
  EXPECT_FALSE(Res::IsLoaded("skins/menu", AssetKind::Skin));
  EXPECT_TRUE(held);
  EXPECT_EQ(Res::Load<Texture>("textures/quad").get(), held.get());
  EXPECT_TRUE(Res::IsLoaded("textures/grey", AssetKind::Sprite));
  EXPECT_TRUE(Res::IsLoaded("textures/grey", AssetKind::Texture));  // the sprite uses it

  // Once the sprite goes, its texture goes with it in the same pass.
  sprite.reset();
  // Sprite and texture form a chain: the texture only becomes unused when the sprite is freed. A
  // pass that judged each asset once, texture first, would leave the texture behind, and the
  // single frame below would not be enough.
  op = Res::UnloadUnusedAssets();
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(Res::IsLoaded("textures/grey", AssetKind::Sprite));
  EXPECT_FALSE(Res::IsLoaded("textures/grey", AssetKind::Texture));

  int before = Res::DecodeCount();
  EXPECT_TRUE(Res::Load<GuiSkin>("skins/menu"));
  // Asks only for growth, so the check does not depend on how many other assets the skin pulls in.
  EXPECT_GT(Res::DecodeCount(), before);
}

TEST_F(ResourceTest, UnloadAskedDuringAFrameIsDoneOnTheNextFrame) {
  auto* u = Make("Unloader")->AddComponent<res_unloader>();
  // Only observed, with no handle kept, so the texture is free to go as soon as an unload pass
  // runs.
  eng::Ref<eng::Asset> loose = Res::Load<Texture>("textures/grey").get();
  Frames(1);
  ASSERT_TRUE(u->op);
  // The first frame ran Update, which made the request. The operation must still be open when that
  // frame ends and the texture still present, so code later in the same frame does not lose
  // assets.
  EXPECT_FALSE(u->op->isDone);
  EXPECT_TRUE(loose);
  Frames(1);
  EXPECT_TRUE(u->op->isDone);
  EXPECT_FALSE(loose);
}

// ---- run-time textures, sprites, fonts, kinds ----

TEST_F(ResourceTest, TexturesAndSpritesMadeAtRunTime) {
  // Two pixels in one row need 2 * 1 * 4 = 8 bytes. Pixel (1, 0) starts at byte 4 and therefore
  // reads 5, 6, 7, 8.
  AssetRef<Texture> t = Res::CreateTexture(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetPixel(1, 0), eng::Color32(5, 6, 7, 8));
  EXPECT_TRUE(t->path.empty());

  // With no rectangle given, the sprite covers the whole texture and its pivot is (0, 0). A sprite
  // loaded by path has its pivot at the centre instead, as checked further down.
  AssetRef<eng::Sprite> whole = Res::CreateSprite(t);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->texture.get(), t.get());
  EXPECT_EQ(whole->rect, eng::Rect(0, 0, 2, 1));
  EXPECT_EQ(whole->pivot, eng::Vector2(0, 0));
  AssetRef<eng::Sprite> part = Res::CreateSprite(t, eng::Rect(1, 0, 1, 1), eng::Vector2(0.5f, 1));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->pivot, eng::Vector2(0.5f, 1));

  log.clear();
  EXPECT_FALSE(Res::CreateSprite(AssetRef<Texture>()));
  EXPECT_TRUE(log.empty());  // no texture, no sprite, quietly
  // The rectangle starts at x 1 and is 2 wide, so it would end at 3 on a texture of width 2. The
  // part above ends at exactly 2 and is accepted.
  EXPECT_FALSE(Res::CreateSprite(t, eng::Rect(1, 0, 2, 1), {}));
  // A 2 by 2 texture needs 16 bytes and gets 3. The next call fails on its zero width, even though
  // an empty pixel list matches that size.
  EXPECT_FALSE(Res::CreateTexture(2, 2, {1, 2, 3}));
  EXPECT_FALSE(Res::CreateTexture(0, 1, {}));
  // One entry for each of the three refused calls. The prefix matches both CreateSprite and
  // CreateTexture.
  EXPECT_EQ(LogCount("error: Create"), 3);

  // A sprite by path is the whole image, pivot at the centre, over the texture of the path.
  AssetRef<eng::Sprite> s = Res::Load<eng::Sprite>("textures/quad");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, eng::Rect(0, 0, 2, 2));
  EXPECT_EQ(s->pivot, eng::Vector2(0.5f, 0.5f));
  EXPECT_EQ(s->texture.get(), Res::Load<Texture>("textures/quad").get());
}

TEST_F(ResourceTest, FontsLoadAsTheirFileAndTheDefaultFontIsBuiltIn) {
  AssetRef<eng::Font> def = Res::DefaultFont();
  ASSERT_TRUE(def);
  ASSERT_TRUE(fs::exists(def->file)) << def->file;
  // Borrows the built-in font's file as a valid font for the content folder. copy_file reports an
  // error if the target exists or its folder does not, so the fonts folder must be there without a
  // sans.ttf.
  fs::copy_file(def->file, content_ / "fonts" / "sans.ttf");

  AssetRef<eng::Font> sans = Res::Load<eng::Font>("fonts/sans");
  ASSERT_TRUE(sans);
  EXPECT_EQ(fs::path(sans->file), content_ / "fonts" / "sans.ttf");
  // A built-in is found by name and is the same object that DefaultFont gives, not a second load.
  EXPECT_EQ(Res::FindBuiltin<eng::Font>("DejaVuSans").get(), def.get());

  Res::DestroyAsset(def.get());
  EXPECT_TRUE(def);  // built-ins are refused
  EXPECT_TRUE(LogHas("cannot be destroyed"));
}

class TestNote : public eng::Asset {
 public:
  // The constant gives the kind without an instance, the virtual gives it for an asset held by its
  // base class. Both must name the same kind.
  static constexpr AssetKind kAssetKind = AssetKind::Text;
  AssetKind kind() const override { return AssetKind::Text; }
  std::string text;
};

TEST_F(ResourceTest, RegisteredKindsLoadThroughTheSameRegistry) {
  // Written before the kind is registered, so the first Load below fails for want of a loader and
  // not for want of a file.
  Write("notes/hello.restnote", "hi");
  EXPECT_FALSE(Res::Load<TestNote>("notes/hello"));  // not a kind yet: nothing, quietly
  EXPECT_TRUE(log.empty());
  // A loader reports failure by returning null and putting the reason in error. The registry adds
  // the file name in front and logs it, as the blank note below shows.
  Res::RegisterKind(AssetKind::Text, {".restnote"}, [](const eng::AssetSource& src, std::string& error) {
    auto n = std::make_shared<TestNote>();
    std::ifstream in(src.file);
    // Reads the first line only. An empty file leaves text empty, which is the failure case.
    std::getline(in, n->text);
    if (n->text.empty()) error = "an empty note";
    return n->text.empty() ? nullptr : n;
  });
  // The same path gave nothing before registration. It loads now, so that earlier miss must not
  // have been remembered as a failure.
  AssetRef<TestNote> note = Res::Load<TestNote>("notes/hello");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "hi");
  // The loader never sets a name; the registry takes it from the last part of the path.
  EXPECT_EQ(note->name, "hello");

  Write("notes/blank.restnote", "");
  EXPECT_FALSE(Res::Load<TestNote>("notes/blank"));
  EXPECT_TRUE(LogHas("notes/blank.restnote: an empty note"));
}

TEST_F(ResourceTest, SceneFieldsNameAssetsByPath) {
  auto ok = eng::LoadSceneText(
      R"({"objects": [{"name": "A", "components": [{"type": "res_probe", "fields": {"icon": "textures/quad"}}]}]})",
      "a.json");
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.roots[0]->GetComponent<res_probe>()->icon.get(), Res::Load<Texture>("textures/quad").get());
  // A dump writes the asset back as its path, so the field round-trips through scene text.
  EXPECT_EQ(eng::DumpObject(*ok.roots[0])["components"][0]["fields"]["icon"], "textures/quad");

  auto bad = eng::LoadSceneText(
      R"({"objects": [{"name": "B", "components": [{"type": "res_probe", "fields": {"icon": "textures/none"}}]}]})",
      "b.json");
  // A field naming a missing asset fails the whole scene load, and the error leads from the file
  // through object and component index to the field.
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("b.json: objects[0].components[0].fields.icon: no texture at \"textures/none\""),
            std::string::npos)
      << bad.error;
}

// ---- templates ----

TEST_F(TemplateTest, InstancedByPathKeepsItsPoseAndRepointsInnerReferences) {
  eng::Object* t = Res::LoadTemplate("templates/arrow");
  ASSERT_TRUE(t);
  int before = Res::DecodeCount();
  // A repeated load returns the very same object, through LoadAsync as well, and adds no decode.
  EXPECT_EQ(Res::LoadTemplate("templates/arrow"), t);
  EXPECT_EQ(Res::LoadAsync("templates/arrow", AssetKind::Template)->object.get(), t);
  EXPECT_EQ(Res::DecodeCount(), before);
  // Kept out of the running scene: never woken, not found, no per-frame calls.
  EXPECT_TRUE(t->activeSelf());
  // The template's own switch is on but it does not count as active in the hierarchy. This lets a
  // copy become active without anyone switching it on, while the template itself stays asleep.
  EXPECT_FALSE(t->activeInHierarchy());
  EXPECT_EQ(eng::Object::Find("Arrow"), nullptr);
  // Frames must pass before the counters are read, otherwise zero updates would prove nothing.
  Frames(2);
  EXPECT_EQ(t->GetComponent<res_probe>()->awakes, 0);
  EXPECT_EQ(t->GetComponent<res_probe>()->updates, 0);

  eng::Object* a = Res::InstantiateTemplate("templates/arrow");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  // Template and copy share the name "Arrow", yet Find returned null before the copy was made and
  // returns the copy now.
  EXPECT_EQ(eng::Object::Find("Arrow"), a);
  EXPECT_TRUE(eng::Vector3::Distance(a->transform().position(), eng::Vector3(1, 2, 3)) < 1e-5f);
  EXPECT_TRUE(eng::Vector3::Distance(a->transform().eulerAngles(), eng::Vector3(0, 90, 0)) < 1e-3f);
  EXPECT_EQ(a->transform().localScale(), eng::Vector3(2, 2, 2));
  auto* probe = a->GetComponent<res_probe>();
  EXPECT_EQ(probe->awakes, 1);
  // In the template the field points at its own child. The copy must point at its own "Tip", or
  // changing it would reach into the shared template.
  EXPECT_EQ(probe->target.get(), a->transform().Find("Tip")->gameObject());
  EXPECT_EQ(probe->icon.get(), Res::Load<Texture>("textures/quad").get());
  Frames(1);
  EXPECT_EQ(probe->updates, 1);

  EXPECT_EQ(Res::InstantiateTemplate("templates/none"), nullptr);
  EXPECT_EQ(Res::InstantiateTemplate(""), nullptr);
}

TEST_F(TemplateTest, TemplateReferencesInFilesResolveByPath) {
  eng::Object* quiver = Res::LoadTemplate("templates/quiver");
  ASSERT_TRUE(quiver);
  // Loading one template also loads the template it names, and the field holds that shared object
  // rather than a private copy.
  EXPECT_EQ(quiver->GetComponent<res_probe>()->prefab.get(), Res::LoadTemplate("templates/arrow"));
  // A copy keeps pointing at the template, which is outside the copied tree.
  eng::Object* copy = eng::Instantiate(*quiver);
  EXPECT_EQ(copy->GetComponent<res_probe>()->prefab.get(), Res::LoadTemplate("templates/arrow"));
}

TEST_F(TemplateTest, TemplatesOutliveSceneChangesAndReloadAfterAReset) {
  eng::SceneManager::Register("res_empty_scene", [] {});
  eng::Object* t = Res::LoadTemplate("templates/arrow");
  ASSERT_TRUE(t);
  eng::SceneManager::LoadScene("res_empty_scene");
  EXPECT_EQ(Res::LoadTemplate("templates/arrow"), t);

  // A Ref reads empty once its object is destroyed, while the raw pointer t would dangle after the
  // reset and must not be used.
  eng::Ref<eng::Object> seen = t;
  eng::Runtime::Reset();
  EXPECT_FALSE(seen);
  int before = Res::DecodeCount();
  eng::Object* again = Res::LoadTemplate("templates/arrow");
  ASSERT_TRUE(again);
  // The rebuilt template must again be kept out of the running scene.
  EXPECT_FALSE(again->activeInHierarchy());
  EXPECT_EQ(Res::DecodeCount() - before, 1);

  // Destroying a template counts too: the next load builds it again.
  eng::Destroy(again);
  // Lets a frame pass so that the destruction has taken effect before the template is asked for
  // again.
  Frames(1);
  EXPECT_TRUE(Res::LoadTemplate("templates/arrow"));
  // The count is still measured from after the reset: one decode for the first reload and one for
  // the load after Destroy.
  EXPECT_EQ(Res::DecodeCount() - before, 2);
}

TEST_F(TemplateTest, RefusedTemplatesLeaveNothingBehind) {
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"templates/pair", "templates/pair.json: a template holds exactly one root object, found 2"},
      {"templates/unknown_part", "templates/unknown_part.json: objects[0].components[0]: unknown component"},
      {"templates/loop", "templates/loop.json: the template refers to itself"},
      {"templates/absent", "no object template at \"templates/absent\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.clear();
    // Taken before the load, so that objects built before the refusal show up as a difference if
    // they are not removed.
    size_t objects = eng::Runtime::Get().objects().size();
    EXPECT_EQ(Res::LoadTemplate(c.path), nullptr);
    EXPECT_TRUE(LogHas(c.message)) << (log.empty() ? "" : log.front());
    EXPECT_EQ(eng::Runtime::Get().objects().size(), objects);
    // As with damaged assets, a refused template is remembered: the second load gives null and
    // adds no log line.
    size_t lines = log.size();
    EXPECT_EQ(Res::LoadTemplate(c.path), nullptr);
    EXPECT_EQ(log.size(), lines);
  }
}

// ---- skins ----

TEST_F(SkinTest, ASkinFileLoadsWithEveryNamedStyle) {
  AssetRef<GuiSkin> skin = Res::Load<GuiSkin>("skins/menu");
  ASSERT_TRUE(skin);
  const char* named[] = {"box",
                         "button",
                         "label",
                         "textField",
                         "horizontalSlider",
                         "horizontalSliderThumb",
                         "horizontalScrollbar",
                         "horizontalScrollbarThumb",
                         "verticalScrollbar",
                         "verticalScrollbarThumb",
                         "scrollView"};
  for (const char* n : named) {
    const eng::GUIStyle* s = skin->FindStyle(n);
    ASSERT_NE(s, nullptr) << n;
    // The style carries the name it is looked up by, even where the file gives no name.
    EXPECT_EQ(s->name, n);
    EXPECT_FALSE(s->isNone()) << n;
  }
  EXPECT_EQ(skin->font.get(), Res::DefaultFont().get());
  EXPECT_EQ(skin->box.normal.background.get(), Res::Load<Texture>("textures/quad").get());
  EXPECT_EQ(skin->box.normal.textColor, eng::Color(1, 0, 0, 1));
  // The order is left, right, top, bottom, which matters for the uneven margin 1, 2, 3, 4 further
  // down.
  EXPECT_EQ(skin->box.border, (eng::RectOffset{1, 1, 1, 1}));
  EXPECT_EQ(skin->button.fontSize, 18);
  EXPECT_EQ(skin->button.fontStyle, eng::FontStyle::Bold);
  EXPECT_EQ(skin->button.alignment, eng::TextAnchor::MiddleCenter);
  // Keys not given keep the default skin's values.
  EXPECT_EQ(skin->button.padding,
            (eng::RectOffset{8, 8, Res::DefaultSkin()->button.padding.top, Res::DefaultSkin()->button.padding.bottom}));
  EXPECT_EQ(skin->button.normal.background.get(), Res::DefaultSkin()->button.normal.background.get());
  EXPECT_FALSE(skin->label.wordWrap);
  EXPECT_EQ(skin->horizontalScrollbarThumb.margin, (eng::RectOffset{1, 2, 3, 4}));
  // The default skin does have a background here, so an empty one means the skin file took it
  // away. A key that was merely left out would have kept the default.
  EXPECT_FALSE(skin->verticalScrollbarThumb.normal.background);

  ASSERT_EQ(skin->customStyles.size(), 2u);
  const eng::GUIStyle* title = skin->FindStyle("title");
  ASSERT_NE(title, nullptr);
  // Lookup ignores case: both spellings return the same style object.
  EXPECT_EQ(skin->FindStyle("Title"), title);
  EXPECT_FALSE(title->wordWrap);  // from this skin's label
  EXPECT_EQ(title->fontSize, 32);
  EXPECT_EQ(title->alignment, eng::TextAnchor::MiddleCenter);
  EXPECT_EQ(skin->FindStyle("nothing"), nullptr);
  // An empty name finds nothing, rather than the first style or one without a name.
  EXPECT_EQ(skin->FindStyle(""), nullptr);
}

TEST_F(SkinTest, AnAbsentSkinFallsBackToTheDefaultOne) {
  AssetRef<GuiSkin> missing = Res::Load<GuiSkin>("skins/none");
  EXPECT_FALSE(missing);
  // Both branches name existing skins, so the reference binds to the skin itself and no copy is
  // made. The address comparison below relies on this.
  const GuiSkin& in_use = missing ? *missing : *Res::DefaultSkin();
  EXPECT_EQ(&in_use, Res::FindBuiltin<GuiSkin>("default").get());
  EXPECT_TRUE(in_use.font);
  for (const eng::GUIStyle* s :
       {&in_use.box, &in_use.button, &in_use.textField, &in_use.horizontalSlider, &in_use.horizontalSliderThumb,
        &in_use.horizontalScrollbar, &in_use.horizontalScrollbarThumb, &in_use.verticalScrollbar,
        &in_use.verticalScrollbarThumb}) {
    EXPECT_TRUE(s->normal.background) << s->name;
    // FindStyle returns the address of the member itself, not of a copy.
    EXPECT_EQ(in_use.FindStyle(s->name), s);
  }
  // The label and the scroll view are not in the list above, as no background is asked of them.
  // They must still count as real styles.
  EXPECT_FALSE(in_use.label.isNone());
  EXPECT_FALSE(in_use.scrollView.isNone());
  EXPECT_TRUE(eng::GUIStyle::none().isNone());
  // Its textures belong to it.
  Res::DestroyAsset(in_use.button.normal.background.get());
  // Destroying a texture of the built-in skin is refused, since all users of the default skin
  // share it.
  EXPECT_TRUE(in_use.button.normal.background);
}

TEST_F(SkinTest, MalformedSkinsAreRefusedNamingTheFileAndPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message starts with the place inside the file, so it can be compared right after the file
  // name. The "Button" case is a duplicate because style names ignore case and "button" is already
  // taken.
  const Case cases[] = {
      {R"({"style": {}})", "unknown key \"style\""},
      {R"({"styles": {"buton": {}}})", "styles: unknown style \"buton\""},
      {R"({"styles": {"button": {"colour": 1}}})", "styles.button: unknown key \"colour\""},
      {R"({"styles": {"label": {"normal": {"textColor": [1, 0]}}}})", "styles.label.normal.textColor: expected"},
      {R"({"styles": {"box": {"normal": {"background": "textures/none"}}}})",
       "styles.box.normal.background: no texture at \"textures/none\""},
      {R"({"styles": {"button": {"alignment": "Middle"}}})", "styles.button.alignment: unknown value \"Middle\""},
      {R"({"styles": {"button": {"fontSize": -2}}})", "styles.button.fontSize: a font size"},
      {R"({"styles": {"box": {"margin": [1, 2, 3]}}})", "styles.box.margin: expected [left, right, top, bottom]"},
      {R"({"styles": {"button": {"name": "x"}}})", "styles.button.name: the name of a named style is fixed"},
      {R"({"custom": [{"fontSize": 3}]})", "custom[0]: a custom style needs a \"name\""},
      {R"({"custom": [{"name": "Button"}]})", "custom[0]: a style named \"Button\" is already in the skin"},
      {R"({"custom": [{"name": "x", "base": "nope"}]})", "custom[0].base: no style \"nope\""},
      {R"({"font": "fonts/none"})", "font: no font at \"fonts/none\""},
      {R"(["box"])", "expected {\"font\": path"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets a path of its own, skins/bad0, skins/bad1 and so on. A failed path is
    // remembered, so with a shared path the later cases would fail silently and their messages
    // would never be logged.
    std::string path = "skins/bad" + std::to_string(i++);
    SCOPED_TRACE(path + ": " + c.text);
    Write(path + ".skin.json", c.text);
    log.clear();
    EXPECT_FALSE(Res::Load<GuiSkin>(path));
    EXPECT_TRUE(LogHas(path + ".skin.json: " + c.message)) << (log.empty() ? "" : log.back());
    EXPECT_FALSE(Res::IsLoaded(path, AssetKind::Skin));
  }
}

TEST_F(SkinTest, StyleFieldsStartFromADefaultStyle) {
  auto r = eng::LoadSceneText(R"({"objects": [{"name": "S", "components": [{"type": "res_probe", "fields":
      {"style": {"base": "button", "fontSize": 20, "normal": {"textColor": [0, 0, 1]}}}}]}]})",
                              "s.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const eng::GUIStyle& s = r.roots[0]->GetComponent<res_probe>()->style;
  // The name comes along with the base style, as the field itself gives none.
  EXPECT_EQ(s.name, "button");
  EXPECT_EQ(s.fontSize, 20);
  // Three numbers are enough for a colour: [0, 0, 1] is blue with alpha filled in as 1.
  EXPECT_EQ(s.normal.textColor, eng::Color(0, 0, 1, 1));
  // The file gives "normal" with a text colour only. Nested keys are merged one by one, so the
  // background of the base style survives.
  EXPECT_EQ(s.normal.background.get(), Res::DefaultSkin()->button.normal.background.get());
  EXPECT_EQ(s.alignment, eng::TextAnchor::MiddleCenter);
}

}  // namespace
