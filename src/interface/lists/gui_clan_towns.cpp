// The clan towns list: drag scrolling in the update, the blocks and the town pick in the
// GUI pass.
#include "interface/lists/gui_clan_towns.h"

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/functions.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

// Draws a scrolling list of clans with their towns and keeps the picked pair in select_num and
// select_num2. OnGUI works out rect and temp_scroll_size from the transform, and UpdateScroll uses
// those stored values between passes to move scrollPosition, which the next pass draws with. The
// row arithmetic of ContentHeight and OnGUI has to agree. Reset empties the list and puts pick and
// scroll back to the start but leaves the title text, so a holder resets before it refills.
void gui_clan_towns::Reset() {
  clan.clear();
  select_num = 0;
  select_num2 = 0;
  scrollPosition = Vector2();
}

void gui_clan_towns::UpdateScroll() {
  // rect includes the scroll bar thickness added in OnGUI, so that amount is passed along to be
  // taken off. Both values date from the last GUI pass.
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

void gui_clan_towns::Update() { UpdateScroll(); }

float gui_clan_towns::ContentHeight(float row_height) const {
  float rows = 1;
  // Two clans with 3 and 1 towns give 1 + 5 + 3 = 9 rows, or 180 at a row height of 20. Entries of
  // clan must not be null.
  for (const auto& c : clan) rows += static_cast<float>(c->building.size() + 2);
  return row_height * rows;
}

void gui_clan_towns::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  const eng::AssetRef<eng::Texture> back = gp::TextureOf(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gp::TextureOf(texture_select, res_texture_select);
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  // Must be set before rect, which grows by it. With W = 1000, a scale of 0.3, no pixel term and a
  // scroll size of 0.02, the width is 300 + 20 = 320.
  temp_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  rect = Rect(lp.x * W + pixel_position.x, lp.y * H + pixel_position.y, ls.x * W + pixel_size.x + temp_scroll_size.x,
              ls.y * H + pixel_size.y + temp_scroll_size.y);
  if (back)
    GUI::DrawTexture(gp::BackgroundFrame(Vector2(rect.x, rect.y), Vector2(rect.width, rect.height), back_round_size,
                                         false),
                     back);
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  const float w = slot_size.x * W, h = slot_size.y * H, s = gp::ShadowOffset(shadow_size);
  // A content width of 1 stays narrower than the view, leaving height as the dimension that
  // scrolls.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, 1, ContentHeight(h)));
  GUI::Box(Rect(0, 0, w, h), "");
  if (!gui_style_text) {
    // The view is already open, so the early exit has to close it as well.
    GUI::EndScrollView();
    return;
  }
  // The shadow goes first so that the white text lies over it. Each call leaves GUI::color white.
  auto caption = [&](const std::string& str, float y) {
    if (shadow) {
      GUI::color = Color::black();
      GUI::Label(Rect(s, y + s, w, h), str, *gui_style_text);
    }
    GUI::color = Color::white();
    GUI::Label(Rect(0, y, w, h), str, *gui_style_text);
  };
  const int clans = static_cast<int>(clan.size());
  float y0 = h;
  for (int j = 0; j < clans; ++j) {
    const ClassClan& c = *clan[static_cast<size_t>(j)];
    const int towns = static_cast<int>(c.building.size());
    GUI::color = j == select_num ? Color::white() : Color::grey();
    // The box spans heading, towns and the empty row, and is drawn before them so that it lies
    // behind.
    GUI::Box(Rect(0, y0, w, h * static_cast<float>(towns + 2)), "");
    GUI::color = Color::white();
    gui_style_text->fontSize = gp::StepFontSize(font_size);
    // The style is changed in place, so the clan colour holds for all captions of this block until
    // the next clan or the reset after the loop.
    gui_style_text->normal.textColor = Color(c.color.r, c.color.g, c.color.b, 1);
    for (int k = 0; k < towns; ++k) {
      // With h = 20 the first block starts at 20, its heading fills that row, and town 1 lands at
      // 20 + 20 + 20 = 60.
      const float y = y0 + h + h * static_cast<float>(k);
      // A town the map does not have (no map yet, a damaged list) is left out, not drawn.
      const int index = c.building[static_cast<size_t>(k)];
      // A skipped town keeps its row as a gap, since y comes from k. That keeps k equal to the
      // index in the building list, which is what select_num2 stores.
      if (!script_game || index < 0 || static_cast<size_t>(index) >= script_game->unit.size()) continue;
      const auto& unit = script_game->unit[static_cast<size_t>(index)];
      if (!unit || !unit->global_unit) continue;
      const ClassGlobalMapUnit& town = *unit->global_unit;
      const std::string row = town.name_text + " (" + std::to_string(town.unit_count) + ")";
      // Taken before the button is handled, so a new pick gets its tint and mark from the next
      // pass on.
      const bool picked = j == select_num && k == select_num2;
      if (picked) GUI::color = Color(select_color);
      // can_press gates the town buttons alone; drawing is enabled again right after so that later
      // controls are not affected.
      Functions::GUIEnabled(update_scroll->can_press);
      const bool clicked = GUI::Button(Rect(w / 10, y, 0.8f * w, 0.9f * h), "");
      Functions::GUIEnabled(true);
      GUI::color = Color::white();
      if (clicked) {
        if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
        // Both halves of the pick change together, since a town index means nothing without its
        // clan.
        select_num = j;
        select_num2 = k;
      }
      caption(row, y);
      if (picked && mark) GUI::DrawTexture(Rect(w / 10, y, 0.8f * w, 0.9f * h), mark);
    }
    gp::ClampSelection(select_num, clans);
    // The count covers all listed towns, including those skipped above.
    caption(c.name_text + " (" + std::to_string(towns) + ")", y0);
    // Same step as in ContentHeight: a clan with 3 towns moves the next block down by 5 rows.
    y0 += h * static_cast<float>(towns + 2);
  }
  // A refill with fewer towns must not leave the pick past the chosen clan's last town, or
  // the holder's confirm would index beyond it.
  if (select_num >= 0 && select_num < clans) {
    const int towns = static_cast<int>(clan[static_cast<size_t>(select_num)]->building.size());
    // A clan without towns has no valid index to clamp to, so select_num2 keeps its value and
    // cannot be used as an index there.
    if (towns > 0) gp::ClampSelection(select_num2, towns);
  }
  // Undoes the last clan's colour for the title and for whatever else draws with this style.
  gui_style_text->normal.textColor = Color::white();
  caption(text, 0);
  GUI::EndScrollView();
}

void gui_clan_towns::Reflect(eng::TypeBuilder<gui_clan_towns>& t) {
  using T = gui_clan_towns;
  // The strings are the registered names and do not follow a renamed member by themselves.
  t.Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("select_color", &T::select_color)
      .Field("script_game", &T::script_game)
      .Field("clan", &T::clan)
      .Field("select_num", &T::select_num)
      .Field("select_num2", &T::select_num2)
      .Field("text", &T::text)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_clan_towns)
