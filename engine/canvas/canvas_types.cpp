// Type descriptions of the canvas types, compiled once here.
#include "engine/assets/resources.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_internal.h"
#include "engine/canvas/events.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"

namespace eng {

// A reference that names a sprite which cannot be loaded stays empty but remembers the path in
// missing_path, so that Dump can write it back and a load followed by a save does not lose it.
// Each read replaces the whole value, including a path remembered from an earlier failure.
void FieldTraits<UI::SpriteRef>::Read(UI::SpriteRef& v, const Json& j, LoadContext& ctx) {
  std::string path = detail::ReadAssetPath(j, ctx);
  v = UI::SpriteRef();
  // No path means that no sprite was asked for: the value stays empty, with no remembered path and
  // no warning.
  if (path.empty()) return;
  v = UI::SpriteRef(Resources::Load<Sprite>(path));
  if (!v) {
    v.missing_path = path;
    canvas_detail::WarnMissingSprite(path);
  }
}

// Three outcomes, tried in this order: a loaded sprite is written by DumpAssetRef, an empty
// reference as null, and a failed one as the path it was read from. If "icons/gone.png" did not
// load, it is written as "icons/gone.png" again, not as null.
Json FieldTraits<UI::SpriteRef>::Dump(const UI::SpriteRef& v) {
  return v ? detail::DumpAssetRef(v.get()) : v.missing_path.empty() ? Json(nullptr) : Json(v.missing_path);
}

// The numbers are taken by position, so Read and Dump must agree on the order left, right, top,
// bottom. The casts drop fractions towards zero: [8.9, 8, -1.5, 4] becomes 8, 8, -1, 4 and is
// written back like that.
void FieldTraits<RectOffset>::Read(RectOffset& v, const Json& j, LoadContext& ctx) {
  auto f = detail::ReadFloats(j, 4, 4, ctx);
  v = RectOffset{static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), static_cast<int>(f[3])};
}

Json FieldTraits<RectOffset>::Dump(const RectOffset& v) { return Json::array({v.left, v.right, v.top, v.bottom}); }

// Has to stand before Dropdown::Reflect: a specialization must be declared before the first use
// that would instantiate the general template, and registering the options field is where this one
// is needed.
template <>
struct FieldTraits<UI::DropdownOption> {
  // Takes a short and a long form. Plain text such as "Easy" replaces the whole option, giving
  // that text and no image. An object sets only the keys it contains, so a key left out keeps what
  // v held before the call.
  static void Read(UI::DropdownOption& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) return void(v = {j.get<std::string>(), {}});
    if (!j.is_object()) ctx.Fail("an option is text or {\"text\": ..., \"image\": sprite path}");
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Lives for one turn of the loop, so a failure while reading this value, or the unknown key
      // failure below, is reported under this key and not under the next one.
      detail::PathScope s(ctx, it.key());
      if (it.key() == "text")
        FieldTraits<std::string>::Read(v.text, *it, ctx);
      else if (it.key() == "image")
        FieldTraits<AssetRef<Sprite>>::Read(v.image, *it, ctx);
      else
        ctx.Fail("unknown key in an option");
    }
  }
  // Writes the object form even for an option that was read from plain text, so "Easy" comes back
  // with both a text and an image key. Read accepts either form.
  static Json Dump(const UI::DropdownOption& v) {
    return Json{{"text", v.text}, {"image", detail::DumpAssetRef(v.image.get())}};
  }
};

// Only the stored values are described. The offsets follow from them: with the default size of 100
// by 100, pivot 0.5 and position 0, offsetMin is (-50, -50) and offsetMax is (50, 50). The
// corners, matrix and scale are results of the canvas pass. Registering any of these would give
// one placement two sources that could disagree.
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);
}
ENG_DEFINE_COMPONENT(RectTransform)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  // scale_factor_ and order_ stay out because they are run-time state: the scale is set through
  // CanvasAccess::SetScale, so a stored value would have no meaning.
  t.Field("sortingOrder", &Canvas::sortingOrder).Field("overrideSorting", &Canvas::overrideSorting);
}
ENG_DEFINE_COMPONENT(Canvas)

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  // uiScaleMode is a plain int holding a ScaleMode value, 0 for ConstantPixelSize and 1 for
  // ScaleWithScreenSize, so renumbering the enum would change what existing data means.
  // scaleFactor belongs to mode 0, referenceResolution and matchWidthOrHeight to mode 1.
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
ENG_DEFINE_COMPONENT(CanvasScaler)

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  // These are the object's own settings, not the effective ones. GroupOf combines them up the
  // parents, so code that needs to know whether an element really reacts should ask it instead of
  // reading these fields.
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
ENG_DEFINE_COMPONENT(CanvasGroup)

namespace UI {

// The Reflect functions in this file do not call one another. What graphics have in common is
// therefore registered here once, and Image, RawImage and Text list only their additions.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
ENG_DEFINE_COMPONENT(Graphic)

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter);
}
ENG_DEFINE_COMPONENT(Image)

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}
ENG_DEFINE_COMPONENT(RawImage)

void Text::Reflect(TypeBuilder<Text>& t) {
  // cache_ is left out: it is working state that the canvas code reaches through
  // CanvasAccess::TextCache, not a setting.
  t.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("supportRichText", &Text::supportRichText)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing);
}
ENG_DEFINE_COMPONENT(Text)

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}
ENG_DEFINE_COMPONENT(Shadow)
void Outline::Reflect(TypeBuilder<Outline>&) {}
ENG_DEFINE_COMPONENT(Outline)
void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}
ENG_DEFINE_COMPONENT(RectMask2D)
void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
ENG_DEFINE_COMPONENT(Mask)

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
  // There is one event for each handler kind that events.cpp delivers. A handler interface added
  // there needs a matching field here before it can be set up through the type description.
  t.Field("pointerDown", &EventTrigger::pointerDown)
      .Field("pointerUp", &EventTrigger::pointerUp)
      .Field("pointerClick", &EventTrigger::pointerClick)
      .Field("pointerEnter", &EventTrigger::pointerEnter)
      .Field("pointerExit", &EventTrigger::pointerExit)
      .Field("beginDrag", &EventTrigger::beginDrag)
      .Field("drag", &EventTrigger::drag)
      .Field("endDrag", &EventTrigger::endDrag);
}
ENG_DEFINE_COMPONENT(EventTrigger)

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
  t.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}
// A record, not a component: it has no object of its own and is stored as a value inside another
// type, as Selectable does with its colors and spriteState fields.
ENG_DEFINE_RECORD(ColorBlock)

void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
  t.Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
}
ENG_DEFINE_RECORD(SpriteState)

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors)
      .Field("spriteState", &Selectable::spriteState);
}
ENG_DEFINE_COMPONENT(Selectable)

void PushButton::Reflect(TypeBuilder<PushButton>& t) { t.Field("onClick", &PushButton::onClick).Method("Press", &PushButton::Press); }
ENG_DEFINE_COMPONENT(PushButton)

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  // isOn is exposed twice on purpose: as a field for the stored state and through SetIsOn as a
  // method that can be called by name.
  t.Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}
ENG_DEFINE_COMPONENT(Toggle)

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }
ENG_DEFINE_COMPONENT(ToggleGroup)

void Slider::Reflect(TypeBuilder<Slider>& t) {
  // The method pointer is passed without a cast, which works only while SetValue has a single
  // overload. Adding another would leave &Slider::SetValue ambiguous here, and the same holds for
  // the other Method calls in this file.
  t.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}
ENG_DEFINE_COMPONENT(Slider)

void Scrollbar::Reflect(TypeBuilder<Scrollbar>& t) {
  t.Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}
ENG_DEFINE_COMPONENT(Scrollbar)

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}
ENG_DEFINE_COMPONENT(ScrollRect)

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
  // The first name differs from its member because template is a C++ keyword; the string is the
  // outside name and need not match the code. A value written through the field skips SetValue, so
  // CanvasAccess::SyncShown corrects it later: with three options, 7 is out of range and goes to
  // SetValueWithoutNotify, while 0 is accepted even when there are no options.
  t.Field("template", &Dropdown::templateRect)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("itemText", &Dropdown::itemText)
      .Field("itemImage", &Dropdown::itemImage)
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("SetValue", &Dropdown::SetValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}
ENG_DEFINE_COMPONENT(Dropdown)

void InputField::Reflect(TypeBuilder<InputField>& t) {
  // Only the edited text is described. The string on display is kept apart in shown_, and which
  // field has the focus is held outside the component, in canvas_detail::FocusedField, so neither
  // is part of a field's data.
  t.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("text", &InputField::text)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("caretColor", &InputField::caretColor)
      .Field("selectionColor", &InputField::selectionColor)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("readOnly", &InputField::readOnly)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("SetText", &InputField::SetText);
}
ENG_DEFINE_COMPONENT(InputField)

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
ENG_DEFINE_COMPONENT(LayoutElement)

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  // padding goes through the RectOffset traits above, so its four numbers are left, right, top,
  // bottom and do not run around the rectangle: [8, 8, 4, 2] means 8 on both sides, 4 at the top
  // and 2 at the bottom.
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
ENG_DEFINE_COMPONENT(LayoutGroup)

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  // Registered on the type that both directions share, so a setting added here does not have to be
  // repeated for the horizontal and the vertical group.
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}
// The two groups below register no fields. The direction is given by the component's type, which
// is also how the Kind bits tell them apart: there is a kVertical bit but no horizontal
// counterpart.
ENG_DEFINE_COMPONENT(HorizontalOrVerticalLayoutGroup)
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>&) {}
ENG_DEFINE_COMPONENT(HorizontalLayoutGroup)
void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>&) {}
ENG_DEFINE_COMPONENT(VerticalLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}
ENG_DEFINE_COMPONENT(GridLayoutGroup)

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  // One setting per axis, so that an element can fit its width and height by different rules.
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}
ENG_DEFINE_COMPONENT(ContentSizeFitter)

}  // namespace UI

}  // namespace eng
