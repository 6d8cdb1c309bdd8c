// The squad slot row: the background, the skin's bars, one button per slot with its icon,
// badge and selection frame, and the add tile after the last defined slot.
#include "battle/characters/ai/sc_squad_list.h"

#include "battle/characters/ai/sc_squad_soldiers.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;

// The bounds test comes first because select_num starts at 0 even while objects is empty. The
// result may also be null when the slot entry itself is null. The list keeps ownership, so the
// pointer is good only while the slot stays in objects.
ClassSLObject* sc_squad_list::Selected() const {
  if (select_num < 0 || select_num >= static_cast<int>(objects.size())) return nullptr;
  return objects[static_cast<size_t>(select_num)].get();
}

// A script_info that is already set is kept. If no object named "Info" is found, it stays null.
void sc_squad_list::Awake() {
  if (!script_info)
    if (eng::Object* o = eng::Object::Find("Info")) script_info = o->GetComponent<sc_info>();
}

void sc_squad_list::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const eng::Vector2 at = gp::LocalPosition(*this), size = gp::LocalScale(*this);
  const float x0 = at.x * W, y0 = at.y * H;
  // Both sides scale with W, so equal fractions give a square button at any aspect ratio: 0.24 x
  // 0.24 on a 1000 pixel wide screen is 240 x 240.
  const float sw = slot_size.x * W, sh = slot_size.y * W;
  // On a 1920 x 1080 screen W + H is 3000, so a slot_step of 10 gives an inset of 15 pixels.
  const float a = slot_step * (W + H) * 0.0005f;
  if (texture)
    GUI::DrawTexture(Rect(x0 - back_round_size.x * W, y0 - back_round_size.y * H,
                          2 * back_round_size.x * W + scroll_size.x * W + size.x * W,
                          2 * back_round_size.y * H + scroll_size.y * H + size.y * H),
                     texture);
  if (eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0)) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, {scroll_size.x * W, scroll_size.y * H});
  }
  const int count = static_cast<int>(objects.size());
  for (int i = 0; i < scale; ++i) {
    const float x = x0 + sw * static_cast<float>(i);
    const bool pressed = GUI::Button(Rect(x, y0, sw, sh), "");
    if (i >= count) continue;  // a button with no slot behind it stays inert
    // The check above leaves only i < count, so count is at least 1 here and a valid selection
    // exists.
    gp::ClampSelection(select_num, count);
    const ClassSLObject* slot = objects[static_cast<size_t>(i)].get();
    const Rect icon(x + a, y0, sw - 2 * a, sh - 2 * a);
    // Until LoadAsync hands back a picture the slot simply shows no icon, and the next GUI pass
    // asks again.
    if (slot && slot->res_image)
      if (auto picture = slot->res_image->LoadAsync()) GUI::DrawTexture(icon, picture);
    if (slot && !slot->image_active.empty())
      if (auto badge = eng::Resources::Load<eng::Texture>(slot->image_active.path))
        GUI::DrawTexture(Rect(icon.x, icon.y, icon.width / 3, icon.height / 3), badge);
    // Drawn after the icon and badge so that it lies over them. It tests select_num before the
    // press below is handled, so a newly pressed slot gets its frame on the next pass.
    if (i == select_num && texture_select) GUI::DrawTexture(Rect(x, y0, sw, sh), texture_select);
    if (pressed) {
      if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
      // select is raised even when the pressed slot was already the selected one, so a repeated
      // press is reported too.
      select_num = i;
      select = true;
    }
  }
  // The add tile takes presses like a button but nothing answers them.
  if (texture_plus) {
    const Rect tile(x0 + sw * static_cast<float>(count), y0, sw, sh);
    GUI::Button(tile, "");
    GUI::DrawTexture(tile, texture_plus);
  }
}

void sc_squad_list::Reflect(eng::TypeBuilder<sc_squad_list>& t) {
  using T = sc_squad_list;
  t.Field("index", &T::index)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("scale", &T::scale)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("select", &T::select)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_plus", &T::texture_plus)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("objects", &T::objects)
      .Field("select_num", &T::select_num);
}
ENG_DEFINE_COMPONENT(sc_squad_list)
