/*
 * Draws a map unit's inventory as a scrolling grid of square tiles in the GUI pass and reports a
 * clicked item. Start takes the unit from the owning interface. Each OnGUI pass then places the
 * view, reads the unit's inventory afresh, and gets each tile's picture by looking the item's
 * index up in the database's object list. A click is stored in select_num, which decides where the
 * pick mark is drawn, and passed on to the owning interface.
 */
#include "interface/lists/sc_inventory.h"

#include <cmath>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/sc_gui.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

void sc_inventory::Start() {
  // The interface's unit replaces one set on this component. It is read once here, so a later
  // change of script_gui->unit does not reach the grid through this method.
  if (script_gui && script_gui->unit) unit = script_gui->unit;
}

void sc_inventory::OnGUI() {
  const float W = static_cast<float>(gp::W());
  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.scroll_size = scroll_size;
  in.no_pixel_terms = true;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  rect = p.rect;
  if (const eng::AssetRef<eng::Texture> back = gp::TextureOf(texture, res_texture))
    GUI::DrawTexture(gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false), back);
  if (eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0)) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, p.temp_scroll_size);
  }
  // Both sides of a tile come from slot_size.x: with 0.1 and a W of 1000 a tile is 100 by 100, and
  // a scale of 4 by 3 gives a content area of 400 by 300.
  const float t = slot_size.x * W;
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, t * scale.x, t * scale.y));
  // The items, when the unit is a map unit and the database is there.
  const sc_global_unit* army = unit ? unit->GetComponent<sc_global_unit>() : nullptr;
  const int count = army ? static_cast<int>(army->inventory.size()) : 0;
  const eng::AssetRef<eng::Texture> mark = gp::TextureOf(texture_select, res_texture_select);
  // At least one column, and a fraction counts as a whole one: 2.5 gives 3.
  const int columns = scale.x >= 1 ? eng::Mathf::SaturateToInt(std::ceil(scale.x)) : 1;
  // A fractional row count is also rounded up, by the comparison: a scale.y of 2.5 runs rows 0, 1
  // and 2.
  for (int r = 0; static_cast<float>(r) < scale.y; ++r)
    for (int k = 0; k < columns; ++k) {
      // Items fill the grid row by row: with 4 columns, row 2 and column 1 show item 9.
      const int i = r * columns + k;
      const Rect tile(t * static_cast<float>(k), t * static_cast<float>(r), t, t);
      // Empty tiles get a button too, but the next check drops their clicks.
      const bool clicked = GUI::Button(tile, "");
      if (i >= count) continue;
      const auto& item = army->inventory[static_cast<size_t>(i)];
      // An empty slot or an index outside the database only loses its picture; the tile can still
      // be picked.
      if (item && script_info && item->index >= 0 && static_cast<size_t>(item->index) < script_info->objects.size()) {
        const auto& object = script_info->objects[static_cast<size_t>(item->index)];
        if (object && object->image_res)
          if (const eng::AssetRef<eng::Texture> picture = object->image_res->Load()) GUI::DrawTexture(tile, picture);
      }
      if (i == select_num && mark && script_gui && script_gui->inventory_select) GUI::DrawTexture(tile, mark);
      if (clicked) {
        select_num = i;
        if (script_gui) script_gui->SelectInventory(1, i);
      }
    }
  GUI::EndScrollView();
}

void sc_inventory::Reflect(eng::TypeBuilder<sc_inventory>& t) {
  using T = sc_inventory;
  t.Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("texture", &T::texture)
      .Field("res_texture", &T::res_texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("script_gui", &T::script_gui)
      .Field("unit", &T::unit)
      .Field("script_info", &T::script_info)
      .Field("select_num", &T::select_num);
}

ENG_DEFINE_COMPONENT(sc_inventory)
