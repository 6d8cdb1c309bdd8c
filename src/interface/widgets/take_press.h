#pragma once
// Reading a button's press: true once, and cleared so no other reader acts on it too.
#include "engine/core/object.h"

template <class Button>
bool TakeDownPressed(Button* b) {
  if (!b || !b->down_pressed) return false;
  b->down_pressed = false;
  return true;
}
template <class Button>
bool TakeDownPressed(const eng::Ref<Button>& b) {
  return TakeDownPressed(b.get());
}
