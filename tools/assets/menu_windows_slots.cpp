// The menu's language, era, save-slot, map, game-mode and custom-battle windows, and the
// pictures of the eras, maps and modes. The save slots and the custom battle settings are
// canvas windows laid out for 1280 x 720 canvas units; the other four are immediate-mode
// windows whose widgets are placed by their local position and sized by their scale, in
// screen fractions. Texts are English stand-ins the windows replace from the text tables.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle_hud.h"
#include "menu_slots.h"
#include "pixel_font.h"
#include "png_file.h"
#include "window_parts.h"

namespace assets::menu_slots {

namespace {

using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// The prefix is the battle HUD's own, so the menu windows draw with the same plates, frames and
// bars as the battle screen and need no pictures of their own for them.
std::string Hud(const std::string& name) { return battle::kHud + name; }
// Builds a link to another object of the same window by its id, and with a component name to that
// component on it. With no component the key is left out altogether rather than written empty. The
// id is plain text that nothing here checks, so renaming a widget means changing each RefTo that
// names it.
Json RefTo(const std::string& id, const std::string& component = "") {
  Json j = {{"ref", id}};
  if (!component.empty()) j["component"] = component;
  return j;
}
// A bound call of a canvas event: the method of the window component, with an int or none.
Json Call(const std::string& component, const std::string& method, int argument = -1) {
  // The target is the object with the id "window", which CanvasRoot gives to the root, so the
  // component named here has to be one that the window function pushes onto its root.
  Json call = {{"target", RefTo("window", component)}, {"method", method}};
  // Minus one stands for no argument, because 0 is a real one: the first save slot is bound as
  // SelectSlot with the int 0, while Play is bound with no argument key.
  if (argument >= 0) call["argument"] = {{"int", argument}};
  return call;
}

// ---------------------------------------------------------------- pictures

struct Px {
  // The order and the byte size matter: Png hands the encoder the address of the first r and lets
  // it read the whole vector as a run of r, g, b, a bytes. A wider or an extra member would shift
  // every pixel.
  uint8_t r, g, b, a;
};

// A small RGBA canvas stored row by row from the top left, so pixel (x, y) is at y * w + x. Card
// paints one and WritePictures encodes it.
struct Picture {
  int w, h;
  std::vector<Px> px;
  // The vector zero-fills its pixels, so whatever is not painted stays fully transparent. Card
  // covers every pixel with sky or ground before it draws anything else.
  Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
  // Points outside the picture are dropped, so drawing code may run over an edge. A word too long
  // for the card at scale 1 is cut off there instead of writing outside the vector.
  void Set(int x, int y, Px c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
  // Takes the address of the first pixel, so the picture must have at least one; an empty vector
  // has no front element.
  std::string Png() const { return png_file::Encode(w, h, &px.front().r); }
};

// Moves a towards b by the share t. The bytes are promoted to int before the subtraction, so b may
// be the smaller one: Mix(150, 20, 0.5) is 150 - 65 = 85. Clamping t keeps the result between a
// and b, and therefore within a byte.
uint8_t Mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(a + (b - a) * std::clamp(t, 0.0f, 1.0f)); }

// A sky over a ground line in the picture's colours, a darker frame, and a word in the
// middle: enough to tell the cards apart.
Picture Card(Px sky, Px ground, const std::string& word, uint64_t seed) {
  // The painting order counts, since each step overwrites the one before: sky and ground first,
  // then the frame, then the word's outline, and the word's letters last.
  Picture p(96, 64);
  // The seed shifts the horizon around row 36 and also the phase of the ground's wave below, so
  // cards with different seeds get different ground lines.
  Rng rng(seed, 900);
  const int horizon = 36 + rng.Int(-4, 5);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // The sine term is cut to a whole number of at most 3 either way, so the ground line rolls
      // gently about the horizon along the card's width.
      const bool below = y > horizon + static_cast<int>(3 * std::sin(x * 0.12f + static_cast<float>(seed)));
      const Px base = below ? ground : sky;
      // Both halves darken downwards: the sky from the top edge, the ground afresh from the
      // horizon. Where the wave lifts the ground above the horizon t comes out negative, and Mix
      // clamps it to 0, which leaves the plain ground colour.
      const float t = below ? static_cast<float>(y - horizon) / 40 : static_cast<float>(y) / 60;
      // Each channel goes at most part of the way to a dark 20. In a sky with red 150, row 30 has
      // t = 0.5, a share of 0.3, and red falls to about 111. Alpha is always 255, so the card is
      // opaque.
      p.Set(x, y, {Mix(base.r, 20, t * 0.6f), Mix(base.g, 20, t * 0.6f), Mix(base.b, 20, t * 0.6f), 255});
    }
  // The frame is two pixels thick: these are the top and bottom rows, the next loop does the left
  // and right columns.
  for (int x = 0; x < p.w; ++x)
    for (int y : {0, 1, p.h - 2, p.h - 1}) p.Set(x, y, {30, 26, 22, 255});
  for (int y = 0; y < p.h; ++y)
    for (int x : {0, 1, p.w - 2, p.w - 1}) p.Set(x, y, {30, 26, 22, 255});
  // The word, scaled to fit, with a dark outline.
  const int cols = static_cast<int>(word.size()) * 4 - 1;
  // A letter takes three columns and a gap, with no gap after the last. "FIELD" has 19 columns: 84
  // / 19 gives 4, capped to 3. "STANDARD" has 31: 84 / 31 gives 2. The inner max avoids dividing
  // by zero or less for an empty word, and the outer one keeps a very long word at scale 1 instead
  // of 0.
  const int scale = std::max(1, std::min((p.w - 12) / std::max(cols, 1), 3));
  // Centres the word: "FIELD" at scale 3 is 57 by 15 pixels, so it starts at column 19 and row 24.
  const int x0 = (p.w - cols * scale) / 2, y0 = (p.h - 5 * scale) / 2;
  // The first pass draws the outlines of the whole word, the second the letters. In a single pass
  // the dark rim of one cell would paint over the lit cell drawn just before it.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < word.size(); ++i) {
      // The glyph is read as 15 characters, five rows of three, where '1' marks a lit cell.
      const char* g = pixel_font::Glyph(word[i]);
      for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 3; ++gx) {
          if (g[gy * 3 + gx] != '1') continue;
          // The letter's index times four steps over the three columns and the gap of each letter
          // before it; the scale then turns cells into pixels.
          const int bx = x0 + (static_cast<int>(i) * 4 + gx) * scale, by = y0 + gy * scale;
          // Runs one pixel past the cell on each side, so a cell of scale 3 covers 5 by 5 pixels:
          // the inner 3 by 3 belong to the letter, the ring around them to the outline.
          for (int dy = -1; dy <= scale; ++dy)
            for (int dx = -1; dx <= scale; ++dx) {
              const bool inner = dx >= 0 && dy >= 0 && dx < scale && dy < scale;
              if (pass == 0 && !inner) p.Set(bx + dx, by + dy, {10, 10, 10, 255});
              if (pass == 1 && inner) p.Set(bx + dx, by + dy, {250, 240, 210, 255});
            }
        }
    }
  return p;
}

// Paints and writes a card for each era, map and mode. The write stands before "&& ok" in each
// line so that it still happens after an earlier failure: one bad file does not stop the rest, and
// the result is false if any of them failed.
bool WritePictures(const Context& c) {
  bool ok = true;
  const auto put = [&c](const std::string& path, const Picture& p) { return Write(c, path + ".png", p.Png()); };
  // The arrays here are sized by the shared counts and indexed up to them, so raising a count
  // needs a new word and, for eras and maps, a new colour. A missing word would be a null pointer
  // handed to Card as a string.
  const char* eras[kEras] = {"XIV", "XIII"};
  const Px era_sky[kEras] = {{150, 120, 90, 255}, {90, 130, 170, 255}};
  // The seeds start at 10 for eras, 20 for maps and 40 for modes, far enough apart that no two
  // cards share one.
  for (int e = 0; e < kEras; ++e) ok = put(EraPicture(e), Card(era_sky[e], {70, 90, 50, 255}, eras[e], 10 + e)) && ok;
  const char* maps[kMaps] = {"FIELD", "TOWN", "CASTLE", "PORT", "VILLAGE"};
  const Px map_ground[kMaps] = {{70, 110, 50, 255}, {110, 100, 90, 255}, {100, 100, 105, 255}, {40, 80, 130, 255},
                                {120, 110, 60, 255}};
  // The maps share one sky, so they are told apart by the ground colour, the ground line and the
  // word.
  for (int m = 0; m < kMaps; ++m)
    ok = put(MapPicture(m), Card({120, 160, 200, 255}, map_ground[m], maps[m], 20 + m)) && ok;
  const char* modes[kGameModes] = {"BATTLE", "STANDARD", "NATIONS", "RACE",   "MERCS", "FLAG",
                                   "BOMB",   "DYNAMIC",  "ONE KICK", "CUSTOM", "ARENA", "EMPTY"};
  for (int g = 0; g < kGameModes; ++g) {
    // The sky's red rises and its blue falls with the mode's number: the first mode has 60 and
    // 200, the twelfth 225 and 90. Both have to stay within a byte, and red would wrap round from
    // g = 14 on, where 60 + 210 is 270.
    const uint8_t hue = static_cast<uint8_t>(60 + 15 * g);
    ok = put(ModePicture(g), Card({hue, 90, static_cast<uint8_t>(200 - 10 * g), 255}, {60, 60, 70, 255}, modes[g], 40 + g)) && ok;
  }
  return ok;
}

// ---------------------------------------------------------------- canvas windows

Obj Element(const std::string& id, float x, float y, float w, float h) {
  // Point receives the id as the object's name; the id itself is set on the next line, and it is
  // what RefTo looks for.
  Obj o = Point(id, {});
  o.id = id;
  // Both anchors sit on one point, so the element keeps its size of w by h canvas units whatever
  // its parent's size, while x and y are fractions of the parent with y counted upwards. The later
  // helpers rely on this component being the first on the object.
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)}}));
  return o;
}

// The root of a canvas window. Its name becomes the file name when Run writes the window, and its
// fixed id is the target of each call made by Call.
Obj CanvasRoot(const std::string& name) {
  Obj root = Point(name, {});
  root.id = "window";
  // Anchored to the parent's opposite corners with no extra size, the root stretches over the
  // whole canvas, so the children's fractions are fractions of the screen.
  root.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(0, 0)},
                                                        {"anchorMax", Vec2(1, 1)},
                                                        {"sizeDelta", Vec2(0, 0)}}));
  return root;
}

// By default a picture does not catch the pointer, so marks, frames and fills laid over a control
// leave its clicks alone. Whatever is to be pressed has to pass true for raycast.
Obj Img(const std::string& id, float x, float y, float w, float h, const std::string& sprite, const C& color,
        bool raycast = false) {
  Obj o = Element(id, x, y, w, h);
  // The Image follows the RectTransform, so on a fresh Img components.front() is the placement and
  // components.back() the Image. Callers edit both that way.
  o.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(color)}, {"raycastTarget", raycast}}));
  return o;
}

// Captions never catch the pointer, so text lying on a button or a field does not swallow the
// press meant for the plate under it.
Obj Caption(const std::string& id, float x, float y, float w, float h, const std::string& text, int size,
            int alignment = 4, const C& color = C::white()) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component("Text", {{"text", text},
                                            {"fontSize", size},
                                            {"alignment", alignment},
                                            {"color", Col(color)},
                                            {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

// A plate that calls the window when clicked, with its caption as the child "<id>_text".
Obj CanvasButton(const std::string& id, float x, float y, float w, float h, const std::string& text, Json calls) {
  // The plate itself has to catch the pointer, since the caption over it does not.
  Obj o = Img(id, x, y, w, h, Hud("window_button"), C::white(), true);
  o.components.push_back(Component("PushButton", {{"targetGraphic", RefTo(id, "Image")}, {"onClick", std::move(calls)}}));
  // The caption is a little smaller than the plate, 208 by 54 on a button of 220 by 60. Its id is
  // how the language lists and the window components reach the button's text.
  o.Add(Caption(id + "_text", 0.5f, 0.5f, w - 12, h - 6, text, 20));
  return o;
}

// A text field made of a plate and two captions on the same spot: the typed text, empty at first,
// and a paler hint.
Obj Input(const std::string& id, float x, float y, float w, float h, const std::string& hint, int limit) {
  Obj o = Img(id, x, y, w, h, Hud("voice_plate"), C::white(), true);
  o.Add(Caption(id + "_text", 0.5f, 0.5f, w - 20, h - 8, "", 20, 3));
  o.Add(Caption(id + "_hint", 0.5f, 0.5f, w - 20, h - 8, hint, 20, 3, {0.75f, 0.75f, 0.75f, 0.7f}));
  // Pushed last on purpose: callers add onEndEdit or contentType through components.back(), which
  // must still be the InputField.
  o.components.push_back(Component("InputField", {{"targetGraphic", RefTo(id, "Image")},
                                                  {"textComponent", RefTo(id + "_text", "Text")},
                                                  {"placeholder", RefTo(id + "_hint", "Text")},
                                                  {"characterLimit", limit}}));
  return o;
}

// A whole-number slider: the track, its fill and the handle.
Obj CanvasSlider(const std::string& id, float x, float y, float w, float h, int max) {
  Obj o = Img(id, x, y, w, h, Hud("bar_back"), C::white(), true);
  // The fill starts with no width at the left end, because the Slider moves the anchors of its
  // fillRect to match the value.
  Obj fill = Img(id + "_fill", 0, 0.5f, 0, h, Hud("bar_fill"), {0.95f, 0.8f, 0.3f, 1});
  o.Add(std::move(fill));
  // The handle is larger than the track so that it stands out: on a track 20 high it is 24 wide
  // and 32 high.
  Obj handle = Img(id + "_handle", 0, 0.5f, h * 1.2f, h * 1.6f, Hud("window_button"), C::white());
  o.Add(std::move(handle));
  // The lowest value is 0 unless the caller changes it. CustomBattleWindow does so through
  // components.back(), so the Slider has to remain the last component.
  o.components.push_back(Component("Slider", {{"targetGraphic", RefTo(id + "_handle", "Image")},
                                              {"fillRect", RefTo(id + "_fill", "RectTransform")},
                                              {"handleRect", RefTo(id + "_handle", "RectTransform")},
                                              {"minValue", 0},
                                              {"maxValue", max},
                                              {"wholeNumbers", true}}));
  return o;
}

// Static captions filled from a text table when the window opens.
struct LangText {
  // The id of the object that holds the Text component. For a button or a switch that is the child
  // "<id>_text", not the control itself.
  std::string id;
  int type;  // EnumLanguageType
  int row;
};
// Packs the list into one component for the window's root. Texts that the window's own component
// is given to change are mostly left out of these lists, as with the play button of the save
// slots.
Json LanguageElements(const std::vector<LangText>& texts) {
  Json e = Json::array();
  for (const LangText& t : texts)
    e.push_back({{"text", RefTo(t.id, "Text")}, {"language_type", t.type}, {"language_index", t.row}});
  return Component("gwnui_language_elements", {{"element", e}});
}
constexpr int kMenuButton = 16;  // EnumLanguageType of menu_button

// The canvas counterpart of the imported Backdrop, which takes two vectors; the compiler picks by
// the arguments. Add it before the other widgets, because later children of a canvas are drawn
// over earlier ones.
Obj Backdrop(float w, float h) {
  return Img("backdrop", 0.5f, 0.5f, w, h, Hud("panel"), {0.12f, 0.11f, 0.1f, 0.92f});
}

// Builds ten slot rows on the left, the chosen slot's settings on the right and a hidden rename
// panel on top. The rows and buttons call wn_save_slots on the root, which in turn gets references
// to the parts it has to read or change.
Obj SaveSlotsWindow() {
  Obj root = CanvasRoot("save_slots");
  root.Add(Backdrop(1200, 680));
  root.Add(Caption("txt_title", 0.5f, 0.93f, 900, 50, "Choose a slot to save", 30));
  Json rows = Json::array();
  for (int n = 0; n < 10; ++n) {
    const std::string id = "slot_" + std::to_string(n);
    // Rows are 0.068 of the height apart, about 49 units of 720, which leaves roughly 5 between
    // plates 44 high. The tenth row lands at 0.218.
    const float y = 0.83f - 0.068f * static_cast<float>(n);
    // The row is centred on 384 units and reaches to 664. The rename button, centred 310 units
    // further right and 52 wide, starts at 668, so widening the row means moving the button too.
    Obj row = Img(id, 0.3f, y, 560, 44, Hud("window_button"), C::white(), true);
    row.components.push_back(Component("PushButton", {{"targetGraphic", RefTo(id, "Image")},
                                                      {"onClick", Json::array({Call("wn_save_slots", "SelectSlot", n)})}}));
    // Eight units larger than the row each way, so a rim of four shows around it. It starts hidden
    // and is handed to ui_save_slot as img_select.
    Obj mark = Img(id + "_select", 0.5f, 0.5f, 568, 52, Hud("select_frame"), {1, 0.85f, 0.3f, 1});
    mark.active = false;
    row.Add(std::move(mark));
    row.Add(Caption(id + "_name", 0.5f, 0.5f, 520, 40, "empty slot - " + std::to_string(n), 20));
    // Each row carries its own component for its name and mark, so the window deals with a list of
    // ui_save_slot and not with single texts.
    row.components.push_back(Component("ui_save_slot", {{"txt_name", RefTo(id + "_name", "Text")},
                                                        {"img_select", RefTo(id + "_select", "Image")}}));
    root.Add(std::move(row));
    // Renaming: a small button beside each row.
    root.Add(CanvasButton(id + "_edit", 0.3f + 310.0f / 1280, y, 52, 44, "...",
                          Json::array({Call("wn_save_slots", "EditSlot", n)})));
    // The position in this list equals the number bound to SelectSlot and EditSlot, so the rows
    // have to be pushed in the order of n.
    rows.push_back(RefTo(id, "ui_save_slot"));
  }
  // The slot's player name, state name and difficulty (continuing only).
  Obj params = Element("slot_params", 0.76f, 0.6f, 440, 320);
  // From here to the slider the positions are fractions of the 440 by 320 box and not of the
  // screen, so moving slot_params moves them all together.
  params.Add(Caption("txt_name_caption", 0.5f, 0.92f, 400, 36, "Name", 20, 3));
  params.Add(Input("if_name", 0.5f, 0.78f, 400, 48, "Name", 20));
  params.Add(Caption("txt_clan_caption", 0.5f, 0.6f, 400, 36, "State", 20, 3));
  params.Add(Input("if_clan", 0.5f, 0.46f, 400, 48, "State", 20));
  params.Add(Caption("txt_difficulty", 0.5f, 0.27f, 400, 36, "Difficulty - Middle", 20, 3));
  // Whole steps from 0 to 4, so five levels of difficulty can be chosen.
  params.Add(CanvasSlider("slider_difficulty", 0.5f, 0.12f, 380, 20, 4));
  root.Add(std::move(params));
  root.Add(Caption("txt_info", 0.5f, 0.07f, 1100, 60, "", 20, 4, {1, 0.85f, 0.4f, 1}));
  root.Add(CanvasButton("button_play", 0.86f, 0.18f, 220, 60, "New game", Json::array({Call("wn_save_slots", "Play")})));
  root.Add(CanvasButton("button_back", 0.66f, 0.18f, 220, 60, "Back", Json::array({Call("wn_save_slots", "BackRoot")})));
  // The rename panel, over the rest.
  Obj edit = Element("slot_edit", 0.5f, 0.5f, 620, 200);
  // Hidden at the start; the window component gets the panel as slot_edit.
  edit.active = false;
  // Unlike the window's backdrop this one catches the pointer, so a click beside the name field
  // does not fall through to the slot rows behind the panel.
  edit.Add(Img("edit_backdrop", 0.5f, 0.5f, 620, 200, Hud("panel"), {0.1f, 0.1f, 0.12f, 0.97f}, true));
  edit.Add(Input("if_edit_slot", 0.5f, 0.66f, 560, 52, "Name", 30));
  edit.Add(CanvasButton("button_apply", 0.5f, 0.25f, 200, 56, "OK", Json::array({Call("wn_save_slots", "ApplySlot")})));
  // Added after everything else, which is what draws it over the rows and the buttons.
  root.Add(std::move(edit));
  // Only the fixed captions are listed. The play button's text, the difficulty and the info line
  // go to wn_save_slots below as references instead.
  root.components.push_back(LanguageElements({{"txt_title", kMenuButton, 13},
                                              {"txt_name_caption", kMenuButton, 14},
                                              {"txt_clan_caption", kMenuButton, 15},
                                              {"button_back_text", kMenuButton, 2}}));
  root.components.push_back(Component("wn_save_slots", {{"save_slots", rows},
                                                        {"txt_difficulty", RefTo("txt_difficulty", "Text")},
                                                        {"txt_info", RefTo("txt_info", "Text")},
                                                        {"txt_button_play", RefTo("button_play_text", "Text")},
                                                        {"slider_difficulty", RefTo("slider_difficulty", "Slider")},
                                                        {"if_name", RefTo("if_name", "InputField")},
                                                        {"if_clan", RefTo("if_clan", "InputField")},
                                                        {"if_edit_slot", RefTo("if_edit_slot", "InputField")},
                                                        {"slot_params", Ref("slot_params")},
                                                        {"slot_edit", Ref("slot_edit")}}));
  return root;
}

// A switch: a box that shows its mark while on, its caption to the right.
Obj CanvasToggle(const std::string& id, float x, float y, const std::string& text) {
  Obj o = Img(id, x, y, 36, 36, Hud("select_frame"), C::white(), true);
  // The mark lets the pointer through to the box, so a click in the middle of a switched-on box
  // still reaches the Toggle.
  Obj mark = Img(id + "_mark", 0.5f, 0.5f, 26, 26, Hud("cross_hit"), C::white());
  o.Add(std::move(mark));
  // The offset is in widths of the 36 unit box, so the caption's centre lies 230 units right of
  // the box's centre. At 400 wide its left edge is 30 units from that centre, 12 past the box's
  // edge.
  o.Add(Caption(id + "_text", 0.5f + 230.0f / 36, 0.5f, 400, 36, text, 20, 3));
  // The Toggle shows and hides the mark through "graphic". The window's component refers to the
  // box's id, not to the mark.
  o.components.push_back(Component("Toggle", {{"targetGraphic", RefTo(id, "Image")},
                                              {"graphic", RefTo(id + "_mark", "Image")},
                                              {"isOn", false}}));
  return o;
}

// A long choice ("Swordsman Trained - Ottoman Empire") shrinks to its plate rather than
// running out of it.
Obj ShrinkingCaption(const std::string& id, float w, float h, int size) {
  Obj o = Caption(id, 0.5f, 0.5f, w, h, "", size);
  // The given size is the largest the text may have and 11 the smallest. The text starts empty,
  // because the drop-down fills it with the chosen option.
  window_parts::ShrinkToFit(o, 11, size);
  return o;
}

// A drop-down whose list opens under it, one row per option. The list grows down from its
// top edge, so the rows stay under the closed box however many there are.
Obj CanvasDropdown(const std::string& id, float x, float y, float w) {
  constexpr float kH = 40, kRow = 26;
  Obj o = Img(id, x, y, w, kH, Hud("window_button"), C::white(), true);
  o.Add(ShrinkingCaption(id + "_caption", w - 16, kH - 6, 20));
  // The template hangs on the middle of the closed box's lower edge (y = 0). With the pivot set to
  // its own top edge on the next line it extends downwards from there.
  Obj tpl = Element(id + "_template", 0.5f, 0, w, kRow);
  tpl.components.back()["fields"]["pivot"] = Vec2(0.5f, 1);
  // The Dropdown keeps the template hidden and makes a copy of it each time the list opens.
  tpl.active = false;
  Obj item = Img(id + "_item", 0.5f, 1, w, kRow, Hud("panel"), {0.15f, 0.14f, 0.13f, 0.97f}, true);
  // The row is anchored to the template's top edge by its centre, so it is moved down half its
  // height, 13 units, to lie inside. The placement is reached through front(), since Img has put
  // an Image after it.
  item.components.front()["fields"]["anchoredPosition"] = Vec2(0, -kRow / 2);
  // The Dropdown accepts a template only if it holds an item with a Toggle, so this component is
  // required even though nothing here refers to it.
  item.components.push_back(Component("Toggle", {{"targetGraphic", RefTo(id + "_item", "Image")}, {"isOn", false}}));
  item.Add(ShrinkingCaption(id + "_item_text", w - 16, kRow - 2, 18));
  tpl.Add(std::move(item));
  o.Add(std::move(tpl));
  // Left as the last component, so that the rows of the set-up window can add onValueChanged
  // through components.back().
  o.components.push_back(Component("Dropdown", {{"targetGraphic", RefTo(id, "Image")},
                                                {"template", RefTo(id + "_template", "RectTransform")},
                                                {"captionText", RefTo(id + "_caption", "Text")},
                                                {"itemText", RefTo(id + "_item_text", "Text")}}));
  return o;
}

// The custom battle's options: size, distance and catapults on the left, the switches on
// the right, landscape and weather under them.
Obj CustomBattleWindow() {
  // Collects the references for wn_cb_settings while it builds the widgets, then hands them over
  // in one go at the end.
  Obj root = CanvasRoot("cb_settings");
  root.Add(Backdrop(1160, 660));
  root.Add(Caption("txt_caption", 0.5f, 0.92f, 800, 50, "Map - Field", 30));
  struct SliderRow {
    const char* id;
    const char* caption_id;
    const char* caption;
    float min, max;
  } sliders[] = {{"slider_fight_scale", "txt_fight_scale", "Battle size", 10, 300},
                 {"text_fight_distance", nullptr, "Battle distance - Far", 0, 2},
                 {"slider_catapults", "txt_catapults", "catapults", 0, 50}};
  // The captions stand at 0.84, 0.72 and 0.60, each slider 0.05 (36 units) below its caption.
  for (int i = 0; i < 3; ++i) {
    const SliderRow& r = sliders[i];
    const float y = 0.84f - 0.12f * static_cast<float>(i);
    // The distance row has no separate caption id. Its first id names the caption, which the
    // window's component rewrites, and the slider gets its own id two lines further on.
    const std::string caption = r.caption_id ? r.caption_id : r.id;
    root.Add(Caption(caption, 0.28f, y, 460, 36, r.caption, 22));
    const std::string slider = i == 1 ? "slider_fight_distance" : r.id;
    Obj o = CanvasSlider(slider, 0.28f, y - 0.05f, 420, 20, static_cast<int>(r.max));
    // Replaces the 0 that CanvasSlider wrote, so the battle size runs from 10 to 300. It reaches
    // the Slider as the last component, and must do so before the object is moved into the root.
    o.components.back().at("fields")["minValue"] = r.min;
    root.Add(std::move(o));
  }
  const struct {
    const char* id;
    const char* text;
  } toggles[] = {{"toggle_fight_time", "Battle timer"},
                 {"dropdown_intower", "Appear in the siege tower"},
                 {"dropdown_tactic_team", "On the side of the defenders"},
                 {"dropdown_ram", "Rams"},
                 {"dropdown_tower", "Siege towers"},
                 {"dropdown_fire", "Fire stones"}};
  // The keys are field names of wn_cb_settings and the values point at widgets by id. The switches
  // are added to the same object in the loop below.
  Json fields = {{"txt_caption", RefTo("txt_caption", "Text")},
                 {"txt_back", RefTo("button_back_text", "Text")},
                 {"txt_play", RefTo("button_play_text", "Text")},
                 {"text_fight_distance", RefTo("text_fight_distance", "Text")},
                 {"slider_fight_scale", RefTo("slider_fight_scale", "Slider")},
                 {"slider_fight_distance", RefTo("slider_fight_distance", "Slider")},
                 {"slider_catapults", RefTo("slider_catapults", "Slider")},
                 {"dropdown_landscape", RefTo("dropdown_landscape", "Dropdown")},
                 {"dropdown_weather", RefTo("dropdown_weather", "Dropdown")}};
  // A switch's id serves both as the widget's id and as the component's field name, which is why
  // ids beginning with "dropdown_" have to stay although these widgets are toggles. The loop's
  // count has to match the table.
  for (int i = 0; i < 6; ++i) {
    root.Add(CanvasToggle(toggles[i].id, 0.55f, 0.84f - 0.065f * static_cast<float>(i), toggles[i].text));
    fields[toggles[i].id] = RefTo(toggles[i].id, "Toggle");
  }
  root.Add(CanvasButton("button_back", 0.38f, 0.12f, 220, 60, "Back", Json::array({Call("wn_cb_settings", "Back")})));
  root.Add(CanvasButton("button_play", 0.62f, 0.12f, 220, 60, "Play", Json::array({Call("wn_cb_settings", "Play")})));
  // Last, so an open list draws over the rest.
  root.Add(Caption("txt_landscape", 0.28f, 0.5f, 460, 36, "Landscape", 22));
  root.Add(CanvasDropdown("dropdown_landscape", 0.28f, 0.45f, 320));
  root.Add(Caption("txt_weather", 0.66f, 0.42f, 460, 36, "Weather", 22));
  root.Add(CanvasDropdown("dropdown_weather", 0.66f, 0.37f, 320));
  // The two switch captions are reached by the "_text" ids that CanvasToggle makes.
  root.components.push_back(LanguageElements({{"txt_fight_scale", 9, 11}, {"dropdown_intower_text", 9, 45},
                                              {"dropdown_tactic_team_text", 9, 46}}));
  // The fields go in here, so anything the component needs has to be entered in them before this
  // line.
  root.components.push_back(Component("wn_cb_settings", fields));
  return root;
}

// ---------------------------------------------------------------- immediate-mode windows

Obj Label(const std::string& id, const V& at, const std::string& text, float font_size, const V& size) {
  // The immediate-mode counterpart of Caption: its place and its size are fractions of the screen,
  // with y counted downwards, the opposite of the canvas windows.
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_label", {{"center", true},
                                                 {"Shadow", true},
                                                 {"font_size", R(font_size)},
                                                 {"text", text},
                                                 {"gui_style", Style(0)}}));
  return o;
}

// Card grid fields both the map and the mode grids take: at (x, y) top left, w x h of the
// screen, two columns of cards.
Json CardFields() {
  // Shared by the map and mode grids, so a change here alters both windows. Three cards of 0.16
  // and the scroll size of 0.015 take 0.495 across, which just fits the lists' width of 0.5.
  return {{"slot_size", Vec2(0.16f, 0.107f)},
          {"fon_size", Vec2(0.16f, 0.107f)},
          {"text_pos1", Vec2(0, 0)},  // the name along the card's foot (LowerCenter)
          {"scale", Vec2(3, 1)},
          {"scroll_size", Vec2(0.015f, 0)},
          {"slot_step", 4},
          {"font_size", 2.2},
          {"shadow", true},
          {"box_element", true},
          {"texture_select", Hud("select_frame")},
          {"gui_style_text", Style(0, "LowerCenter")}};
}

// Offers twelve buttons under a title. Every button starts with the same text, and
// sc_menu_language gets them as one list.
Obj LanguageWindow() {
  Obj root = Root("language");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("label", {0.5f, 0.14f, 0}, "English", 4, {0.5f, 0.08f, 1}));
  Json buttons = Json::array();
  for (int i = 0; i < 12; ++i) {
    const std::string id = "button_" + std::to_string(i);
    // Three buttons a row, filled from left to right. Button 7 is in column 1 of row 2, so it
    // stands at x = 0.32 + 0.18 = 0.50 and y = 0.28 + 0.24 = 0.52. The integer division i / 3
    // gives the row.
    const float x = 0.32f + 0.18f * static_cast<float>(i % 3), y = 0.28f + 0.12f * static_cast<float>(i / 3);
    root.Add(Button(id, {x, y, 0}, "English"));
    // Pushed in the order of the numbers, so an entry's place in the list is the number in its
    // button's id.
    buttons.push_back(RefTo(id, "gui_button2"));
  }
  root.Add(Button("button_back", {0.5f, 0.82f, 0}, "Back"));
  root.components.push_back(Component("sc_menu_language", {{"button", buttons},
                                                           {"button_back", RefTo("button_back", "gui_button2")},
                                                           {"label", RefTo("label", "gui_label")}}));
  return root;
}

// The object is named "mods", and so is the file Run makes of it; the component that drives the
// window is sc_menu_mod. The list starts empty, so the eras are not entered here.
Obj ErasWindow() {
  Obj root = Root("mods");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("label_mod", {0.5f, 0.13f, 0}, "Modifications", 4, {0.5f, 0.08f, 1}));
  Obj list = Widget("mods_list", {0.25f, 0.2f, 0}, {0.5f, 0.46f, 1});
  // Two tiles a row, each its era's picture over its name and century (sizes in W across
  // and H down).
  list.components.push_back(Component("gui_inventory_hard", {{"slot_size", Vec2(0.44f, 0.3f)},
                                                             {"fon_size", Vec2(0.25f, 0.45f)},
                                                             {"text_pos1", Vec2(0, 3.1f)},
                                                             {"text_pos2", Vec2(0, 3.7f)},
                                                             {"scale", Vec2(2, 1)},
                                                             {"scroll_size", Vec2(0.01f, 0)},
                                                             {"slot_step", 4},
                                                             {"font_size", 2.4},
                                                             {"shadow", true},
                                                             {"texture", Hud("panel")},
                                                             {"texture_select", Hud("select_frame")},
                                                             {"gui_style_text", Style(0, "UpperCenter")}}));
  root.Add(std::move(list));
  root.Add(Button("but_back", {0.38f, 0.82f, 0}, "Back"));
  root.Add(Button("but_play", {0.62f, 0.82f, 0}, "New game"));
  root.components.push_back(Component("sc_menu_mod", {{"but_play", RefTo("but_play", "gui_button2")},
                                                      {"but_back", RefTo("but_back", "gui_button2")},
                                                      {"mods_list", RefTo("mods_list", "gui_inventory_hard")},
                                                      {"label_mod", RefTo("label_mod", "gui_label")}}));
  return root;
}

// The generic menu window of the mode grid: back, and next to the room settings, both
// storing the match settings.
void GenericWindow(Obj& root, bool buttons) {
  // These two settings are the same for the map and the mode window; only the button references
  // differ.
  Json f = {{"next_window", 10}, {"save_main_options", true}};
  // The references are plain ids, so a caller that passes true must have added buttons called
  // but_back and but_next. ModesWindow does. MapsWindow passes false, because it gives its two
  // buttons to sc_menu_maps instead.
  if (buttons) {
    f["but_back"] = RefTo("but_back", "gui_button2");
    f["but_next"] = RefTo("but_next", "gui_button2");
  }
  root.components.push_back(Component("sc_menu_window", f));
}

Obj MapsWindow() {
  Obj root = Root("maps");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  // Three cards of 0.16 a row, centred under the backdrop.
  Obj list = Widget("list_maps", {0.26f, 0.14f, 0}, {0.5f, 0.6f, 1});
  // The list is placed by its top left corner: from x = 0.26 three cards of 0.16 reach to 0.74,
  // which is centred on 0.5.
  list.components.push_back(Component("gui_maps", CardFields()));
  root.Add(std::move(list));
  root.Add(Button("but_back", {0.38f, 0.84f, 0}, "Back"));
  root.Add(Button("but_next", {0.62f, 0.84f, 0}, "Next"));
  GenericWindow(root, false);
  root.components.push_back(Component("sc_menu_maps", {{"list_maps", RefTo("list_maps", "gui_maps")},
                                                       {"but_back", RefTo("but_back", "gui_button2")},
                                                       {"but_next", RefTo("but_next", "gui_button2")}}));
  return root;
}

// Laid out like the maps window, with a title above and the list a little lower and shorter to
// make room. Here sc_menu_mods gets only the list, and the buttons go to sc_menu_window.
Obj ModesWindow() {
  Obj root = Root("game_mods");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("label_modes", {0.5f, 0.1f, 0}, "Game Modes", 4, {0.5f, 0.07f, 1}));
  Obj list = Widget("list_mods", {0.26f, 0.16f, 0}, {0.5f, 0.58f, 1});
  list.components.push_back(Component("gui_mods", CardFields()));
  root.Add(std::move(list));
  root.Add(Button("but_back", {0.38f, 0.84f, 0}, "Back"));
  root.Add(Button("but_next", {0.62f, 0.84f, 0}, "Next"));
  GenericWindow(root, true);
  root.components.push_back(Component("sc_menu_mods", {{"list_mods", RefTo("list_mods", "gui_mods")}}));
  return root;
}

}  // namespace

// The profile: the name field and the large avatar on the left, the campaign's facts
// under them, the avatar tiles by pack on the right. Each pack has a grid and a hidden tile
// the window copies per avatar.
Obj ProfileWindow() {
  // The window's component gets the packs as three lists of the same length, one each for tiles,
  // grids and captions, all in the order of the packs.
  Obj root = CanvasRoot("profile");
  root.Add(Backdrop(1160, 660));
  root.Add(Caption("txt_title", 0.5f, 0.92f, 800, 50, "Profile", 30));
  Obj name = Input("input_name", 0.22f, 0.8f, 340, 48, "Name", 20);
  // Input leaves the InputField as its last component, so the call lands on it. It has to be added
  // before the object is moved into the root.
  name.components.back()["fields"]["onEndEdit"] = Json::array({Call("wn_profile", "SetName")});
  root.Add(std::move(name));
  root.Add(Img("image_avatar", 0.22f, 0.58f, 200, 200, Hud("avatar"), C::white()));
  root.Add(Img("image_difficulty", 0.12f, 0.36f, 48, 48, Hud("select_frame"), C::white()));
  root.Add(Caption("text_difficulty", 0.27f, 0.36f, 300, 36, "Difficulty", 20, 3));
  root.Add(Caption("text_kills", 0.22f, 0.29f, 340, 36, "Kills", 20, 3));
  root.Add(Caption("text_deaths", 0.22f, 0.22f, 340, 36, "Wounds", 20, 3));
  Json templates = Json::array(), packs = Json::array(), captions = Json::array();
  const char* names[] = {"Free avatars", "Exclusive", "Animals", "Monsters"};
  // Each pack takes 0.17 of the height, with the grid 0.08 (about 58 units) below its caption. The
  // count has to match the table of names.
  for (int p = 0; p < 4; ++p) {
    const std::string n = std::to_string(p);
    const float y = 0.82f - 0.17f * static_cast<float>(p);
    root.Add(Caption("text_pack_" + n, 0.68f, y, 640, 30, names[p], 20, 3));
    // The grid is 640 wide: eight tiles of 72 with gaps of 8 take 632 units.
    Obj grid = Element("pack_" + n, 0.68f, y - 0.08f, 640, 80);
    grid.components.push_back(Component("GridLayoutGroup", {{"cellSize", Vec2(72, 72)},
                                                            {"spacing", Vec2(8, 8)},
                                                            {"constraint", 2},
                                                            {"constraintCount", 1}}));
    // The tile has the size of a grid cell but is a child of the root, not of the grid, so the
    // hidden model does not take up a place among the avatars.
    Obj tile = Img("avatar_tile_" + n, 0.5f, 0.5f, 72, 72, Hud("window_button"), C::white(), true);
    tile.active = false;
    tile.Add(Img("avatar_tile_" + n + "_picture", 0.5f, 0.5f, 60, 60, Hud("avatar"), C::white()));
    // The frame that marks an avatar, hidden at first and handed to ui_avatar_element as "apply".
    Obj tick = Img("avatar_tile_" + n + "_apply", 0.5f, 0.5f, 72, 72, Hud("select_frame"), {1, 0.85f, 0.3f, 1});
    tick.active = false;
    tile.Add(std::move(tick));
    // The press goes to the tile's own ui_avatar_element. The call is written out because Call
    // would aim it at the window's root.
    tile.components.push_back(Component("PushButton", {{"targetGraphic", RefTo("avatar_tile_" + n, "Image")},
                                                       {"onClick", Json::array({{{"target", RefTo("avatar_tile_" + n, "ui_avatar_element")},
                                                                                  {"method", "PressButton"}}})}}));
    tile.components.push_back(Component("ui_avatar_element",
                                        {{"button", RefTo("avatar_tile_" + n, "PushButton")},
                                         {"avatar", RefTo("avatar_tile_" + n + "_picture", "Image")},
                                         {"apply", RefTo("avatar_tile_" + n + "_apply", "Image")}}));
    root.Add(std::move(tile));
    root.Add(std::move(grid));
    // These three pushes belong together: entry p of each list has to describe the same pack.
    templates.push_back(RefTo("avatar_tile_" + n, "Transform"));
    packs.push_back(RefTo("pack_" + n, "Transform"));
    captions.push_back(RefTo("text_pack_" + n, "Text"));
  }
  root.Add(CanvasButton("button_back", 0.22f, 0.1f, 220, 60, "Back", Json::array({Call("wn_profile", "Back")})));
  root.components.push_back(LanguageElements({{"button_back_text", kMenuButton, 2}}));
  root.components.push_back(Component("wn_profile", {{"image_avatar", RefTo("image_avatar", "Image")},
                                                     {"image_difficulty", RefTo("image_difficulty", "Image")},
                                                     {"input_name", RefTo("input_name", "InputField")},
                                                     {"text_difficulty", RefTo("text_difficulty", "Text")},
                                                     {"text_kills", RefTo("text_kills", "Text")},
                                                     {"text_deaths", RefTo("text_deaths", "Text")},
                                                     {"avatar_element", templates},
                                                     {"pack", packs},
                                                     {"text_pack", captions}}));
  return root;
}

// ---------------------------------------------------------------- the custom battle's set-up

namespace setup {

// A call of a row's own method, or of its drop-down's value (dynamic).
Json RowCall(const std::string& row, const std::string& component, const std::string& method, bool dynamic = false) {
  // Unlike Call, the target is the row itself and not the window. The "dynamic" key is written
  // only when asked for, and lets the drop-down pass its chosen value on to the method.
  Json call = {{"target", RefTo(row, component)}, {"method", method}};
  if (dynamic) call["dynamic"] = true;
  return call;
}

// Asking for the same preferred and minimum height keeps a row from being squeezed when its column
// runs short of space.
Json Height(float h) { return Component("LayoutElement", {{"preferredHeight", h}, {"minHeight", h}}); }

// A column whose children stack from the top at their own widths and asked heights.
Json Stack(float spacing) {
  // The group sets the children's heights but not their widths, so a child needs a Height, or a
  // layout of its own, to say how tall it is. With expanding off, spare room stays empty and does
  // not stretch the rows.
  return Component("VerticalLayoutGroup", {{"spacing", spacing},
                                           {"childAlignment", 1},
                                           {"childControlWidth", false},
                                           {"childControlHeight", true},
                                           {"childForceExpandWidth", false},
                                           {"childForceExpandHeight", false}});
}

// The Height repeats the button's 34 units because the button lives in a Stack, which sets the
// height from the layout request and not from the size.
Obj PlusButton(const std::string& id, float w, Json calls) {
  Obj o = CanvasButton(id, 0.5f, 0.5f, w, 34, "+", std::move(calls));
  o.components.push_back(Height(34));
  return o;
}

// One unit of a clan row: its type, its head count (or the player's avatar on the hero's
// place) and its remove button; a press on the row shows the unit's portrait.
Obj UnitRow() {
  // All the ids in the row start with this one. The row is a single hidden model that the set-up
  // window hands to its component as unit_element.
  const std::string r = "unit_row";
  Obj row = Img(r, 0.5f, 0.5f, 450, 40, Hud("panel"), {0.2f, 0.19f, 0.17f, 0.9f}, true);
  row.active = false;
  row.components.push_back(Height(40));
  // The row's plate catches the pointer, so a press that misses the drop-down, the count and the
  // remove button selects the unit.
  row.components.push_back(Component("PushButton", {{"targetGraphic", RefTo(r, "Image")},
                                                    {"onClick", Json::array({RowCall(r, "ui_cb_unit_element", "SelectCurrentUnit")})}}));
  Obj select = Img(r + "_select", 0.5f, 0.5f, 456, 46, Hud("select_frame"), {1, 0.85f, 0.3f, 1});
  // Here the Image component is switched off and the object stays active, unlike the marks of the
  // save slots, where the object itself is inactive. At this point the Image is still the last
  // component.
  select.components.back()["enabled"] = false;
  row.Add(std::move(select));
  // Across the 450 units the parts stay clear of one another: the avatar ends at 40.5, the
  // drop-down spans 46.5 to 286.5, the count 310.5 to 400.5, and the remove button begins at about
  // 407.
  Obj avatar_box = Element(r + "_avatar_box", 0.05f, 0.5f, 36, 36);
  avatar_box.Add(Img(r + "_avatar", 0.5f, 0.5f, 34, 34, Hud("window_button"), C::white()));
  row.Add(std::move(avatar_box));
  Obj type = CanvasDropdown(r + "_type", 0.37f, 0.5f, 240);
  // Dynamic, so SelectUnit learns which option was picked.
  type.components.back()["fields"]["onValueChanged"] = Json::array({RowCall(r, "ui_cb_unit_element", "SelectUnit", true)});
  row.Add(std::move(type));
  Obj count_box = Element(r + "_count_box", 0.79f, 0.5f, 90, 36);
  // Four characters at most, so the head count goes up to 9999.
  Obj count = Input(r + "_count", 0.5f, 0.5f, 90, 36, "0", 4);
  count.components.back()["fields"]["contentType"] = 2;  // whole numbers
  count_box.Add(std::move(count));
  row.Add(std::move(count_box));
  Obj minus = CanvasButton(r + "_minus", 0.945f, 0.5f, 36, 34, "X", Json::array({RowCall(r, "ui_cb_unit_element", "RemoveUnit")}));
  row.Add(std::move(minus));
  // The row's component gets the avatar and the count twice, as the control itself and as the box
  // around it, so contents and placement can be handled apart.
  row.components.push_back(Component("ui_cb_unit_element", {{"avatar", RefTo(r + "_avatar", "Image")},
                                                            {"select", RefTo(r + "_select", "Image")},
                                                            {"drop_down", RefTo(r + "_type", "Dropdown")},
                                                            {"count", RefTo(r + "_count", "InputField")},
                                                            {"tra_avatar", RefTo(r + "_avatar_box", "RectTransform")},
                                                            {"tra_count", RefTo(r + "_count_box", "RectTransform")},
                                                            {"tra_minus", RefTo(r + "_minus", "RectTransform")}}));
  return row;
}

// One army entry: the clan's choice (its caption in the clan's colour), the remove button,
// and under them the entry's units with the add-unit button last.
Obj ClanRow() {
  // The clan's model row, hidden like the unit's. It nests two stacks: the outer holds the header
  // and the unit list, the inner holds the units.
  const std::string r = "clan_row";
  Obj row = Element(r, 0.5f, 0.5f, 460, 100);
  row.active = false;
  row.components.push_back(Stack(2));
  // Sizes the row to what it holds, so the height of 100 above is just a start: the row grows as
  // units are added and the entries below it move down.
  row.components.push_back(Component("ContentSizeFitter", {{"verticalFit", 2}}));
  Obj header = Img(r + "_header", 0.5f, 0.5f, 460, 44, Hud("panel"), {0.3f, 0.27f, 0.22f, 0.95f});
  header.components.push_back(Height(44));
  Obj clan = CanvasDropdown(r + "_clan", 0.4f, 0.5f, 340);
  // This has to come before the next line: once ui_drop_down_controller is pushed,
  // components.back() is no longer the Dropdown.
  clan.components.back()["fields"]["onValueChanged"] = Json::array({RowCall(r, "ui_cb_clan_element", "SelectClan", true)});
  clan.components.push_back(Component("ui_drop_down_controller"));
  header.Add(std::move(clan));
  header.Add(CanvasButton(r + "_minus", 0.945f, 0.5f, 36, 34, "X", Json::array({RowCall(r, "ui_cb_clan_element", "RemoveClan")})));
  row.Add(std::move(header));
  // No Height is asked for here, because the inner stack reports the sum of its children to the
  // outer one.
  Obj units = Element(r + "_units", 0.5f, 0.5f, 450, 40);
  units.components.push_back(Stack(2));
  units.Add(PlusButton(r + "_plus", 450, Json::array({RowCall(r, "ui_cb_clan_element", "AddUnit")})));
  row.Add(std::move(units));
  // The "text" is the caption that CanvasDropdown made inside the closed box, so the component can
  // reach the clan's name there.
  row.components.push_back(Component("ui_cb_clan_element", {{"text", RefTo(r + "_clan_caption", "Text")},
                                                            {"drop_down", RefTo(r + "_clan", "Dropdown")},
                                                            {"drop_down_controller", RefTo(r + "_clan", "ui_drop_down_controller")},
                                                            {"content", RefTo(r + "_units", "RectTransform")},
                                                            {"button_plus", RefTo(r + "_plus", "RectTransform")},
                                                            {"tra_minus", RefTo(r + "_minus", "RectTransform")}}));
  return row;
}

}  // namespace setup

// Similar to CustomBattleWindow, with seven switches and a number beside four of them. Its battle
// size slider keeps the lowest value of 0 that CanvasSlider sets.
Obj FightSettingsWindow() {
  Obj root = CanvasRoot("fight_settings");
  root.Add(Backdrop(1000, 600));
  root.Add(Caption("txt_caption", 0.5f, 0.9f, 800, 50, "Fight", 30));
  root.Add(Caption("txt_fight_scale", 0.3f, 0.78f, 460, 36, "Battle size", 22));
  root.Add(CanvasSlider("slider_fight_scale", 0.3f, 0.72f, 420, 20, 300));
  root.Add(Caption("text_fight_distance", 0.3f, 0.62f, 460, 36, "Battle distance - Far", 22));
  root.Add(CanvasSlider("slider_fight_distance", 0.3f, 0.56f, 420, 20, 2));
  const struct {
    const char* id;
    const char* text;
  } toggles[] = {{"toggle_fight_time", "Battle timer"},
                 {"toggle_intower", "Appear in the siege tower"},
                 {"toggle_tactic", "Tactics"},
                 {"toggle_catapult", "Catapults"},
                 {"toggle_ram", "Rams"},
                 {"toggle_tower", "Siege towers"},
                 {"toggle_fire", "Fire stones"}};
  Json fields = {{"slider_fight_scale", RefTo("slider_fight_scale", "Slider")},
                 {"slider_fight_distance", RefTo("slider_fight_distance", "Slider")},
                 {"text_fight_distance", RefTo("text_fight_distance", "Text")}};
  // As in the custom battle window, an id from the table is both the widget's id and the field's
  // name in wn_fight_settings.
  for (int i = 0; i < 7; ++i) {
    root.Add(CanvasToggle(toggles[i].id, 0.58f, 0.8f - 0.07f * static_cast<float>(i), toggles[i].text));
    fields[toggles[i].id] = RefTo(toggles[i].id, "Toggle");
  }
  // The player's engines and stones beside their switches.
  const struct {
    const char* id;
    int row;  // the switch it stands by
  } counts[] = {{"text_catapults", 3}, {"text_rams", 4}, {"text_towers", 5}, {"text_stones", 6}};
  // The height is worked out with the formula of the switches, so a count lines up with the one it
  // names: text_rams has row 4, which gives 0.8 - 0.28 = 0.52, the height of toggle_ram.
  // Reordering the switches means changing these rows too.
  for (const auto& c : counts) {
    root.Add(Caption(c.id, 0.86f, 0.8f - 0.07f * static_cast<float>(c.row), 90, 36, "0", 22, 4, {1, 0.85f, 0.3f, 1}));
    fields[c.id] = RefTo(c.id, "Text");
  }
  root.Add(CanvasButton("button_back", 0.38f, 0.14f, 220, 60, "Back", Json::array({Call("wn_fight_settings", "Back")})));
  root.Add(CanvasButton("button_fight", 0.62f, 0.14f, 220, 60, "Fight", Json::array({Call("wn_fight_settings", "Fight")})));
  root.components.push_back(LanguageElements({{"txt_fight_scale", 9, 11}, {"toggle_intower_text", 9, 45}}));
  root.components.push_back(Component("wn_fight_settings", fields));
  return root;
}

// A plain page of five lines and a back button. Its component takes no fields and no language list
// is attached, so the texts are the ones written here.
Obj TutorialsWindow() {
  Obj root = CanvasRoot("toturials");
  root.Add(Backdrop(900, 560));
  root.Add(Caption("txt_title", 0.5f, 0.86f, 800, 50, "Tutorial", 30));
  const char* const lines[] = {
      "Walk with W, A, S and D (the stick on a touch screen); the mouse turns the view.",
      "The left button strikes where you moved the mouse; the right one blocks.",
      "Tab frees the pointer for the buttons: the squad map, the camera, the weapons.",
      "F mans a siege engine or mounts a horse; Escape opens the pause menu.",
      "On the campaign map a click sends your army; meet another army to fight it."};
  // The count has to equal the number of lines; they run from 0.72 down to 0.36 of the height.
  for (int i = 0; i < 5; ++i)
    root.Add(Caption("txt_line_" + std::to_string(i), 0.5f, 0.72f - 0.09f * static_cast<float>(i), 820, 40, lines[i],
                     20, 3));
  root.Add(CanvasButton("button_back", 0.5f, 0.16f, 220, 56, "Back", Json::array({Call("wn_tutorials", "Back")})));
  root.components.push_back(Component("wn_tutorials"));
  return root;
}

// Builds two mirrored columns, one for each army, that start with just an add button, and a single
// pair of hidden model rows that serve both sides.
Obj CustomBattleSetupWindow() {
  Obj root = CanvasRoot("custom_battle");
  // Two panels, the unit's portrait between them.
  for (const float x : {0.19f, 0.81f}) {
    Obj panel = Img(x < 0.5f ? "panel_0" : "panel_1", x, 0.5f, 490, 700, Hud("panel"), {0.12f, 0.11f, 0.1f, 0.92f});
    root.Add(std::move(panel));
  }
  // Four lists indexed by side, 0 for the player's army and 1 for the enemy's, filled in step by
  // the loop below.
  Json content = Json::array(), plus = Json::array(), totals = Json::array(), catapults = Json::array();
  const char* const captions[] = {"Your army", "Enemy army"};
  for (int t = 0; t < 2; ++t) {
    const std::string side = "side_" + std::to_string(t);
    const float x = t == 0 ? 0.19f : 0.81f;
    root.Add(Caption(side + "_caption", x, 0.94f, 400, 34, captions[t], 26));
    root.Add(Caption(side + "_count", x, 0.895f, 300, 30, "0", 24, 4, {1, 0.85f, 0.3f, 1}));
    totals.push_back(RefTo(side + "_count", "Text"));
    // The entries from the top of the column down, the add-clan button after the last.
    Obj column = Element(side + "_content", x, 0.5f, 470, 500);
    column.components.back()["fields"]["pivot"] = Vec2(0.5f, 0.5f);
    column.components.push_back(setup::Stack(6));
    // The sides have a method each, so the button's call carries no argument.
    column.Add(setup::PlusButton(side + "_plus", 460, Json::array({Call("wn_custom_battle", t == 0 ? "AddClanFU_0" : "AddClanFU_1")})));
    root.Add(std::move(column));
    content.push_back(RefTo(side + "_content", "RectTransform"));
    plus.push_back(RefTo(side + "_plus", "RectTransform"));
    root.Add(Caption(side + "_catapults_caption", x - 0.05f, 0.1f, 160, 36, "catapults", 22));
    // Two characters at most, so a side can ask for up to 99 catapults.
    Obj field = Input(side + "_catapults", x + 0.07f, 0.1f, 110, 40, "0", 2);
    field.components.back()["fields"]["contentType"] = 2;
    root.Add(std::move(field));
    catapults.push_back(RefTo(side + "_catapults", "InputField"));
  }
  root.Add(CanvasButton("button_play", 0.5f, 0.1f, 200, 56, "Play", Json::array({Call("wn_custom_battle", "Play")})));
  // The model rows hang on the root, outside both columns, so the stacks do not lay them out.
  root.Add(setup::ClanRow());
  root.Add(setup::UnitRow());
  root.components.push_back(Component("wn_custom_battle", {{"content", content},
                                                           {"button_plus", plus},
                                                           {"text_count", totals},
                                                           {"catapults_count", catapults},
                                                           {"clan_element", Ref("clan_row")},
                                                           {"unit_element", Ref("unit_row")}}));
  return root;
}

// Writes the pictures and then the windows, and carries on after a failure, so a single run
// produces whatever it can and still reports false.
bool Run(const Context& c) {
  bool ok = WritePictures(c);
  const Obj windows[] = {LanguageWindow(), SaveSlotsWindow(), ErasWindow(), MapsWindow(), ModesWindow(), CustomBattleWindow(),
                         ProfileWindow()};
  // The file name comes from the root's name, so the names in this list have to differ or one
  // window would overwrite another.
  for (const Obj& w : windows) ok = WriteJson(c, kWindows + w.name + ".json", Template(w)) && ok;
  return ok;
}

}  // namespace assets::menu_slots
