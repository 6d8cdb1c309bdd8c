// Skin files, GUI style objects and the built-in default skin.
#include <algorithm>
#include <array>

#include "engine/core/fields.h"
#include "engine/assets/internal.h"
#include "engine/io/files.h"

namespace eng::detail {

namespace {

// Names the place inside the skin file; the registry adds the file name.
class SkinContext : public LoadContext {
 public:
  // A skin has no scene objects or templates to refer to, so both lookups find nothing.
  Object* FindById(const std::string&) const override { return nullptr; }
  Object* FindTemplate(const std::string&) const override { return nullptr; }
  std::string Describe(const std::string& message) const override {
    std::string where;
    for (const auto& part : path) {
      // A dot separates keys, but an index follows directly: the parts custom, [2], padding, [0]
      // give "custom[2].padding[0]".
      if (!where.empty() && part[0] != '[') where += '.';
      where += part;
    }
    return where.empty() ? message : where + ": " + message;
  }
};

// The order of both tables is part of the format: ReadGuiStyle casts the index found here straight
// to FontStyle or TextAnchor, and DumpGuiStyle indexes back with the enum value. A reordered enum
// needs its table reordered with it.
constexpr std::array<const char*, 4> kFontStyles = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

// An enumeration by its name or its number.
template <size_t N>
int ReadNamed(const Json& j, const std::array<const char*, N>& names, LoadContext& ctx) {
  // Text is matched exactly, case included, and the result is the index in the table:
  // "MiddleCenter" gives 4. Like the other readers here, this one counts on Fail throwing, since
  // nothing after a Fail call handles the bad value.
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (s == names[i]) return static_cast<int>(i);
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
    ctx.Fail("unknown value \"" + s + "\" (one of " + all + ")");
  }
  long long n = ReadInteger(j, ctx);
  // The number has to be an index of the table: for the nine anchors 8 is LowerRight and 9 is
  // refused.
  if (n < 0 || n >= static_cast<long long>(N)) ctx.Fail("a value from 0 to " + std::to_string(N - 1));
  return static_cast<int>(n);
}

// Refuses keys outside the list, so a misspelt key is reported instead of being silently ignored.
// Callers check that j is an object first, and a key added to a reader must be added to its list
// too.
void CheckKeys(const Json& j, std::initializer_list<const char*> keys, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      ctx.Fail("unknown key \"" + it.key() + "\"");
}

// [left, right, top, bottom] or {"left": n, ...}.
void ReadOffset(RectOffset& o, const Json& j, LoadContext& ctx) {
  auto whole = [&](const Json& v, int& out) {
    long long n = ReadInteger(v, ctx);
    // The range is checked on the wide integer, before the cast, so a huge number cannot wrap into
    // a plausible int.
    if (n < -100000 || n > 100000) ctx.Fail("number out of range");
    out = static_cast<int>(n);
  };
  if (j.is_array()) {
    if (j.size() != 4) ctx.Fail("expected [left, right, top, bottom]");
    // The order of these pointers is the order of the file's array, the same one DumpOffset
    // writes.
    int* parts[] = {&o.left, &o.right, &o.top, &o.bottom};
    for (size_t i = 0; i < 4; ++i) {
      PathScope s(ctx, "[" + std::to_string(i) + "]");
      whole(j[i], *parts[i]);
    }
    return;
  }
  if (!j.is_object()) ctx.Fail("expected [left, right, top, bottom], found " + JsonKind(j));
  // The object form changes just the sides it names: {"left": 10} on an offset of left 6, right 6,
  // top 3, bottom 3 leaves 10, 6, 3, 3. The array form always replaces the four sides together.
  CheckKeys(j, {"left", "right", "top", "bottom"}, ctx);
  for (auto [key, dst] : {std::pair{"left", &o.left}, {"right", &o.right}, {"top", &o.top}, {"bottom", &o.bottom}})
    if (j.contains(key)) {
      PathScope s(ctx, key);
      whole(j[key], *dst);
    }
}

template <class T>
AssetRef<T> ReadAsset(const Json& j, LoadContext& ctx) {
  // Null and the empty path are valid and give an empty handle, which is how a style drops a font
  // or background it inherited. A path that is given but does not load fails the whole skin
  // instead.
  if (j.is_null()) return {};
  if (!j.is_string()) ctx.Fail("expected a resource path, found " + JsonKind(j));
  std::string path = j.get<std::string>();
  if (path.empty()) return {};
  AssetRef<T> a = Resources::Load<T>(path);
  if (!a) ctx.Fail(std::string("no ") + AssetKindName(AssetKindOf<T>) + " at \"" + path + "\"");
  return a;
}

Json DumpOffset(const RectOffset& o) { return Json::array({o.left, o.right, o.top, o.bottom}); }

// Paints a small square with a one-pixel edge around a flat fill. The picture is the same in both
// directions, so row order does not matter.
AssetRef<Texture> Frame(const char* name, Color32 fill, Color32 edge) {
  constexpr int kSize = 8;
  std::vector<uint8_t> px;
  px.reserve(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Color32 c = (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) ? edge : fill;
      px.insert(px.end(), {c.r, c.g, c.b, c.a});
    }
  AssetRef<Texture> t = Resources::CreateTexture(kSize, kSize, std::move(px));
  // The handle can be used without a check because kSize is positive and px holds exactly kSize *
  // kSize * 4 = 256 bytes, the amount CreateTexture asks for.
  t->name = name;
  return t;
}

}  // namespace

// Edits style in place, field by field, so a failure halfway leaves it partly changed. ParseSkin
// deals with that by throwing away the whole skin; another caller has to discard the style in the
// same way.
void ReadGuiStyle(GUIStyle& style, const Json& j, LoadContext& ctx, const GuiSkin* base_skin, bool allow_name) {
  if (!j.is_object()) ctx.Fail("expected a style object, found " + JsonKind(j));
  CheckKeys(j,
            {"name", "base", "font", "fontSize", "fontStyle", "alignment", "wordWrap", "richText", "fixedWidth",
             "fixedHeight", "stretchWidth", "stretchHeight", "margin", "padding", "border", "normal"},
            ctx);
  // This has to come before the other keys, because it overwrites the whole style. Keys are looked
  // up by name, so where "base" stands in the file makes no difference.
  if (j.contains("base")) {
    PathScope s(ctx, "base");
    std::string base;
    FieldTraits<std::string>::Read(base, j["base"], ctx);
    const GUIStyle* b = base_skin ? base_skin->FindStyle(base) : nullptr;
    if (!b) ctx.Fail("no style \"" + base + "\" to start from");
    // A style that already has a name keeps it, so a button based on "label" is still found as
    // "button". A nameless one takes over the base's name until "name" is read below.
    std::string keep = style.name;
    style = *b;
    if (!keep.empty()) style.name = keep;
  }
  if (j.contains("name")) {
    PathScope s(ctx, "name");
    // Named styles are members of GuiSkin found by their fixed names, so only custom styles may
    // set this.
    if (!allow_name) ctx.Fail("the name of a named style is fixed");
    FieldTraits<std::string>::Read(style.name, j["name"], ctx);
  }
  if (j.contains("font")) {
    PathScope s(ctx, "font");
    style.font = ReadAsset<Font>(j["font"], ctx);
  }
  if (j.contains("fontSize")) {
    PathScope s(ctx, "fontSize");
    FieldTraits<int>::Read(style.fontSize, j["fontSize"], ctx);
    if (style.fontSize < 0 || style.fontSize > 10000) ctx.Fail("a font size is 0 (the font's own) to 10000");
  }
  if (j.contains("fontStyle")) {
    PathScope s(ctx, "fontStyle");
    style.fontStyle = static_cast<FontStyle>(ReadNamed(j["fontStyle"], kFontStyles, ctx));
  }
  if (j.contains("alignment")) {
    PathScope s(ctx, "alignment");
    style.alignment = static_cast<TextAnchor>(ReadNamed(j["alignment"], kAnchors, ctx));
  }
  for (auto [key, dst] : {std::pair{"wordWrap", &style.wordWrap},
                          {"richText", &style.richText},
                          {"stretchWidth", &style.stretchWidth},
                          {"stretchHeight", &style.stretchHeight}})
    if (j.contains(key)) {
      PathScope s(ctx, key);
      FieldTraits<bool>::Read(*dst, j[key], ctx);
    }
  for (auto [key, dst] : {std::pair{"fixedWidth", &style.fixedWidth}, {"fixedHeight", &style.fixedHeight}})
    if (j.contains(key)) {
      PathScope s(ctx, key);
      FieldTraits<float>::Read(*dst, j[key], ctx);
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // as well.
      if (!(*dst >= 0 && *dst < 1e6f)) ctx.Fail("a size is 0 (not fixed) or more");
    }
  for (auto [key, dst] : {std::pair{"margin", &style.margin}, {"padding", &style.padding}, {"border", &style.border}})
    if (j.contains(key)) {
      PathScope s(ctx, key);
      ReadOffset(*dst, j[key], ctx);
    }
  // The two parts are merged separately: giving only "textColor" keeps the background the style
  // already had, while "background": null removes it.
  if (j.contains("normal")) {
    PathScope s(ctx, "normal");
    const Json& n = j["normal"];
    if (!n.is_object()) ctx.Fail("expected {\"textColor\": [r, g, b, a], \"background\": path}");
    CheckKeys(n, {"textColor", "background"}, ctx);
    if (n.contains("textColor")) {
      PathScope sc(ctx, "textColor");
      FieldTraits<Color>::Read(style.normal.textColor, n["textColor"], ctx);
    }
    if (n.contains("background")) {
      PathScope sb(ctx, "background");
      style.normal.background = ReadAsset<Texture>(n["background"], ctx);
    }
  }
}

Json DumpGuiStyle(const GUIStyle& s) {
  // Writes the complete style without "base", so the result does not depend on another style. The
  // mask keeps a stray font style inside its four-entry table; an alignment outside the nine names
  // is written as its plain number instead of reading past the table.
  return Json{{"name", s.name},
              {"font", DumpAssetRef(s.font.get())},
              {"fontSize", s.fontSize},
              {"fontStyle", kFontStyles[static_cast<size_t>(s.fontStyle) & 3]},
              {"alignment", static_cast<size_t>(s.alignment) < kAnchors.size()
                                ? Json(kAnchors[static_cast<size_t>(s.alignment)])
                                : Json(static_cast<int>(s.alignment))},
              {"wordWrap", s.wordWrap},
              {"richText", s.richText},
              {"fixedWidth", s.fixedWidth},
              {"fixedHeight", s.fixedHeight},
              {"stretchWidth", s.stretchWidth},
              {"stretchHeight", s.stretchHeight},
              {"margin", DumpOffset(s.margin)},
              {"padding", DumpOffset(s.padding)},
              {"border", DumpOffset(s.border)},
              {"normal",
               {{"textColor", FieldTraits<Color>::Dump(s.normal.textColor)},
                {"background", DumpAssetRef(s.normal.background.get())}}}};
}

// { "font": path, "styles": { "button": {style}, ... }, "custom": [ {"name": ..., style}, ... ] }
// Named styles start from the default skin's; custom ones from an empty style or "base".
std::shared_ptr<GuiSkin> ParseSkin(std::string_view text, std::string& error) {
  // With exceptions turned off a syntax error only yields a discarded value, which carries no
  // message. The text is then parsed a second time with exceptions on, just to obtain the parser's
  // explanation.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    try {
      Json again = Json::parse(text.begin(), text.end());
      (void)again;
      error = "not valid JSON";
    } catch (const Json::exception& e) {
      error = std::string("not valid JSON: ") + e.what();
    }
    return nullptr;
  }
  AssetRef<GuiSkin> def = Resources::DefaultSkin();
  // The new skin starts as a full copy, so whatever the file leaves out keeps its default. Name
  // and path are cleared because they belong to the default skin, not to this one.
  auto skin = std::make_shared<GuiSkin>(*def);
  skin->name.clear();
  skin->path.clear();
  SkinContext ctx;
  try {
    if (!doc.is_object()) ctx.Fail("expected {\"font\": path, \"styles\": {...}, \"custom\": [...]}");
    CheckKeys(doc, {"font", "styles", "custom"}, ctx);
    if (doc.contains("font")) {
      PathScope s(ctx, "font");
      skin->font = ReadAsset<Font>(doc["font"], ctx);
      // A null or empty font here means the default skin's font, unlike in a single style, where
      // it leaves the style without one.
      if (!skin->font) skin->font = def->font;
    }
    if (doc.contains("styles")) {
      PathScope s(ctx, "styles");
      const Json& styles = doc["styles"];
      if (!styles.is_object()) ctx.Fail("expected an object of named styles, found " + JsonKind(styles));
      for (auto it = styles.begin(); it != styles.end(); ++it) {
        // Kept in a local because found points into it and is used until the end of the loop body.
        const auto named = NamedStyles();
        auto found = std::find_if(named.begin(), named.end(), [&](const NamedStyle& n) { return it.key() == n.name; });
        if (found == named.end()) ctx.Fail("unknown style \"" + it.key() + "\" (custom styles go in \"custom\")");
        PathScope si(ctx, it.key());
        // The base skin is the untouched default, not the skin being built. A label with "base":
        // "button" therefore gets the default button even if this file also changes the button,
        // and the order of the named styles does not matter.
        ReadGuiStyle((*skin).*found->member, *it, ctx, def.get(), false);
      }
    }
    if (doc.contains("custom")) {
      PathScope s(ctx, "custom");
      const Json& list = doc["custom"];
      if (!list.is_array()) ctx.Fail("expected a list of styles, found " + JsonKind(list));
      for (size_t i = 0; i < list.size(); ++i) {
        PathScope si(ctx, "[" + std::to_string(i) + "]");
        GUIStyle style;
        // Here the base skin is the one being built, so "base" can name a style changed under
        // "styles" or a custom style earlier in the list. This is why "custom" is read after
        // "styles".
        ReadGuiStyle(style, list[i], ctx, skin.get(), true);
        // Looking at the name alone is not enough: {"base": "button"} leaves the style called
        // "button", copied from its base. The key itself must be present.
        if (!list[i].contains("name") || style.name.empty()) ctx.Fail("a custom style needs a \"name\"");
        // Checked before the style is added, since it would otherwise find itself. Lookups go by
        // name, so a second style of the same name would be ambiguous.
        if (skin->FindStyle(style.name)) ctx.Fail("a style named \"" + style.name + "\" is already in the skin");
        skin->customStyles.push_back(std::move(style));
      }
    }
  } catch (const SceneFileError& e) {
    // The first error ends the reading and the half-built skin is dropped, so a caller gets a
    // complete skin or none.
    error = e.what();
    return nullptr;
  }
  return skin;
}

std::shared_ptr<Asset> DecodeSkin(const AssetSource& src, std::string& error) {
  // Only a failed read is reported here; an empty file is read successfully and then refused by
  // ParseSkin as invalid JSON.
  auto text = File::ReadText(src.file);
  if (!text) {
    error = "cannot read the file";
    return nullptr;
  }
  return ParseSkin(*text, error);
}

// These values are also the starting point of each parsed skin, so a change here shows in skin
// files that do not set the field themselves.
std::shared_ptr<GuiSkin> MakeDefaultSkin(const AssetRef<Font>& font) {
  auto skin = std::make_shared<GuiSkin>();
  skin->font = font;
  const Color text(0.9f, 0.9f, 0.9f, 1);
  AssetRef<Texture> panel = Frame("default box", {38, 38, 38, 220}, {90, 90, 90, 255});
  AssetRef<Texture> button = Frame("default button", {76, 76, 76, 255}, {140, 140, 140, 255});
  AssetRef<Texture> field = Frame("default text field", {20, 20, 20, 255}, {100, 100, 100, 255});
  AssetRef<Texture> track = Frame("default track", {30, 30, 30, 255}, {70, 70, 70, 255});
  AssetRef<Texture> thumb = Frame("default thumb", {150, 150, 150, 255}, {200, 200, 200, 255});

  // Sets the fields the styles share, margin and padding included, so individual adjustments must
  // follow the call or they are overwritten. Fixed sizes, stretching and word wrap are left alone.
  auto style = [&](GUIStyle& s, const char* name, const AssetRef<Texture>& bg, TextAnchor align) {
    s.name = name;
    s.normal.background = bg;
    s.normal.textColor = text;
    s.alignment = align;
    // Three pixels on each side of the 8-pixel frame leave 2 in the middle and take in the
    // one-pixel edge. Without a background there is nothing to divide, so the border is zero.
    s.border = bg ? RectOffset{3, 3, 3, 3} : RectOffset{};
    s.margin = RectOffset{4, 4, 4, 4};
    s.padding = RectOffset{4, 4, 3, 3};
  };
  style(skin->box, "box", panel, TextAnchor::UpperCenter);
  style(skin->button, "button", button, TextAnchor::MiddleCenter);
  skin->button.padding = RectOffset{6, 6, 3, 3};
  style(skin->label, "label", {}, TextAnchor::UpperLeft);
  skin->label.wordWrap = true;
  skin->label.padding = RectOffset{2, 2, 3, 3};
  style(skin->textField, "textField", field, TextAnchor::UpperLeft);
  skin->textField.normal.textColor = Color::white();
  style(skin->horizontalSlider, "horizontalSlider", track, TextAnchor::UpperLeft);
  // Track and thumb share the height of 12, and the track's padding is cleared; change the two
  // heights together.
  skin->horizontalSlider.fixedHeight = 12;
  skin->horizontalSlider.padding = RectOffset{};
  style(skin->horizontalSliderThumb, "horizontalSliderThumb", thumb, TextAnchor::UpperLeft);
  skin->horizontalSliderThumb.fixedWidth = 10;
  skin->horizontalSliderThumb.fixedHeight = 12;
  skin->horizontalSliderThumb.padding = RectOffset{};
  skin->horizontalSliderThumb.margin = RectOffset{};
  style(skin->horizontalScrollbar, "horizontalScrollbar", track, TextAnchor::UpperLeft);
  skin->horizontalScrollbar.fixedHeight = 15;
  skin->horizontalScrollbar.padding = RectOffset{};
  skin->horizontalScrollbar.margin = RectOffset{4, 4, 1, 4};
  style(skin->horizontalScrollbarThumb, "horizontalScrollbarThumb", thumb, TextAnchor::UpperLeft);
  // Two less than the bar's 15; the vertical pair below keeps the same 15 and 13 as widths.
  skin->horizontalScrollbarThumb.fixedHeight = 13;
  skin->horizontalScrollbarThumb.padding = RectOffset{};
  skin->horizontalScrollbarThumb.margin = RectOffset{};
  style(skin->verticalScrollbar, "verticalScrollbar", track, TextAnchor::UpperLeft);
  skin->verticalScrollbar.fixedWidth = 15;
  // A vertical bar has a fixed width and grows in height, so both stretch flags are set
  // explicitly, for the bar and again for its thumb.
  skin->verticalScrollbar.stretchWidth = false;
  skin->verticalScrollbar.stretchHeight = true;
  skin->verticalScrollbar.padding = RectOffset{};
  skin->verticalScrollbar.margin = RectOffset{1, 4, 4, 4};
  style(skin->verticalScrollbarThumb, "verticalScrollbarThumb", thumb, TextAnchor::UpperLeft);
  skin->verticalScrollbarThumb.fixedWidth = 13;
  skin->verticalScrollbarThumb.stretchWidth = false;
  skin->verticalScrollbarThumb.stretchHeight = true;
  skin->verticalScrollbarThumb.padding = RectOffset{};
  skin->verticalScrollbarThumb.margin = RectOffset{};
  style(skin->scrollView, "scrollView", {}, TextAnchor::UpperLeft);
  // The view has no background, and with padding and margin cleared it adds no space of its own
  // around its content.
  skin->scrollView.padding = RectOffset{};
  skin->scrollView.margin = RectOffset{};
  return skin;
}

}  // namespace eng::detail
