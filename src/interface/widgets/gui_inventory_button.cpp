// The equipment slot: placement and touch after the frame's updates, drawing in the GUI pass.
#include "interface/widgets/gui_inventory_button.h"

#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// Works out the slot's rectangles first and then tests the touch against them, so the hit area
// belongs to this frame. OnGUI only reads the results.
void gui_inventory_button::LateUpdate() {
  // The flag lives from one LateUpdate to the next, so a holder can read it in this frame's GUI
  // pass or in the following frame's Update.
  down_pressed = false;
  const float sw = static_cast<float>(gp::W()), sh = static_cast<float>(gp::H());
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this));
  const Vector2 ls = gp::LocalScale(*this);
  // With a scale of 0.1 by 0.1 on a 1000 by 500 screen, none gives 100 by 50, horizontal 100 by
  // 100 and vertical 50 by 50. Measuring both sides by one screen side keeps a square slot square
  // on any screen shape; hor_ver does the same with the common scale.
  switch (orintation_size) {
    case EnumOrintationSize::none:
      size = Vector2(ls.x * sw, ls.y * sh);
      break;
    case EnumOrintationSize::horizontal:
      size = Vector2(ls.x * sw, ls.y * sw);
      break;
    case EnumOrintationSize::vertical:
      size = Vector2(ls.x * sh, ls.y * sh);
      break;
    case EnumOrintationSize::hor_ver:
      size = ls * scale;
      break;
  }
  // The anchor offset depends on the size, so it can only be taken after the switch.
  center_pos = gp::Anchor(orintation, size);
  rect = gp::RectAt(position + center_pos, size);
  // The picture area shares the slot's centre. A slot 100 wide with an offset_scale of 0.8 gets a
  // picture 80 wide, set in by 10 on both sides.
  const Vector2 picture = size * offset_scale;
  rect2 = Rect(rect.x + (size.x - picture.x) / 2, rect.y + (size.y - picture.y) / 2, picture.x, picture.y);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  // Leaves after the placement, so a slot stays correctly laid out while input is switched off;
  // only the touch is ignored, and down_pressed is already false.
  if (!sc_info_simple::gui_enable) return;
  // Only the first touch inside decides, even when it is an old one still held.
  const eng::Touch* touch = gp::FirstTouchIn(rect);
  if (!touch || touch->phase != eng::TouchPhase::Began) return;
  // Flag and toggle change together, once per touch, because only the Began phase gets this far.
  down_pressed = true;
  pressed = !pressed;
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
}

void gui_inventory_button::OnGUI() {
  if (eng::GuiSkin* s = gui_skin.get()) GUI::skin = s;
  const eng::AssetRef<eng::Texture> empty = gui_assets::Or(texture_empty, res_texture_empty);
  const eng::AssetRef<eng::Texture> back = gui_assets::Or(texture_backround, res_texture_backround);
  const eng::AssetRef<eng::Texture> frame = gui_assets::Or(texture_select, res_texture_select);
  // There is no direct texture field for the blocked mark, so an empty reference is passed and the
  // mark can come only from the resource.
  const eng::AssetRef<eng::Texture> blocked_mark = gui_assets::Or(eng::AssetRef<eng::Texture>(), res_texture_blocked);
  GUI::color = eng::Color(1, 1, 1, alpha);
  // The plain box is a substitute for a background picture and is never drawn together with one.
  if (back)
    GUI::DrawTexture(rect, back);
  else if (draw_box)
    GUI::Box(rect, "");
  if (texture) {
    GUI::DrawTexture(rect2, texture);
  } else if (empty) {
    // The colour's own alpha is ignored in favour of alpha_emty, so the empty-slot picture can be
    // fainter than a worn item.
    GUI::color = eng::Color(normalColor.r, normalColor.g, normalColor.b, alpha_emty);
    GUI::DrawTexture(rect2, empty);
    GUI::color = eng::Color::white();
  }
  // The bars need both bar textures as well as the object records, because the item's index
  // selects the record that says which bars apply.
  if (script_info && texture_bar && texture_bar_back && item) {
    const ClassObject& object = records::Need(script_info->objects.at(static_cast<size_t>(item->index)), "object");
    const float b = rect2.height * bar_scale, bottom = rect2.y + rect2.height;
    // Draws a half-transparent black track over the full width and the fill on top of it. A value
    // of 75 on an 80 wide picture fills 60. The value is not clamped, so it is expected to lie
    // between 0 and 100.
    auto bar = [&](float top, const eng::Color& fill, float value) {
      GUI::color = eng::Color(0, 0, 0, 0.5f);
      GUI::DrawTexture(Rect(rect2.x, top, rect2.width, b), texture_bar_back);
      GUI::color = fill;
      GUI::DrawTexture(Rect(rect2.x, top, rect2.width * value / 100, b), texture_bar);
      GUI::color = eng::Color::white();
    };
    if (object.condition_type != EnumObjectConditionType::None)
      bar(bottom - b, eng::Color(0, 1, 0, 0.3f), item->condition);
    // Health has a fixed place one bar height above condition, also when no condition bar is
    // drawn. For a picture 80 high at y 0 and a bar_scale of 0.1, condition starts at 72 and
    // health at 64.
    if (object.health_type != EnumObjectHealthType::None) bar(bottom - 2 * b, eng::Color(1, 0, 0, 0.3f), item->health);
  }
  // The blocked mark takes precedence over the selection frame. A blocked slot for which no mark
  // is found still shows the frame when pressed.
  if (blocked && blocked_mark)
    GUI::DrawTexture(rect2, blocked_mark);
  else if (frame && pressed)
    GUI::DrawTexture(rect2, frame);
  GUI::color = eng::Color::white();
  if (!gui_style_text) return;
  // The added 1 keeps the default font_size of 0 from giving a size of zero. A font_size of 4 at
  // scale 500 gives 25; fractions are cut off.
  gui_style_text->fontSize = static_cast<int>((font_size + 1) * scale / 100);
  if (Shadow) {
    GUI::color = eng::Color::black();
    // The label rectangle is shifted by font_pos but keeps the full slot size. The shadow goes
    // first so that the text lies over it.
    GUI::Label(Rect(rect.x + font_pos.x + shadow_size, rect.y + font_pos.y + shadow_size, rect.width, rect.height), text,
               *gui_style_text);
    GUI::color = eng::Color::white();
  }
  GUI::Label(Rect(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height), text, *gui_style_text);
}

void gui_inventory_button::Reflect(eng::TypeBuilder<gui_inventory_button>& t) {
  using T = gui_inventory_button;
  // Placement results such as rect and scale are registered next to the settings, but LateUpdate
  // recomputes them every frame, so a value written to them from outside does not last.
  t.Field("script_info", &T::script_info)
      .Field("Shadow", &T::Shadow)
      .Field("draw_box", &T::draw_box)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("offset_scale", &T::offset_scale)
      .Field("alpha", &T::alpha)
      .Field("alpha_emty", &T::alpha_emty)
      .Field("bar_scale", &T::bar_scale)
      .Field("font_position", &T::font_position)
      .Field("orintation", &T::orintation)
      .Field("orintation_size", &T::orintation_size)
      .Field("texture", &T::texture)
      .Field("texture_empty", &T::texture_empty)
      .Field("texture_backround", &T::texture_backround)
      .Field("texture_select", &T::texture_select)
      .Field("texture_bar", &T::texture_bar)
      .Field("texture_bar_back", &T::texture_bar_back)
      .Field("res_texture_empty", &T::res_texture_empty)
      .Field("res_texture_backround", &T::res_texture_backround)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_texture_blocked", &T::res_texture_blocked)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_skin", &T::gui_skin)
      .Field("normalColor", &T::normalColor)
      .Field("item", &T::item)
      .Field("text", &T::text)
      .Field("pressed", &T::pressed)
      .Field("blocked", &T::blocked)
      .Field("down_pressed", &T::down_pressed)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("rect2", &T::rect2);
}
ENG_DEFINE_COMPONENT(gui_inventory_button)
