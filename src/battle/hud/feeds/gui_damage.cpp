// The HUD's immediate-mode indicators.
#include "battle/hud/feeds/gui_damage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// `alpha` replaces the colour's own alpha instead of multiplying it: {255, 255, 255, 128} with
// alpha 1 comes out opaque.
Color Tint(const eng::Color32& c, float alpha) {
  Color t(c);
  t.a = alpha;
  return t;
}

// The whole part, as the font sizes are given.
int WholePart(float v) { return eng::Mathf::SaturateToInt(v); }

}  // namespace

// The newest entry stands still for half a second. The one before it has its wait cut to 0 and
// begins to rise at the next advancing Update, which clears the spot for the new text. An index
// outside `texture` gives no picture, but the text is still shown.
void gui_damage::AddElement(int _index, const std::string& _text) {
  auto e = std::make_shared<ClassGUIDamageElement>();
  if (_index >= 0 && _index < static_cast<int>(texture.size())) e->image = texture[static_cast<size_t>(_index)];
  e->icon = _index;
  e->text = _text;
  e->alpha = 1;
  e->timer = 0.5f;
  if (!element.empty()) element.back()->timer = 0;
  element.push_back(std::move(e));
  // Update switches the component off once the list is empty, so a new entry has to switch it on
  // again.
  SetEnabled(true);
}
void gui_damage::Update() {
  // The layout is worked out before the early returns, so `rect` follows the screen even while
  // `update` is off and the entries stand still.
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this));
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = center ? size * -0.5f : Vector2();
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  if (element.empty()) {
    SetEnabled(false);  // nothing to show until the next hit
    return;
  }
  if (!update) return;

  const float dt = eng::Time::deltaTime();
  // After a removal the loop goes on with the next index, so the entry that moved into
  // this place waits until the next frame.
  for (size_t i = 0; i < element.size(); ++i) {
    ClassGUIDamageElement* e = element[i].get();
    if (!e) continue;
    if (e->timer <= 0) {
      // Rise and fade run in step, so alpha is 1 - 1.5 * position whatever the speed: at position
      // 0.2 it is 0.7.
      e->position += speed * dt;
      if (e->alpha > 0) e->alpha -= 1.5f * speed * dt;
    } else {
      e->timer -= dt;
    }
    // At 0.5 alpha is still about 1 - 1.5 * 0.5 = 0.25, so a text disappears before it has faded
    // out completely. With speed 1 that is half a second after its wait has ended.
    if (e->position > 0.5f) {
      element.erase(element.begin());
      if (element.empty()) SetEnabled(false);
    }
  }
}

void gui_damage::OnGUI() {
  GUI::depth = depth;
  const float s = gp::ShadowOffset(shadow_size);
  if (gui_style) gui_style->fontSize = gp::ScaleFontSize(font_size, scale);
  for (const auto& e : element) {
    if (!e) continue;
    // Screen y grows downwards, so subtracting `u` lifts picture and text together: position 0.25
    // with a scale of 400 draws both 100 pixels higher.
    const float u = e->position * scale;
    GUI::color = Tint(color, e->alpha);
    if (e->image) GUI::DrawTexture(Rect(rect.x, rect.y - u, rect.width, rect.height), e->image);
    if (gui_style)
      gp::DrawShadowedText(*gui_style, e->text,
                           Rect(rect.x + font_pos.x, rect.y + font_pos.y - u, rect.width, rect.height), s, Shadow,
                           e->alpha);
  }
  // The GUI colour is shared with whatever is drawn next, so the faded tint of the last entry must
  // not stay in it.
  GUI::color = Color::white();
}
void gui_damage::Reflect(eng::TypeBuilder<gui_damage>& t) {
  using T = gui_damage;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("update", &T::update)
      .Field("speed", &T::speed)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("text_max_size", &T::text_max_size)
      .Field("color", &T::color)
      .Field("color_shadow", &T::color_shadow)
      .Field("gui_style", &T::gui_style)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("step_temp", &T::step_temp)
      .Field("rect", &T::rect)
      .Field("texture", &T::texture)
      .Field("element", &T::element);
}
ENG_DEFINE_COMPONENT(gui_damage)

void gui_weapon_new::Reset() {
  weapon.clear();
  select_num = 0;
}
void gui_weapon_new::OnGUI() {
  const int n = static_cast<int>(weapon.size());
  // The divisions by n below rely on this return.
  if (n == 0) return;
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  // From four slots on, the size shrinks as the count grows while the ring widens. With slot_size
  // 0.1 and h = 1000, four slots give 100 / 1.414 / 7.2 = 9.8 pixels and a ring of 9.8 * 4 * 0.2 =
  // 7.9; eight give 100 / 0.765 / 20.8 = 6.3 and a ring of about 10.
  const float z = n < 4 ? slot_size * gp::Scale() / 10.0f
                        : slot_size * h / (2.0f * std::sin(eng::Mathf::Deg2Rad * 180.0f / static_cast<float>(n))) /
                              (0.2f * static_cast<float>(n * n) + static_cast<float>(n));
  Vector2 c;
  // An anchor counts y from the bottom and GUI pixels count it from the top, hence 1 - y: an
  // anchor at 0.25 on a screen 1000 pixels high gives 750.
  if (const auto* rt = gameObject()->GetComponent<eng::RectTransform>())
    c = Vector2(rt->anchorMin.x * w, (1 - rt->anchorMin.y) * h);
  else
    c = gp::OfScreen(gp::LocalPosition(*this));
  c += Vector2(offset_pos.x * w, offset_pos.y * h);

  const float ring = z * static_cast<float>(n) * slot_step;
  if (gui_style_text) gui_style_text->fontSize = WholePart(z / 3.0f / 100.0f * (font_size + 1));
  const float s = gp::ShadowOffset(shadow_size);
  const Vector2 text_offset(z * text_pos.x * 0.1f, z * text_pos.y * 0.1f);
  const bool touches_on = sc_info_simple::gui_enable;

  for (int i = 0; i < n; ++i) {
    // The list may have become shorter since the last choice. n is at least 1 here, so an index
    // past the end falls back to the last slot.
    if (select_num >= n) select_num = n - 1;
    // `diff_angle` divides the full circle: 2 spreads the slots over half of it. Four slots from
    // 180 degrees are then 360 / 2 / 4 = 45 degrees apart, at 180, 135, 90 and 45.
    const float a =
        (start_angle - 360.0f / diff_angle / static_cast<float>(n) * static_cast<float>(i)) * eng::Mathf::Deg2Rad;
    const float side = i == select_num ? 1.3f * z : z;
    // The 1 + sin puts the middle of the ring one ring radius to the right of `c`. At 180 degrees
    // a slot sits at the top of the ring, at 90 degrees at its right end, so the default angles
    // run clockwise.
    const float x = c.x - side / 2 + ring * (1 + std::sin(a));
    const float y = c.y - side / 2 + ring * std::cos(a);

    // Alpha 0 keeps the button itself out of sight; it is there to catch clicks, and the slot's
    // pictures are drawn after it.
    GUI::color = Color(1, 1, 1, 0);
    const bool clicked = GUI::Button(Rect(x, y, z, z), "");
    GUI::color = Color(1, 1, 1, fon_alpha);
    if (texture) GUI::DrawTexture(Rect(x, y, side, side), texture);
    GUI::color = Color::white();
    const ClassWeapon* wp = weapon[static_cast<size_t>(i)].get();
    if (wp && wp->info) {
      // Through the HUD, which has a stand-in for a weapon without a picture (bare hands).
      ResourcesTexture* res = script_input ? script_input->WeaponIcon(wp) : wp->info->image_res.get();
      // Without a resource, or when its Load gives nothing, the slot keeps its background and can
      // still be chosen.
      if (auto icon = res ? res->Load() : eng::AssetRef<eng::Texture>{}) {
        // Half of the size left over goes on each side, which centres the icon: a side of 100 with
        // weapon_size 0.8 gives an icon of 80 and a margin of 10.
        const float is = side * weapon_size;
        GUI::DrawTexture(Rect(x + (side - is) / 2, y + (side - is) / 2, is, is), icon);
      }
    }
    if (gui_style_text) {
      const Rect at(x + text_offset.x, y + text_offset.y, side, side);
      if (shadow) {
        GUI::color = Color(0, 0, 0, 1);
        GUI::Label(Rect(at.x + s, at.y + s, side, side), "", *gui_style_text);
      }
      GUI::color = Color::white();
      GUI::Label(at, "", *gui_style_text);
    }
    // With `select` off the ring is display only: no marker is drawn and neither click nor touch
    // changes the choice, though the slot at `select_num` is still drawn larger.
    if (select) {
      if (i == select_num && texture_select) GUI::DrawTexture(Rect(x, y, side, side), texture_select);
      bool touched = false;
      // A new touch counts like a click. If the ring is drawn again while the same touch is still
      // in its Began phase, the same slot is simply chosen again.
      if (touches_on)
        for (const eng::Touch& t : eng::Input::touches())
          if (t.phase == eng::TouchPhase::Began && Rect(x, y, z, z).Contains(gp::TouchPoint(t))) touched = true;
      if (clicked || touched) {
        // This slot has already been drawn by now, so its larger size and its marker follow with
        // the next drawing.
        select_num = i;
        // Stays set: nothing in this class clears it, Reset included.
        selected = true;
      }
    }
  }
  GUI::color = Color::white();
}
void gui_weapon_new::Reflect(eng::TypeBuilder<gui_weapon_new>& t) {
  using T = gui_weapon_new;
  t.Field("script_input", &T::script_input)
      .Field("index", &T::index)
      .Field("offset_pos", &T::offset_pos)
      .Field("text_pos", &T::text_pos)
      .Field("slot_size", &T::slot_size)
      .Field("weapon_size", &T::weapon_size)
      .Field("slot_step", &T::slot_step)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("start_angle", &T::start_angle)
      .Field("diff_angle", &T::diff_angle)
      .Field("fon_alpha", &T::fon_alpha)
      .Field("shadow", &T::shadow)
      .Field("select", &T::select)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("weapon", &T::weapon)
      .Field("selected", &T::selected)
      .Field("select_num", &T::select_num)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_weapon_new)

void gui_score::Update() {
  temp_position = gp::OfScreen(position);
  // On a 1920 by 1080 screen a size of 0.2 gives 3000 * 0.2 * 0.1 = 60 pixels. That is the height
  // of a score box; its width is twice that.
  temp_size = size * static_cast<float>(gp::W() + gp::H()) * 0.1f;
}

void gui_score::OnGUI() {
  // One drawing per repaint: the sides alternate per drawing, not per GUI event.
  if (GUI::CurrentEvent().type != GUI::EventType::Repaint) return;
  const sc_input* in = script_input.get();
  const sc_game* game = in ? in->script_game.get() : nullptr;
  // The team list is reached through the HUD, so without a HUD or a battle manager nothing is
  // drawn. A missing player only costs the highlight of the own team.
  if (!game) return;
  const sc_player_info* me = game->player_info.get();
  const float t = temp_size;
  temp_pos_left = temp_pos_right = 0;
  if (gui_style_text) gui_style_text->fontSize = WholePart((font_size + 1) * t / 10.0f);
  for (size_t i = 0; i < game->team.size(); ++i) {
    const ClassTeam* team = game->team[i].get();
    // The side flips before the null check, so an empty entry still uses up its turn and the teams
    // after it keep their sides.
    const bool right = rigt_left;
    rigt_left = !rigt_left;
    if (!team) continue;
    float& used = right ? temp_pos_right : temp_pos_left;
    // Each side grows outwards from `temp_position` by the width it has already used. With t = 60
    // the first left box starts at -120; two points follow at -180 and -240, and the next left box
    // starts at -360.
    const float box_x = right ? temp_position.x + used : temp_position.x - used - 2 * t;
    const Rect box(box_x, temp_position.y, 2 * t, t);
    GUI::color = Color::white();
    if (tex_score) GUI::DrawTexture(box, tex_score);
    // The sign is tested before the cast because -1 would turn into a huge unsigned index.
    if (tex_score_team && me && me->team >= 0 && static_cast<size_t>(me->team) == i)
      GUI::DrawTexture(box, tex_score_team);
    if (gui_style_text)
      GUI::Label(Rect(box.x, box.y + t * text_offset, box.width, box.height), std::to_string(team->score),
                 *gui_style_text);
    used += 2 * t;
    // A negative count would make `used` shrink and pull the next box over this one.
    const int points = std::max(0, team->controll_points);
    for (int j = 0; j < points; ++j) {
      const float x = right ? temp_position.x + used + t * static_cast<float>(j)
                            : temp_position.x - used - t - t * static_cast<float>(j);
      if (tex_point_controll) GUI::DrawTexture(Rect(x, temp_position.y, t, t), tex_point_controll);
    }
    // The room is taken even when there is no point texture, so the layout does not depend on it.
    used += t * static_cast<float>(points);
  }
  GUI::color = Color::white();
}
void gui_score::Reflect(eng::TypeBuilder<gui_score>& t) {
  using T = gui_score;
  t.Field("script_input", &T::script_input)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("font_size", &T::font_size)
      .Field("players_offset", &T::players_offset)
      .Field("text_offset", &T::text_offset)
      .Field("tex_score", &T::tex_score)
      .Field("tex_score_team", &T::tex_score_team)
      .Field("tex_point_controll", &T::tex_point_controll)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("temp_position", &T::temp_position)
      .Field("temp_size", &T::temp_size)
      .Field("temp_pos_left", &T::temp_pos_left)
      .Field("temp_pos_right", &T::temp_pos_right)
      .Field("rigt_left", &T::rigt_left);
}
ENG_DEFINE_COMPONENT(gui_score)

void gui_health_restore::Update() {
  scale = gp::Scale();
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = center ? size * -0.5f : Vector2();
  position = gp::OfScreen(gp::LocalPosition(*this));
  const Vector2 drawn(size.x * texture_size.x, size.y * texture_size.y);
  // The offset by half the scaled width keeps the middle in place while the width changes. With a
  // drawn width of 100, a factor of 0.5 runs from 25 left of the middle to 25 right of it; at -0.5
  // the rectangle starts 25 to the right and has a width of -50.
  rect = Rect(position.x + size.x / 2 - drawn.x * temp_scale.x / 2 + center_pos.x,
              position.y + size.y / 2 - drawn.y * temp_scale.y / 2 + center_pos.y,
              drawn.x * (horisontal ? temp_scale.x : 1), drawn.y * (vertical ? temp_scale.y : 1));
  // Down to -1, then back up to 1; at the bottom turn both steps run in the same frame.
  const auto flip = [this](float& factor, bool& growing) {
    if (factor > -1 && !growing) {
      // The step is taken per frame and not per second: at speed 0.01 the way from 1 to -1 takes
      // about 200 frames, so the flip is faster at a higher frame rate.
      factor -= speed;
      if (factor <= -1) growing = true;
    }
    if (factor < 1 && growing) {
      factor += speed;
      if (factor >= 1) growing = false;
    }
  };
  // Each axis has its own factor and direction flag, so one can flip without the other.
  if (horisontal) flip(temp_scale.x, direction1);
  if (vertical) flip(temp_scale.y, direction2);
}

void gui_health_restore::OnGUI() {
  GUI::depth = depth;
  GUI::color = Tint(color, alpha);
  if (texture) GUI::DrawTexture(rect, texture);
  GUI::color = Color::white();
}
void gui_health_restore::Reflect(eng::TypeBuilder<gui_health_restore>& t) {
  using T = gui_health_restore;
  t.Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("Shadow", &T::Shadow)
      .Field("horisontal", &T::horisontal)
      .Field("vertical", &T::vertical)
      .Field("shadow_size", &T::shadow_size)
      .Field("alpha", &T::alpha)
      .Field("speed", &T::speed)
      .Field("depth", &T::depth)
      .Field("texture_size", &T::texture_size)
      .Field("texture", &T::texture)
      .Field("color", &T::color)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("temp_scale", &T::temp_scale)
      .Field("rect", &T::rect)
      .Field("direction1", &T::direction1)
      .Field("direction2", &T::direction2);
}
ENG_DEFINE_COMPONENT(gui_health_restore)

void gui_kills_list::OnGUI() {
  GUI::depth = depth;
  // The current skin stays when none is found. It gives the row backgrounds their look, as
  // GUI::Box gets no style of its own.
  if (eng::GuiSkin* sk = gp::SkinOf(skin_0, res_skin_0)) GUI::skin = sk;
  const float w = slot_size.x * static_cast<float>(gp::W());
  const float p = slot_size.y * static_cast<float>(gp::H());
  // `p` is the distance from row to row and `r` the height of a row: with p = 50 a slot_step of
  // 0.8 gives rows of 40 with gaps of 10.
  const float r = p * slot_step;
  const Vector2 lp = gp::OfScreen(gp::LocalPosition(*this));
  const float s = gp::ShadowOffset(shadow_size);
  const int font = gp::StepFontSize(font_size);
  if (gui_style_text) gui_style_text->fontSize = font;
  if (gui_style_text1) gui_style_text1->fontSize = font;
  const auto name = [&](eng::GUIStyle& style, const std::string& text, eng::Color tint, float x, float top) {
    // The tint is written into the style object itself, which the rows share, so it has to be set
    // again before each name.
    tint.a = alpha;
    style.normal.textColor = tint;
    if (shadow) {
      GUI::color = Color::black();
      GUI::Label(Rect(x + s, top + s, w, r), text, style);
    }
    GUI::color = Color::white();
    GUI::Label(Rect(x, top, w, r), text, style);
  };
  for (size_t m = 0; m < element.size(); ++m) {
    const ClassGKL_Element* e = element[m].get();
    // The row position comes from the index, so an empty entry leaves a gap instead of moving the
    // later rows up.
    if (!e) continue;
    const float y = lp.y + p * static_cast<float>(m);
    const float top = y - r / 2;
    GUI::color = Tint(color, alpha);
    GUI::Box(Rect(lp.x, top, w, r), "");
    if (e->texture) {
      // Both sides of the icon are taken from the row height, so a wider row does not stretch it:
      // r = 40 with weapon_size {2, 1} gives 80 by 40.
      const Vector2 is(r * weapon_size.x, r * weapon_size.y);
      const Rect icon(lp.x + w / 2 - is.x / 2, y - is.y / 2, is.x, is.y);
      GUI::color = Color::white();
      if (tex_weapon_fon) GUI::DrawTexture(icon, tex_weapon_fon);
      if (e->horse && tex_horse) GUI::DrawTexture(icon, tex_horse);
      // The same picture in black, shifted left and down by a thirtieth of the row height, serves
      // as the icon's shadow. It does not depend on `shadow`, which governs the names only.
      GUI::color = Color::black();
      GUI::DrawTexture(Rect(icon.x - r / 30, icon.y + r / 30, icon.width, icon.height), e->texture);
      GUI::color = Color::white();
      GUI::DrawTexture(icon, e->texture);
    }
    // The two labels lie evenly about the middle of the row. With w = 200 and text_offset 0.1 the
    // first spans -120 to 80 from the row's left edge and the second 120 to 320, so their centres
    // are each 120 away from the middle at 100.
    if (gui_style_text) name(*gui_style_text, e->text1, e->color1, lp.x - w / 2 - w * text_offset, top);
    if (gui_style_text1) name(*gui_style_text1, e->text2, e->color2, lp.x + w / 2 + w * text_offset, top);
  }
  GUI::color = Color::white();
}
void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>& t) {
  using T = gui_kills_list;
  t.Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("text_offset", &T::text_offset)
      .Field("slot_step", &T::slot_step)
      .Field("weapon_size", &T::weapon_size)
      .Field("slot_size", &T::slot_size)
      .Field("shadow", &T::shadow)
      .Field("tex_weapon_fon", &T::tex_weapon_fon)
      .Field("tex_horse", &T::tex_horse)
      .Field("color", &T::color)
      .Field("weapon_color", &T::weapon_color)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text1", &T::gui_style_text1)
      .Field("element", &T::element)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_kills_list)
