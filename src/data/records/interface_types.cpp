// Type descriptions of the records in interface.h, compiled once here.
#include "data/records/interface.h"
#include "engine/core/fields.h"

namespace eng {
// JSON null clears v, while other input builds a new style that replaces the old one at the end.
// The old object is never written to, so its other owners keep their values, and an exception on
// the way leaves v as it was. Each non-null call allocates its own style, so two pointers that
// shared one style become two separate objects after Dump and Read.
void FieldTraits<std::shared_ptr<GUIStyle>>::Read(std::shared_ptr<GUIStyle>& v, const Json& j, LoadContext& ctx) {
  // reset() yields void, so it can stand in the return of a void method. Null ends here and never
  // reaches the GUIStyle reader.
  if (j.is_null()) return v.reset();
  auto style = std::make_shared<GUIStyle>();
  // This specialisation handles just the pointer. The contents of the style are left to
  // FieldTraits<GUIStyle>, which gets the same ctx.
  FieldTraits<GUIStyle>::Read(*style, j, ctx);
  // Assigning after the read keeps a half-filled style out of v. The previous style is released
  // here and destroyed if v was its last owner.
  v = std::move(style);
}

// Mirror of Read: an empty pointer becomes JSON null, which Read turns back into an empty pointer,
// so a missing style survives the round trip.
Json FieldTraits<std::shared_ptr<GUIStyle>>::Dump(const std::shared_ptr<GUIStyle>& v) {
  // Only the chosen arm is evaluated, so *v is not touched when v is empty. Json(nullptr) gives
  // both arms the same type.
  return v ? FieldTraits<GUIStyle>::Dump(*v) : Json(nullptr);
}
}  // namespace eng

// Each Field call pairs a key string with a member pointer. The pointer carries the member's type,
// so no type is written here, but nothing ties the string to the member's spelling: renaming the
// member leaves the key unchanged. The calls form one chain and run in the order written. A member
// added to the class becomes a declared field only when a call for it is added here.
void ClassWindow::Reflect(eng::TypeBuilder<ClassWindow>& t) {
  t.Field("name", &ClassWindow::name)
      .Field("window", &ClassWindow::window)
      .Field("window_res", &ClassWindow::window_res)
      .Field("time", &ClassWindow::time)
      .Field("pause", &ClassWindow::pause)
      .Field("_camera", &ClassWindow::_camera)
      .Field("camera_controll", &ClassWindow::camera_controll)
      .Field("input", &ClassWindow::input)
      .Field("_weather", &ClassWindow::_weather);
}
// Takes the bare class name and stands once per record, next to its Reflect. It sits outside
// namespace eng because the records are global classes, whereas the FieldTraits members above have
// to be defined inside that namespace.
ENG_DEFINE_RECORD(ClassWindow)

void ClassGWSit::Reflect(eng::TypeBuilder<ClassGWSit>& t) {
  // Six keys recur from ClassWindow (window, time, _camera, input, pause, camera_controll), but
  // each record lists them through its own type, so a change in one list does not reach the other.
  // Keys differing only in case or prefix, such as window_ui and UI, are separate entries.
  t.Field("window", &ClassGWSit::window)
      .Field("window_ui", &ClassGWSit::window_ui)
      .Field("time", &ClassGWSit::time)
      .Field("UI", &ClassGWSit::UI)
      .Field("_camera", &ClassGWSit::_camera)
      .Field("empty_camera", &ClassGWSit::empty_camera)
      .Field("light", &ClassGWSit::light)
      .Field("input", &ClassGWSit::input)
      .Field("pause", &ClassGWSit::pause)
      .Field("camera_controll", &ClassGWSit::camera_controll)
      .Field("fon_windows", &ClassGWSit::fon_windows);
}
ENG_DEFINE_RECORD(ClassGWSit)

void ClassGWNTouchLimit::Reflect(eng::TypeBuilder<ClassGWNTouchLimit>& t) {
  // x and y are two fields of their own, not one vector entry, so each has its own key.
  t.Field("activate", &ClassGWNTouchLimit::activate)
      .Field("x", &ClassGWNTouchLimit::x)
      .Field("y", &ClassGWNTouchLimit::y);
}
ENG_DEFINE_RECORD(ClassGWNTouchLimit)

void ClassFGWN::Reflect(eng::TypeBuilder<ClassFGWN>& t) {
  // touch_limit is entered as a single field. Whatever it holds is described by its own type and
  // not spelled out in this list.
  t.Field("window", &ClassFGWN::window)
      .Field("window_ui", &ClassFGWN::window_ui)
      .Field("camera_controll", &ClassFGWN::camera_controll)
      .Field("touch_limit", &ClassFGWN::touch_limit);
}
ENG_DEFINE_RECORD(ClassFGWN)

void ClassSimpleWindows::Reflect(eng::TypeBuilder<ClassSimpleWindows>& t) {
  // The keys button and text come back in ClassButton below, where they belong to another type.
  // Keys need to be unique only within one record.
  t.Field("button", &ClassSimpleWindows::button).Field("text", &ClassSimpleWindows::text);
}
ENG_DEFINE_RECORD(ClassSimpleWindows)

void ClassButton::Reflect(eng::TypeBuilder<ClassButton>& t) {
  // "function" is an ordinary string key here. It names a field like the others and binds no
  // callback in this list.
  t.Field("button", &ClassButton::button)
      .Field("window", &ClassButton::window)
      .Field("text", &ClassButton::text)
      .Field("function", &ClassButton::function);
}
ENG_DEFINE_RECORD(ClassButton)

void ClassButton2::Reflect(eng::TypeBuilder<ClassButton2>& t) { t.Field("button", &ClassButton2::button); }
ENG_DEFINE_RECORD(ClassButton2)

void ClassButtonUnit::Reflect(eng::TypeBuilder<ClassButtonUnit>& t) {
  t.Field("name", &ClassButtonUnit::name).Field("index", &ClassButtonUnit::index);
}
ENG_DEFINE_RECORD(ClassButtonUnit)

void ClassControllInfo::Reflect(eng::TypeBuilder<ClassControllInfo>& t) {
  // Both keys keep the bb_ prefix of the members, so the prefix is part of the key.
  t.Field("bb_orientation", &ClassControllInfo::bb_orientation).Field("bb_scale", &ClassControllInfo::bb_scale);
}
ENG_DEFINE_RECORD(ClassControllInfo)

void ClassUpdateScroll::Reflect(eng::TypeBuilder<ClassUpdateScroll>& t) {
  // The working value move_delta_temp is declared beside move_delta, so both are fields of the
  // record. The general can_press and its _hor and _ver variants are three independent entries,
  // and none is derived from another here.
  t.Field("rect_without_scroll", &ClassUpdateScroll::rect_without_scroll)
      .Field("move_delta", &ClassUpdateScroll::move_delta)
      .Field("move_delta_temp", &ClassUpdateScroll::move_delta_temp)
      .Field("can_press", &ClassUpdateScroll::can_press)
      .Field("can_press_hor", &ClassUpdateScroll::can_press_hor)
      .Field("can_press_ver", &ClassUpdateScroll::can_press_ver)
      .Field("start_touch", &ClassUpdateScroll::start_touch);
}
ENG_DEFINE_RECORD(ClassUpdateScroll)

void ClassTextParams::Reflect(eng::TypeBuilder<ClassTextParams>& t) {
  // size and shadow_offset each have a temp_ partner that is also declared, while max_size has
  // none. When adding a temp_ member, enter it explicitly, since the pairing is by name alone.
  t.Field("use", &ClassTextParams::use)
      .Field("shadow", &ClassTextParams::shadow)
      .Field("size", &ClassTextParams::size)
      .Field("shadow_offset", &ClassTextParams::shadow_offset)
      .Field("max_size", &ClassTextParams::max_size)
      .Field("color_shadow", &ClassTextParams::color_shadow)
      .Field("gui_style", &ClassTextParams::gui_style)
      .Field("temp_size", &ClassTextParams::temp_size)
      .Field("temp_shadow_offset", &ClassTextParams::temp_shadow_offset);
}
ENG_DEFINE_RECORD(ClassTextParams)

void ClassGuiLabel::Reflect(eng::TypeBuilder<ClassGuiLabel>& t) {
  // label and button stand beside new_label and new_button as separate fields. No fallback from
  // one pair to the other is set up here.
  t.Field("label", &ClassGuiLabel::label)
      .Field("button", &ClassGuiLabel::button)
      .Field("new_label", &ClassGuiLabel::new_label)
      .Field("new_button", &ClassGuiLabel::new_button)
      .Field("tumbler", &ClassGuiLabel::tumbler)
      .Field("language_type", &ClassGuiLabel::language_type)
      .Field("language_index", &ClassGuiLabel::language_index)
      .Field("language_type_index", &ClassGuiLabel::language_type_index);
}
ENG_DEFINE_RECORD(ClassGuiLabel)

void ClassGWNUILangElement::Reflect(eng::TypeBuilder<ClassGWNUILangElement>& t) {
  // The three language_ keys are spelled as in ClassGuiLabel. Keep both lists in step if one of
  // these keys is renamed in both records.
  t.Field("text", &ClassGWNUILangElement::text)
      .Field("language_type", &ClassGWNUILangElement::language_type)
      .Field("language_index", &ClassGWNUILangElement::language_index)
      .Field("language_type_index", &ClassGWNUILangElement::language_type_index);
}
ENG_DEFINE_RECORD(ClassGWNUILangElement)

void ClassGLS::Reflect(eng::TypeBuilder<ClassGLS>& t) {
  // text and text_shadow are easy to cross. If two members have the same type, a key paired with
  // the wrong pointer still compiles.
  t.Field("text", &ClassGLS::text).Field("text_shadow", &ClassGLS::text_shadow).Field("color", &ClassGLS::color);
}
ENG_DEFINE_RECORD(ClassGLS)

void ClassGKL_Element::Reflect(eng::TypeBuilder<ClassGKL_Element>& t) {
  // The digits must agree on both sides of each pair: "text1" with text1, "color2" with color2.
  // The key is a plain string, so the compiler cannot check this.
  t.Field("texture", &ClassGKL_Element::texture)
      .Field("text1", &ClassGKL_Element::text1)
      .Field("text2", &ClassGKL_Element::text2)
      .Field("color1", &ClassGKL_Element::color1)
      .Field("color2", &ClassGKL_Element::color2)
      .Field("horse", &ClassGKL_Element::horse);
}
ENG_DEFINE_RECORD(ClassGKL_Element)

void ClassGUIList::Reflect(eng::TypeBuilder<ClassGUIList>& t) {
  // _color keeps its leading underscore in the key. A key written as "color" would be a different
  // one.
  t.Field("name", &ClassGUIList::name).Field("index", &ClassGUIList::index).Field("_color", &ClassGUIList::_color);
}
ENG_DEFINE_RECORD(ClassGUIList)

void ClassGUIListBar::Reflect(eng::TypeBuilder<ClassGUIListBar>& t) {
  // Shares name and _color with ClassGUIList but has no index. The two bar counts are numbered
  // from 0, unlike the text1 and text2 style of ClassGKL_Element.
  t.Field("name", &ClassGUIListBar::name)
      .Field("_color", &ClassGUIListBar::_color)
      .Field("bar_count_0", &ClassGUIListBar::bar_count_0)
      .Field("bar_count_1", &ClassGUIListBar::bar_count_1);
}
ENG_DEFINE_RECORD(ClassGUIListBar)

void ClassGUIInventory::Reflect(eng::TypeBuilder<ClassGUIInventory>& t) {
  t.Field("texture", &ClassGUIInventory::texture);
}
ENG_DEFINE_RECORD(ClassGUIInventory)

void ClassGUIManInventory::Reflect(eng::TypeBuilder<ClassGUIManInventory>& t) {
  t.Field("texture_0", &ClassGUIManInventory::texture_0).Field("texture_1", &ClassGUIManInventory::texture_1);
}
ENG_DEFINE_RECORD(ClassGUIManInventory)

void ClassGiuInvList::Reflect(eng::TypeBuilder<ClassGiuInvList>& t) {
  // Numbering starts at 0 here as well, so the second text is text_1.
  t.Field("texture", &ClassGiuInvList::texture)
      .Field("text_0", &ClassGiuInvList::text_0)
      .Field("text_1", &ClassGiuInvList::text_1);
}
ENG_DEFINE_RECORD(ClassGiuInvList)

void ClassGiuInvListST::Reflect(eng::TypeBuilder<ClassGiuInvListST>& t) {
  // The sole key is res_texture, not the texture used by ClassGiuInvList, so the two records have
  // no key in common.
  t.Field("res_texture", &ClassGiuInvListST::res_texture);
}
ENG_DEFINE_RECORD(ClassGiuInvListST)

void ClassICObject::Reflect(eng::TypeBuilder<ClassICObject>& t) {
  // bar_value and bar_value_max are declared independently. Nothing in this description keeps the
  // value within the maximum, so code that fills the record must do so if it relies on that.
  t.Field("index", &ClassICObject::index)
      .Field("res_image", &ClassICObject::res_image)
      .Field("text_0", &ClassICObject::text_0)
      .Field("info", &ClassICObject::info)
      .Field("bar_value", &ClassICObject::bar_value)
      .Field("bar_value_max", &ClassICObject::bar_value_max)
      .Field("color_bar", &ClassICObject::color_bar)
      .Field("color_text_0", &ClassICObject::color_text_0);
}
ENG_DEFINE_RECORD(ClassICObject)

void ClassISObject::Reflect(eng::TypeBuilder<ClassISObject>& t) {
  // Carries both image and res_image, two fields with separate keys.
  t.Field("index", &ClassISObject::index)
      .Field("image", &ClassISObject::image)
      .Field("res_image", &ClassISObject::res_image)
      .Field("price", &ClassISObject::price)
      .Field("text_0", &ClassISObject::text_0)
      .Field("text_1", &ClassISObject::text_1)
      .Field("color", &ClassISObject::color);
}
ENG_DEFINE_RECORD(ClassISObject)

void ClassISObjectHard::Reflect(eng::TypeBuilder<ClassISObjectHard>& t) {
  // Differs from ClassISObject in one key: image2 takes the place of res_image. The other six are
  // the same.
  t.Field("index", &ClassISObjectHard::index)
      .Field("image", &ClassISObjectHard::image)
      .Field("image2", &ClassISObjectHard::image2)
      .Field("price", &ClassISObjectHard::price)
      .Field("text_0", &ClassISObjectHard::text_0)
      .Field("text_1", &ClassISObjectHard::text_1)
      .Field("color", &ClassISObjectHard::color);
}
ENG_DEFINE_RECORD(ClassISObjectHard)

void ClassOS::Reflect(eng::TypeBuilder<ClassOS>& t) {
  // As with image and res_image above, texture and res_texture are separate fields, and setting
  // one does not fill the other.
  t.Field("texture", &ClassOS::texture)
      .Field("res_texture", &ClassOS::res_texture)
      .Field("price", &ClassOS::price)
      .Field("type", &ClassOS::type);
}
ENG_DEFINE_RECORD(ClassOS)

void ClassOSList::Reflect(eng::TypeBuilder<ClassOSList>& t) { t.Field("element", &ClassOSList::element); }
ENG_DEFINE_RECORD(ClassOSList)

void ClassSLObject::Reflect(eng::TypeBuilder<ClassSLObject>& t) {
  t.Field("index", &ClassSLObject::index)
      .Field("res_image", &ClassSLObject::res_image)
      .Field("image_active", &ClassSLObject::image_active)
      .Field("squad", &ClassSLObject::squad);
}
ENG_DEFINE_RECORD(ClassSLObject)

void ClassGUITexture::Reflect(eng::TypeBuilder<ClassGUITexture>& t) {
  // The key is _position with an underscore, while ClassGUIDamageElement below uses position. The
  // two are not interchangeable.
  t.Field("texture", &ClassGUITexture::texture)
      .Field("_position", &ClassGUITexture::_position)
      .Field("size", &ClassGUITexture::size);
}
ENG_DEFINE_RECORD(ClassGUITexture)

void ClassGUIDamageElement::Reflect(eng::TypeBuilder<ClassGUIDamageElement>& t) {
  // timer and alpha are declared along with the image and text, so the progress of an element is
  // part of its described state.
  t.Field("image", &ClassGUIDamageElement::image)
      .Field("text", &ClassGUIDamageElement::text)
      .Field("timer", &ClassGUIDamageElement::timer)
      .Field("position", &ClassGUIDamageElement::position)
      .Field("alpha", &ClassGUIDamageElement::alpha);
}
ENG_DEFINE_RECORD(ClassGUIDamageElement)

void ClassTexture2D::Reflect(eng::TypeBuilder<ClassTexture2D>& t) { t.Field("texture", &ClassTexture2D::texture); }
ENG_DEFINE_RECORD(ClassTexture2D)

void ClassTeamScoreUI::Reflect(eng::TypeBuilder<ClassTeamScoreUI>& t) {
  t.Field("count", &ClassTeamScoreUI::count)
      .Field("score", &ClassTeamScoreUI::score)
      .Field("select", &ClassTeamScoreUI::select)
      .Field("bar", &ClassTeamScoreUI::bar);
}
ENG_DEFINE_RECORD(ClassTeamScoreUI)

void ClassBSgui::Reflect(eng::TypeBuilder<ClassBSgui>& t) {
  t.Field("gui", &ClassBSgui::gui).Field("touch_area", &ClassBSgui::touch_area).Field("buttons", &ClassBSgui::buttons);
}
ENG_DEFINE_RECORD(ClassBSgui)

void ClassUIInfoElement::Reflect(eng::TypeBuilder<ClassUIInfoElement>& t) {
  t.Field("text", &ClassUIInfoElement::text).Field("color", &ClassUIInfoElement::color);
}
ENG_DEFINE_RECORD(ClassUIInfoElement)

void ClassUKLInfoElement::Reflect(eng::TypeBuilder<ClassUKLInfoElement>& t) {
  // Left and right fields come in pairs, and weapon and horse stand once for the whole element.
  // Check key and pointer together when editing, as a left key on a right member of the same type
  // would compile.
  t.Field("name_left", &ClassUKLInfoElement::name_left)
      .Field("name_right", &ClassUKLInfoElement::name_right)
      .Field("color_left", &ClassUKLInfoElement::color_left)
      .Field("color_right", &ClassUKLInfoElement::color_right)
      .Field("weapon", &ClassUKLInfoElement::weapon)
      .Field("horse", &ClassUKLInfoElement::horse);
}
ENG_DEFINE_RECORD(ClassUKLInfoElement)

void ClassTotLink::Reflect(eng::TypeBuilder<ClassTotLink>& t) {
  t.Field("image", &ClassTotLink::image)
      .Field("yt_logo", &ClassTotLink::yt_logo)
      .Field("link", &ClassTotLink::link)
      .Field("name", &ClassTotLink::name)
      .Field("lang", &ClassTotLink::lang);
}
ENG_DEFINE_RECORD(ClassTotLink)

void ClassTEText::Reflect(eng::TypeBuilder<ClassTEText>& t) {
  // link_text and link_texture differ by a few letters only and are distinct keys.
  t.Field("text", &ClassTEText::text)
      .Field("type", &ClassTEText::type)
      .Field("link_text", &ClassTEText::link_text)
      .Field("link_texture", &ClassTEText::link_texture);
}
ENG_DEFINE_RECORD(ClassTEText)

void ClassTotElement::Reflect(eng::TypeBuilder<ClassTotElement>& t) {
  // The key is spelled chanel_link, exactly like the member. Correcting the spelling in one place
  // would make key and member differ.
  t.Field("name", &ClassTotElement::name)
      .Field("version", &ClassTotElement::version)
      .Field("chanel_link", &ClassTotElement::chanel_link)
      .Field("text", &ClassTotElement::text);
}
ENG_DEFINE_RECORD(ClassTotElement)

void ClassWNEText::Reflect(eng::TypeBuilder<ClassWNEText>& t) {
  // Has text and type like ClassTEText, but an offset instead of the two link fields.
  t.Field("text", &ClassWNEText::text).Field("type", &ClassWNEText::type).Field("offset", &ClassWNEText::offset);
}
ENG_DEFINE_RECORD(ClassWNEText)

void ClassWhatsNewElement::Reflect(eng::TypeBuilder<ClassWhatsNewElement>& t) {
  // version and text are shared with ClassTotElement, while the link is stored under plain link
  // here.
  t.Field("version", &ClassWhatsNewElement::version)
      .Field("armor", &ClassWhatsNewElement::armor)
      .Field("link", &ClassWhatsNewElement::link)
      .Field("text", &ClassWhatsNewElement::text);
}
ENG_DEFINE_RECORD(ClassWhatsNewElement)
