// The axis-placed button and label, and the label's wiggle.
#include "interface/widgets/gui_new_button.h"

#include "data/functions.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

Rect Moved(const Rect& r, const Vector2& by) { return Rect(r.x + by.x, r.y + by.y, r.width, r.height); }

}  // namespace

// ---- the shared layout ----

void gui_new_layout::Layout(const eng::Component& self, bool own_params_always) {
  // The window's global_position is subtracted during placement, so a widget in a scrolled window
  // moves with its content. Without a window the shift is zero.
  gui_scroll_window* sw = scroll_window.get();
  global_position = sw ? sw->global_position : Vector2(0, 0);
  sc_gui_setting_font* fs = font_setting.get();
  // The font setting's parameters replace the widget's own for drawing. The pointer is shared, not
  // copied, so later changes to the setting show up here too.
  temp_text_params = fs && fs->text_params ? fs->text_params : text_params;
  gp::AxisInputs in;
  in.axis = axis;
  in.axis_position = axis_position;
  in.orintation = orintation;
  in.local_position = gp::LocalPosition(self);
  // Adds the local position of the direct parent only; its scale and any higher ancestors play no
  // part.
  if (parent) {
    if (eng::Transform* up = self.transform()->parent()) {
      const eng::Vector3& pp = up->localPosition();
      in.local_position += Vector2(pp.x, pp.y);
    }
  }
  in.local_scale = gp::LocalScale(self);
  in.global_position = global_position;
  in.offset_position = offset_position;
  in.offset_x_position = offset_x_position;
  in.offset_y_position = offset_y_position;
  in.offset_xy_position = offset_xy_position;
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  const gp::AxisPlacement p = gp::PlaceByAxis(in);
  temp_scale = p.scale;
  temp_scale_position = p.scale_position;
  temp_scale_simple = p.base;
  temp_local_position = p.local_position;
  temp_offset_position = p.offset;
  temp_position = p.position;
  temp_size = p.size;
  temp_center_pos = p.center_pos;
  rect = p.rect;
  // The conditional yields a temporary in both cases, kept alive by the reference: a copy of the
  // parameters, or defaults when the pointer is null.
  const ClassTextParams& params = temp_text_params ? *temp_text_params : ClassTextParams();
  // Text size is in hundredths of the base length: size 5 on a base of 900 gives 45. The text
  // shadow below is scaled by this result, so it must come first.
  temp_text_size = p.base * params.size * 0.01f;
  rect_shadow = Moved(rect, shadow_image_offset * (p.base * 0.01f));
  // text_position is a fraction of the widget's size: 0.5 on a width of 200 moves the text 100 to
  // the right. The rectangle keeps its full width and is not clipped to the widget.
  rect_text = Moved(rect, Vector2(temp_size.x * text_position.x, temp_size.y * text_position.y));
  rect_text_shadow = Moved(rect_text, params.shadow_offset * (temp_text_size * 0.01f));
  // This works on the widget's own text_params even when the font setting supplies those used for
  // drawing. The button asks for it only if they are marked for use, the label whenever they
  // exist.
  if (text_params && (own_params_always || text_params->use)) Functions::SetTextParams(text_params, temp_size, p.base);
  // The speed is per second, since it is multiplied by the frame time. The angle accumulates
  // without being wrapped.
  if (rotate_speed != 0) rotate += eng::Time::deltaTime() * rotate_speed;
}

// Works on a copy, so widgets that share the base style don't overwrite each other's size and
// wrapping. It reads temp_text_size and temp_size, so Layout must have run.
eng::GUIStyle gui_new_layout::TextStyle(const eng::GUIStyle& base) const {
  eng::GUIStyle style = base;
  style.fontSize = eng::Mathf::SaturateToInt(temp_text_size);
  // Just the font, its style and the normal state come from the setting; the rest, including
  // wordWrap, stays as in the base.
  if (const sc_gui_setting_font* fs = font_setting.get(); fs && fs->gui_style) {
    style.font = fs->gui_style->font;
    style.fontStyle = fs->gui_style->fontStyle;
    style.normal = fs->gui_style->normal;
  }
  if (style.wordWrap) {
    style.fixedWidth = temp_size.x * text_max_size.x;
    style.fixedHeight = temp_size.y * text_max_size.y;
  }
  return style;
}

template <class T>
void gui_new_layout::ReflectLayout(eng::TypeBuilder<T>& t) {
  using L = gui_new_layout;
  // The pointers are to members of the base class but are registered with the derived type's
  // builder, which is why this is a template on T. A new layout field added here reaches both
  // widgets.
  t.Field("texture", &L::texture)
      .Field("res_texture", &L::res_texture)
      .Field("orintation", &L::orintation)
      .Field("axis", &L::axis)
      .Field("axis_position", &L::axis_position)
      .Field("text", &L::text)
      .Field("parent", &L::parent)
      .Field("shadow_text", &L::shadow_text)
      .Field("shadow_image", &L::shadow_image)
      .Field("shadow_box", &L::shadow_box)
      .Field("depth", &L::depth)
      .Field("rotate", &L::rotate)
      .Field("rotate_speed", &L::rotate_speed)
      .Field("text_position", &L::text_position)
      .Field("offset_position", &L::offset_position)
      .Field("offset_x_position", &L::offset_x_position)
      .Field("offset_y_position", &L::offset_y_position)
      .Field("offset_xy_position", &L::offset_xy_position)
      .Field("pixel_position", &L::pixel_position)
      .Field("pixel_size", &L::pixel_size)
      .Field("shadow_image_offset", &L::shadow_image_offset)
      .Field("text_max_size", &L::text_max_size)
      .Field("temp_text_size", &L::temp_text_size)
      .Field("temp_scale_simple", &L::temp_scale_simple)
      .Field("global_position", &L::global_position)
      .Field("temp_position", &L::temp_position)
      .Field("temp_local_position", &L::temp_local_position)
      .Field("temp_size", &L::temp_size)
      .Field("temp_center_pos", &L::temp_center_pos)
      .Field("temp_scale", &L::temp_scale)
      .Field("temp_scale_position", &L::temp_scale_position)
      .Field("temp_offset_position", &L::temp_offset_position)
      .Field("rect", &L::rect)
      .Field("rect_shadow", &L::rect_shadow)
      .Field("rect_text", &L::rect_text)
      .Field("rect_text_shadow", &L::rect_text_shadow)
      .Field("temp_text_params", &L::temp_text_params)
      .Field("text_params", &L::text_params)
      .Field("gui_style", &L::gui_style)
      .Field("res_skin", &L::res_skin)
      .Field("skin", &L::skin)
      .Field("scroll_window", &L::scroll_window)
      .Field("font_setting", &L::font_setting)
      .Field("color_normal", &L::color_normal)
      .Field("color_shadow", &L::color_shadow);
}

namespace {

// Depth, skin, the turn, box and image with their shadows; the caller draws the text and
// then ends the turn.
struct Face {
  // Not owned; the widget's asset or its resource handle holds the skin. It is null when neither
  // gives one.
  eng::GuiSkin* skin = nullptr;
  eng::AssetRef<eng::Texture> image;
  // The GUI matrix from before the turn. The caller must put it back after the text, or whatever
  // is drawn next would be turned too.
  eng::Matrix4x4 before;
};

// Draws from back to front: box shadow, box, image shadow, image. It uses the rectangles of the
// last Layout and leaves the turn in force, so that the caller's text turns with the face.
Face DrawFace(gui_new_layout& w, const Color& tint, bool skin_button) {
  Face f;
  GUI::depth = w.depth;
  f.skin = gp::SkinOf(w.skin, w.res_skin);
  if (f.skin) GUI::skin = f.skin;
  f.image = gp::TextureOf(w.texture, w.res_texture);
  // Saved even when there is no turn, so callers can restore it without a condition.
  f.before = GUI::matrix;
  if (w.rotate != 0) GUI::RotateAroundPivot(w.rotate, w.rect.center());
  auto box = [&](const Rect& r) {
    // Without a skin neither the box nor its shadow is drawn, while the image still is.
    if (!f.skin) return;
    if (skin_button)
      GUI::Button(r, "");  // its own click is not used
    else
      GUI::Box(r, "");
  };
  if (w.shadow_box) {
    GUI::color = w.color_shadow;
    box(w.rect_shadow);
  }
  GUI::color = tint;
  box(w.rect);
  if (f.image) {
    if (w.shadow_image) {
      GUI::color = w.color_shadow;
      GUI::DrawTexture(w.rect_shadow, f.image);
    }
    GUI::color = tint;
    GUI::DrawTexture(w.rect, f.image);
  }
  // Resets the tint so that it doesn't carry over into the text.
  GUI::color = Color::white();
  return f;
}

}  // namespace

// ---- gui_new_button ----

void gui_new_button::Update() {
  // Layout comes first because Flags tests touches against the rect it computes.
  Layout(*this, false);
  Flags();
}

// Turns touches into a held state (pressed) and a click (down_pressed). Both are cleared on entry,
// so down_pressed lasts until the next call; touched carries over between frames to link the start
// of a touch with its end.
void gui_new_button::Flags() {
  pressed = false;
  down_pressed = false;
  if (!sc_info_simple::gui_enable) return;
  const eng::Touch* touch = gp::FirstTouchIn(rect);
  if (!touch) return;
  pressed = true;
  if (touch->phase == eng::TouchPhase::Began) {
    touched = true;
    return;
  }
  gui_scroll_window* sw = scroll_window.get();
  // Inside a scrolling list can_press must also hold. When it doesn't, touched is dropped, so
  // lifting the finger is no click until a new touch begins on the button.
  const bool allowed = !sw || !sw->update_scroll || sw->update_scroll->can_press;
  if (!allowed) {
    touched = false;
    return;
  }
  if (touch->phase == eng::TouchPhase::Ended && touched) {
    // Handlers run before down_pressed is set, so a handler that reads this button still finds it
    // false and touched true.
    event_down_pressed.Invoke();
    down_pressed = true;
    touched = false;
    if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
  }
}

void gui_new_button::OnGUI() {
  const Face f = DrawFace(*this, pressed || selected ? color_pressed : color_normal, button_skin);
  // The choice depends on the widget's own parameters, yet the text is drawn with
  // temp_text_params, which may be those of the font setting.
  const bool own_params = text_params && text_params->use;
  if (own_params) {
    Functions::DrawText(text, rect_text, temp_text_params, Color::white());
  } else if (gui_style) {
    const eng::GUIStyle style = TextStyle(*gui_style);
    if (shadow_text && temp_text_params) {
      GUI::color = temp_text_params->color_shadow;
      GUI::Label(rect_text_shadow, text, style);
    }
    GUI::color = Color::white();
    GUI::Label(rect_text, text, style);
  }
  // Ends the turn started in DrawFace; every path through the text drawing reaches this line.
  GUI::matrix = f.before;
}

void gui_new_button::Reflect(eng::TypeBuilder<gui_new_button>& t) {
  ReflectLayout(t);
  using T = gui_new_button;
  t.Field("button_skin", &T::button_skin)
      .Field("selected", &T::selected)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("touched", &T::touched)
      .Field("color_pressed", &T::color_pressed)
      .Field("event_down_pressed", &T::event_down_pressed);
}
ENG_DEFINE_COMPONENT(gui_new_button)

// ---- gui_new_label ----

void gui_new_label::Update() { Layout(*this, true); }

void gui_new_label::OnGUI() {
  const Face f = DrawFace(*this, color_normal, false);
  // The style path takes its shadow from the text parameters, not from the shadow_text flag, and
  // ignores text_shadow. That string is used only in the last branch, where it goes to DrawText as
  // a separate argument.
  if (use_gui_style) {
    if (gui_style) {
      const eng::GUIStyle style = TextStyle(*gui_style);
      if (temp_text_params && temp_text_params->shadow != EnumTextShadow::none) {
        GUI::color = temp_text_params->color_shadow;
        GUI::Label(rect_text_shadow, text, style);  // one copy whatever the kind
      }
      GUI::color = Color::white();
      GUI::Label(rect_text, text, style);
    }
  } else if (text_shadow.empty()) {
    Functions::DrawText(text, rect_text, temp_text_params, Color::white());
  } else {
    Functions::DrawText(text, text_shadow, rect_text, temp_text_params, Color::white());
  }
  GUI::matrix = f.before;
}

void gui_new_label::Reflect(eng::TypeBuilder<gui_new_label>& t) {
  ReflectLayout(t);
  using T = gui_new_label;
  t.Field("text_shadow", &T::text_shadow).Field("use_gui_style", &T::use_gui_style);
}
ENG_DEFINE_COMPONENT(gui_new_label)

// ---- gui_new_label_animation ----

void gui_new_label_animation::Start() { target_alpha = alpha.x; }

void gui_new_label_animation::Update() {
  // A linked button overwrites the condition each frame; without one the value set on this
  // component stays in force.
  if (gui_button_animation2* t = target.get()) condition = t->condition;
  gui_new_label* l = label.get();
  if (!l) return;
  // The values are matched by position and many share a type, so a swapped pair could compile
  // unnoticed. Step is given the label's rotate and color_normal.a, the fields its OnGUI draws
  // with. Layout also adds to rotate when the label has its own rotate_speed.
  SwingPulse{condition,    rotate_angle, alpha,   rotate_count, rotate_speed,
             rotate_timer, alpha_speed,  r_timer, r_count,      target_alpha}
      .Step(l->rotate, l->color_normal.a, eng::Time::deltaTime());
}

void gui_new_label_animation::Reflect(eng::TypeBuilder<gui_new_label_animation>& t) {
  using T = gui_new_label_animation;
  t.Field("target", &T::target)
      .Field("label", &T::label)
      .Field("condition", &T::condition)
      .Field("rotate_angle", &T::rotate_angle)
      .Field("alpha", &T::alpha)
      .Field("rotate_count", &T::rotate_count)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("rotate_timer", &T::rotate_timer)
      .Field("alpha_speed", &T::alpha_speed)
      .Field("r_timer", &T::r_timer)
      .Field("r_count", &T::r_count)
      .Field("target_alpha", &T::target_alpha);
}
ENG_DEFINE_COMPONENT(gui_new_label_animation)
