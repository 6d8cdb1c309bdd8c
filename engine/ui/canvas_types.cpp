// Type descriptions of the types in canvas.h, compiled once here.
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"

namespace eng {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);
}
ENG_DEFINE_COMPONENT(RectTransform)

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) { t.Field("value", &Dropdown::value); }
ENG_DEFINE_COMPONENT(Dropdown)

}  // namespace eng
