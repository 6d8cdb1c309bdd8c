/*
 * Converts corner moves into size and position: raising offsetMin by 10 at pivot 0.5 shrinks
 * sizeDelta 10, shifts anchoredPosition 5.
 */
#include "engine/ui/canvas.h"

namespace eng {

void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + d * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + d * pivot;
}

}  // namespace eng
