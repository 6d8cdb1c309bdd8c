// The map and game-mode card grids and the what's-new list.
#include "interface/lists/gui_maps.h"

#include <algorithm>
#include <cmath>

#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Draws two scrolling card grids and a news list, and turns presses into selections or opened
// links. In the grids, Update runs DragCards, which sets the row count and the drag state, and
// OnGUI runs DrawCards, which asks a lambda for a CardView per entry and passes a press to
// SelectCard. DrawCards in turn writes the rect and temp_scroll_size that the next DragCards uses.
// The news list computes its sizes in Update and measures its content height while drawing, for
// the next pass. Columns rounds up, so 2.5 gives 3, and anything below 1 gives 1.
int Columns(float scale_x) { return scale_x >= 1 ? eng::Mathf::SaturateToInt(std::ceil(scale_x)) : 1; }

// Rounds up so that a partly filled last row counts: 7 cards in 3 columns give ceil(2.33) = 3. An
// empty list still counts as one row, which DrawCards shows as bare cells.
float RowsOf(size_t count, float scale_x) {
  if (count == 0) return 1;
  return std::ceil(static_cast<float>(count) / static_cast<float>(Columns(scale_x)));
}

template <class Cards>
void DragCards(Cards& w, size_t count) {
  // DrawCards takes its number of rows from scale.y, so cards that need a new row appear only
  // after this has run again.
  w.scale.y = RowsOf(count, w.scale.x);
  // The drag area uses the rectangle stored by the latest DrawCards, so it follows a moved grid
  // one GUI pass later.
  gp::UpdateScroll(w.update_scroll, gp::Less(w.rect, w.temp_scroll_size), w.scrollPosition.y,
                   gp::ScrollFrameTime::paused_016, gp::ScrollPresses::can_press);
}

template <class Cards>
void SelectCard(Cards& w, int index) {
  // Refuses presses and calls from Select alike. The index is not checked here: DrawCards clamps
  // select_num and the Selected getters test its range.
  if (!w.can_select) return;
  gp::PlayPress(w, w.sound, w.transform()->position());
  w.select_num = index;
  // selected records that a choice was made and is not cleared here; select turns on the highlight
  // that DrawCards puts over the chosen card.
  w.selected = true;
  w.select = true;
}

void Caption(const eng::GUIStyle& style, const std::string& str, const Rect& at, float d, bool shadow,
             const Color& tint) {
  // The shadow is a black copy moved d pixels right and down, drawn first so that the tinted text
  // lies on top. The colour is white on return, so callers need not restore it.
  if (shadow) {
    GUI::color = Color::black();
    GUI::Label(Rect(at.x + d, at.y + d, at.width, at.height), str, style);
  }
  GUI::color = tint;
  GUI::Label(at, str, style);
  GUI::color = Color::white();
}

// What a card shows besides the shared fields.
struct CardView {
  // These are the values DrawCards needs from an entry, so the drawing code does not depend on
  // which record class the card came from.
  std::string name;
  eng::AssetRef<eng::Texture> picture;
  bool HD = false, NEW = false, horses = false, catapults = false, voted = false, in_develop = false;
  int teams = 0, vote_count = 0;
};

// Draws a card grid of `count` entries; view(i) describes entry i; texture_HD is the
// high-detail icon (none for the modes).
template <class Cards, class View>
void DrawCards(Cards& w, int count, const eng::AssetRef<eng::Texture>& texture_HD, bool has_hd, View&& view) {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  // One base serves both directions, so a slot_size with equal x and y stays square on a wide
  // screen.
  const float C = w.height_scale ? H : W;
  const float B = static_cast<float>((gp::W() + gp::H()) / 3);
  // On a 1920 by 1080 screen B is 3000 / 3 = 1000 and k is 3000 * 0.0005 = 1.5, so a shadow_size
  // of 2 moves the shadow by 3 pixels.
  const float k = (W + H) * 0.0005f;
  GUI::depth = w.depth;
  const Vector2 lp = gp::LocalPosition(w), ls = gp::LocalScale(w);
  const float x = lp.x * W + w.pixel_position.x, y = lp.y * H + w.pixel_position.y;
  const float Wd = ls.x * W + w.pixel_size.x, Hd = ls.y * H + w.pixel_size.y;
  w.temp_scroll_size = Vector2(w.scroll_size.x * W, w.scroll_size.y * H);
  const Vector2 bar = w.temp_scroll_size;
  // bar.x widens the view, so a vertical bar does not take its width from the cards, while bar.y
  // shortens it.
  w.rect = Rect(x, y, Wd + bar.x, Hd - bar.y);
  const float mx = w.back_round_size.x * B, my = w.back_round_size.y * B;
  const Rect back(x - mx, y - my, Wd + bar.x + 2 * mx, Hd - bar.y + 2 * my);
  // A background texture takes precedence; the plain box needs both the box flag and a skin.
  if (w.texture)
    GUI::DrawTexture(back, w.texture);
  else if (w.skin_0 && w.box)
    GUI::Box(back, "");
  const int columns = Columns(w.scale.x);
  // The extra pixels are shared among the columns: 30 pixels over 3 columns add 10 to the width of
  // a slot, and the same 10 to its height. Columns never returns less than 1, so the division is
  // defined.
  const float p = w.pixel_slot_size / static_cast<float>(columns);
  const float SW = w.slot_size.x * C + p, SH = w.slot_size.y * C + p;
  const float CW = w.fon_size.x * C + p, CH = w.fon_size.y * C + p;
  // A wrapping style gets a fixed box taken from the slot, so long names break inside the card. A
  // style without wrapping keeps its own sizes.
  if (w.gui_style_text && w.gui_style_text->wordWrap) {
    w.gui_style_text->fixedWidth = SW * w.text_max_size.x;
    w.gui_style_text->fixedHeight = SH * w.text_max_size.y;
  }
  if (eng::GuiSkin* skin = w.skin_0.get()) {
    GUI::skin = skin;
    // The bar sizes are written into the skin object itself, and again on each pass, because
    // another widget drawing with the same skin can leave different values there.
    gp::SizeScrollBars(*skin, bar);
    skin->verticalScrollbarThumb.fixedHeight = w.scroll_height * B;
  }
  // The scrolled content is measured in slots: 3 rows of 200 pixels give a height of 600.
  w.scrollPosition = GUI::BeginScrollView(w.rect, w.scrollPosition,
                                          Rect(0, 0, SW * static_cast<float>(columns), SH * w.scale.y));
  const float d = w.shadow_size * k, s = w.slot_step * k;
  // Icon sizes follow the slot width: a slot of 210 pixels gives side icons of 42, team marks of
  // 30 and a corner badge of 52.5.
  const float PW = SW - 2 * s, PH = SH - 2 * s, IS = SW / 5, TS = SW / 7, BS = SW * 0.25f;
  // Caption offsets are tenths of C: an offset of 0.5 with C at 1920 is 0.5 * 1920 * 0.1 = 96
  // pixels.
  const Vector2 numb(w.numb_pos.x * C * 0.1f, w.numb_pos.y * C * 0.1f);
  const Vector2 name_at(w.text_pos1.x * C * 0.1f, w.text_pos1.y * C * 0.1f);
  const Vector2 vote_at(w.text_pos2.x * C * 0.1f, w.text_pos2.y * C * 0.1f);
  int n = 0;
  // Holds a press until the loops end, so that the selection does not change halfway through
  // drawing the cards. -1 means no press.
  int picked = -1;
  for (int r = 0; static_cast<float>(r) < w.scale.y; ++r) {
    // n advances with the column, so cells are numbered row by row: row 2, column 1 of a 3-column
    // grid is entry 7.
    for (int c = 0; c < columns; ++c, ++n) {
      const float fc = static_cast<float>(c), fr = static_cast<float>(r);
      const Rect cell(CW * fc, CH * fr, CW, CH);
      // With a box the button only takes the press and is made transparent; without one the
      // button's own look forms the cell.
      if (w.box_element) {
        GUI::Box(cell, "");
        GUI::color = Color(1, 1, 1, 0);
      }
      // The button is disabled while can_press is false, then the GUI is enabled again at once so
      // that later widgets are not affected.
      Functions::GUIEnabled(w.update_scroll->can_press);
      const bool clicked = GUI::Button(cell, "");
      Functions::GUIEnabled(true);
      GUI::color = Color::white();
      // Cells past the end keep their background, but a press on them is dropped. With 7 cards in
      // 3 columns these are cells 7 and 8.
      if (n >= count) continue;
      // This is reached only for an existing card, so count is at least 1 when the selection is
      // clamped, and it precedes the highlight test below.
      gp::ClampSelection(w.select_num, count);
      const CardView v = view(n);
      if (v.picture) GUI::DrawTexture(Rect(s + SW * fc, s + CH * fr, PW, PH), v.picture);
      const Vector2 slot(SW * fc, SH * fr);
      if (eng::GUIStyle* style = w.gui_style_text.get()) {
        const int size = gp::StepFontSize(w.font_size);
        // Set again for each card, because the in_develop caption further down shrinks this same
        // style object.
        style->fontSize = size;
        auto at = [&](const Vector2& off) { return Rect(off.x + slot.x, off.y + slot.y, SW, SH); };
        if (w.language) Caption(*style, v.name, at(name_at), d, w.shadow, w.color);
        // A count of zero votes is left out, whereas draw_number prints the index from 0.
        if (v.vote_count > 0) Caption(*style, std::to_string(v.vote_count), at(vote_at), d, w.shadow, w.color1);
        if (w.draw_number) Caption(*style, std::to_string(n), at(numb), d, w.shadow, Color::white());
        if (v.in_develop) {
          // Two thirds of the normal size, rounded down: 30 becomes 20 and 25 becomes 16.
          style->fontSize = static_cast<int>(static_cast<float>(size) / 1.5f);
          const auto& table = w.language ? w.language->menu_window : nullptr;
          // Without a language object or a filled table the caption is skipped; the card itself is
          // still drawn.
          if (table && !table->language.empty())
            Caption(*style, w.language->GetText(table, 9), Rect(slot.x, slot.y, SW, SH), d, w.shadow, Color::red());
        }
      }
      // Icons stack upward from the picture's lower right corner.
      const float ix = s + SW * fc + PW - IS, y0 = s + CH * fr + PH - IS;
      // a is the height already taken in the stack. With IS 48 and icon_step 1 the three icons sit
      // at y0, y0 - 48 and y0 - 96; an unset flag lets the following ones move down.
      float a = 0;
      // A set flag uses up its place even if its texture is missing, so the other icons do not
      // shift.
      if (has_hd && v.HD) {
        if (texture_HD) GUI::DrawTexture(Rect(ix, y0, IS, IS), texture_HD);
        a = IS * w.icon_step;
      }
      if (v.horses) {
        if (w.texture_horses) GUI::DrawTexture(Rect(ix, y0 - a, IS, IS), w.texture_horses);
        a += IS * w.icon_step;
      }
      if (v.catapults) {
        if (w.texture_catapults) GUI::DrawTexture(Rect(ix, y0 - a, IS, IS), w.texture_catapults);
        a += IS * w.icon_step;
      }
      // This badge is half as high as the others. Adding IS / 2 puts its lower edge where a full
      // icon in that place would end.
      if (v.NEW && w.texture_new) GUI::DrawTexture(Rect(ix, y0 - a + IS / 2, IS, IS / 2), w.texture_new);
      // The second badge sits in the upper right corner and is independent of the stack, so both
      // may show on one card.
      if (v.NEW && w.texture_new2) GUI::DrawTexture(Rect(s + SW * fc + PW - BS, s + CH * fr, BS, BS), w.texture_new2);
      // Team marks run rightwards from the picture's lower left corner, one for each team; zero
      // teams draw none.
      if (w.texture_team)
        for (int i = 0; i < v.teams; ++i)
          GUI::DrawTexture(Rect(s + SW * fc + TS * static_cast<float>(i), s + CH * fr + PH - TS, TS, TS),
                           w.texture_team);
      // The vote and selection overlays cover the whole cell and come last, so the picture,
      // captions and icons lie beneath them.
      if (v.voted && w.texture_voted) GUI::DrawTexture(cell, w.texture_voted);
      if (w.select && n == w.select_num && w.texture_select) GUI::DrawTexture(cell, w.texture_select);
      if (clicked && w.can_select) picked = n;
    }
  }
  GUI::EndScrollView();
  // Runs after the scroll view is closed, so the new highlight shows from the next pass on.
  if (picked >= 0) SelectCard(w, picked);
}

eng::AssetRef<eng::Texture> Picture(const std::shared_ptr<ResourcesTexture>& handle) {
  // An unset handle gives an empty reference, which DrawCards takes as a card without a picture.
  return handle ? handle->LoadAsync() : eng::AssetRef<eng::Texture>();
}

}  // namespace

// ---- gui_maps ----

void gui_maps::Reset() {
  // The index and the scroll position go back with the list, because they would otherwise refer to
  // cards that are gone. The select and selected flags keep their values.
  map.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

// Acts exactly like a press on the card: it plays the sound and does nothing while can_select is
// false.
void gui_maps::Select(int _index) { SelectCard(*this, _index); }

void gui_maps::DelleteHideMaps() {
  // Later maps move down while select_num keeps its number: after map 1 is removed, index 3 means
  // what was map 4. Remove hidden maps before choosing one.
  std::erase_if(map, [](const std::shared_ptr<ClassGameMap>& m) { return m && m->hide; });
}

std::shared_ptr<ClassGameMap> gui_maps::SelectedMap() const {
  // The index can lie past the end when the list has shrunk since the last drawing, so it is
  // tested here and not left to the clamp in DrawCards.
  if (select_num < 0 || select_num >= static_cast<int>(map.size())) return nullptr;
  return map[static_cast<size_t>(select_num)];
}

void gui_maps::Update() { DragCards(*this, map.size()); }

void gui_maps::OnGUI() {
  DrawCards(*this, static_cast<int>(map.size()), texture_HD, true, [this](int i) {
    // Entries in the list must be set, since the record is used without a null test.
    const ClassGameMap& m = *map[static_cast<size_t>(i)];
    CardView v;
    if (language) {
      const auto& table = language->map;
      // The table is indexed by the map's own index, not by its position in the grid, so removing
      // or reordering cards does not change their names. If the table is missing or empty, the
      // record's name is used.
      v.name = table && !table->language.empty() ? language->GetText(table, m.index) : m.name;
    }
    v.picture = Picture(m.res_image);
    v.HD = m.HD;
    v.NEW = m.NEW;
    v.horses = m.horses;
    v.catapults = m.catapults;
    v.voted = m.voted;
    v.in_develop = m.in_develop;
    v.teams = m.teams;
    v.vote_count = m.vote_count;
    return v;
  });
}

// ---- gui_mods ----

void gui_mods::Reset() {
  // Clears list, index and scroll together, for the same reason as in gui_maps.
  element.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_mods::Select(int _index) { SelectCard(*this, _index); }

void gui_mods::DelleteHideelements() {
  // As with the maps, the selection index is not moved along with the entries that shift down.
  std::erase_if(element, [](const std::shared_ptr<ClassGameMod>& m) { return m && m->hide; });
}

std::shared_ptr<ClassGameMod> gui_mods::SelectedElement() const {
  // Covers both the empty list and an index left over from a longer one.
  if (select_num < 0 || select_num >= static_cast<int>(element.size())) return nullptr;
  return element[static_cast<size_t>(select_num)];
}

const char* gui_mods::ModName(EnumGameMod mod) {
  // There is no default branch; a number outside the enumeration falls through to the empty
  // string. The results are string literals, so the caller may keep the pointer.
  switch (mod) {
    case EnumGameMod::Change: return "Change";
    case EnumGameMod::Battle: return "Battle";
    case EnumGameMod::Standard: return "Standard";
    case EnumGameMod::BattleOfNations: return "BattleOfNations";
    case EnumGameMod::WeaponRace: return "WeaponRace";
    case EnumGameMod::Mercenaries: return "Mercenaries";
    case EnumGameMod::CaptureFlag: return "CaptureFlag";
    case EnumGameMod::Bomb: return "Bomb";
    case EnumGameMod::Dynamic: return "Dynamic";
    case EnumGameMod::OneKick: return "OneKick";
    case EnumGameMod::CustomBattle: return "CustomBattle";
    case EnumGameMod::Arena: return "Arena";
    case EnumGameMod::Empty: return "Empty";
  }
  return "";
}

void gui_mods::Update() { DragCards(*this, element.size()); }

void gui_mods::OnGUI() {
  // The modes pass no high-detail icon and has_hd false, so their icon stack starts with the
  // horses.
  DrawCards(*this, static_cast<int>(element.size()), {}, false, [this](int i) {
    const ClassGameMod& m = *element[static_cast<size_t>(i)];
    CardView v;
    if (language) {
      const auto& table = language->game_mod;
      // The table is indexed by the numeric value of the mode, so its lines must stay in the order
      // of the enumeration.
      v.name = table && !table->language.empty() ? language->GetText(table, static_cast<int>(m.mod)) : ModName(m.mod);
    }
    v.picture = Picture(m.res_image);
    v.NEW = m.NEW;
    v.horses = m.horses;
    v.catapults = m.catapults;
    v.voted = m.voted;
    v.in_develop = m.in_develop;
    v.teams = m.teams;
    v.vote_count = m.vote_count;
    return v;
  });
}

// ---- gui_list_watsnew ----

void gui_list_watsnew::Update() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  temp_position = Vector2(lp.x * W, lp.y * H);
  temp_slot_size = Vector2(slot_size.x * W, slot_size.y * H);
  temp_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  temp_size = Vector2(ls.x * W, ls.y * H);
  // Limiting scale to at least 1 avoids a division by zero: a width of 600 gives 200 at scale 3
  // and 600 at scale 0.
  temp_slot_scale = temp_size.x / static_cast<float>(std::max(scale, 1));
  rect = Rect(temp_position.x, temp_position.y, temp_size.x + temp_scroll_size.x, temp_size.y + temp_scroll_size.y);
  // Runs after rect has been computed, so the drag area matches the current placement.
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

void gui_list_watsnew::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  if (eng::GuiSkin* skin = skin_0.get()) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  // The content height is the one measured by the previous pass, so a changed list scrolls over
  // its full length one pass later. The width of 1 is narrower than the view, which leaves nothing
  // to scroll sideways.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, 1, temp_pos));
  const int columns = std::max(scale, 1);
  // Lines and margins follow the list height: 600 pixels give a line step of 90 and a picture
  // margin of 30, half of it on either side.
  const float g = temp_size.y * 0.15f, d = shadow_size * (W + H) * 0.0005f, e = temp_size.y * 0.05f;
  const float P = temp_size.x / static_cast<float>(columns);
  float h = 0;
  // The vector holds the oldest entry first, so walking it backwards puts the newest on top.
  for (auto it = element.rbegin(); it != element.rend(); ++it) {
    const ClassWhatsNewElement& entry = **it;
    float y = h + g / 2;
    for (const auto& line : entry.text) {
      // offset counts line steps: 1 goes to the next line and 2 leaves an empty one above the
      // text. It is added before the style test, so the height stays the same when no text can be
      // drawn.
      y += g * static_cast<float>(line->offset);
      if (!gui_style_text) continue;
      // A type of zero or more picks a translated line from text; a negative type, or a missing
      // language or table, shows the line's own string.
      const std::string& str = line->type < 0 || !language || !text ? line->text : language->GetText(*text, line->type);
      Caption(*gui_style_text, str, Rect(0, y - g, temp_size.x, temp_slot_size.y), d, shadow, Color::white());
    }
    const int pictures = static_cast<int>(entry.armor.size());
    // Division rounding up: 4 pictures in 3 columns give (4 + 2) / 3 = 2 rows, and no pictures
    // give 0.
    const int rows = (pictures + columns - 1) / columns;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const int i = r * columns + c;
        const float px = P * static_cast<float>(c), py = y + P * static_cast<float>(r);
        // Drawn before the test for a picture, so a partly filled last row is completed with empty
        // boxes.
        GUI::Box(Rect(px, py, P, P), "");
        // A set picture takes presses even while its texture cannot be loaded.
        if (i >= pictures || entry.armor[static_cast<size_t>(i)].empty()) continue;
        const auto picture = eng::Resources::Load<eng::Texture>(entry.armor[static_cast<size_t>(i)].path);
        const Rect inner(px + e / 2, py + e / 2, P - e, P - e);
        GUI::color = Color(1, 1, 1, 0);
        Functions::GUIEnabled(update_scroll->can_press);
        // The transparent button lies under the picture and has the same inner rectangle, so the
        // margin of the box takes no press.
        const bool clicked = GUI::Button(inner, "");
        Functions::GUIEnabled(true);
        GUI::color = Color::white();
        if (picture) {
          if (shadow_image) {
            GUI::color = Color::black();
            // The picture's shadow falls to the lower left, while that of the text falls to the
            // lower right.
            GUI::DrawTexture(Rect(inner.x - d, inner.y + d, inner.width, inner.height), picture);
            GUI::color = Color::white();
          }
          GUI::DrawTexture(inner, picture);
        }
        // Only web addresses open; the opener refuses any other scheme.
        if (clicked && static_cast<size_t>(i) < entry.link.size() && !entry.link[static_cast<size_t>(i)].empty())
          eng::Device::OpenUrl(entry.link[static_cast<size_t>(i)]);
      }
    }
    // The next entry starts below the last picture row, or directly below the text when there are
    // no pictures.
    h = y + P * static_cast<float>(rows);
  }
  temp_pos = h;
  GUI::EndScrollView();
  // The size is set after the lines are drawn, so a changed font_size takes effect in the next
  // pass.
  if (gui_style_text) gui_style_text->fontSize = gp::StepFontSize(font_size);
}

void gui_list_watsnew::Reflect(eng::TypeBuilder<gui_list_watsnew>& t) {
  using T = gui_list_watsnew;
  t.Field("text", &T::text)
      .Field("element", &T::element)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("shadow_image", &T::shadow_image)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("language", &T::language)
      .Field("temp_position", &T::temp_position)
      .Field("temp_slot_size", &T::temp_slot_size)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("temp_size", &T::temp_size)
      .Field("temp_slot_scale", &T::temp_slot_scale)
      .Field("temp_pos", &T::temp_pos)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll);
}
ENG_DEFINE_COMPONENT(gui_list_watsnew)

// ---- reflection of the two grids ----

namespace {
template <class T>
void ReflectCards(eng::TypeBuilder<T>& t) {
  // Uses only members that both grids have under the same name. A field added to the shared set
  // needs a line here to be registered for both.
  t.Field("language", &T::language)
      .Field("slot_size", &T::slot_size)
      .Field("fon_size", &T::fon_size)
      .Field("numb_pos", &T::numb_pos)
      .Field("text_pos1", &T::text_pos1)
      .Field("text_pos2", &T::text_pos2)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scroll_height", &T::scroll_height)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("icon_step", &T::icon_step)
      .Field("depth", &T::depth)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("text_max_size", &T::text_max_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("pixel_slot_size", &T::pixel_slot_size)
      .Field("shadow", &T::shadow)
      .Field("box", &T::box)
      .Field("box_element", &T::box_element)
      .Field("height_scale", &T::height_scale)
      .Field("draw_number", &T::draw_number)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_new", &T::texture_new)
      .Field("texture_new2", &T::texture_new2)
      .Field("texture_horses", &T::texture_horses)
      .Field("texture_catapults", &T::texture_catapults)
      .Field("texture_team", &T::texture_team)
      .Field("texture_voted", &T::texture_voted)
      .Field("sound", &T::sound)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("color", &T::color)
      .Field("color1", &T::color1)
      .Field("select", &T::select)
      .Field("can_select", &T::can_select)
      .Field("selected", &T::selected)
      .Field("select_num", &T::select_num)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("Select", &T::Select);
}
}  // namespace

void gui_maps::Reflect(eng::TypeBuilder<gui_maps>& t) {
  // The shared fields come first, then what only this grid has.
  ReflectCards(t);
  t.Field("texture_HD", &gui_maps::texture_HD).Field("map", &gui_maps::map).Method("DelleteHideMaps", &gui_maps::DelleteHideMaps);
}
ENG_DEFINE_COMPONENT(gui_maps)

void gui_mods::Reflect(eng::TypeBuilder<gui_mods>& t) {
  ReflectCards(t);
  t.Field("element", &gui_mods::element).Method("DelleteHideelements", &gui_mods::DelleteHideelements);
}
ENG_DEFINE_COMPONENT(gui_mods)
