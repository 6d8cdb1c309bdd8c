#pragma once
// Controls of the canvas: button, toggle and toggle group, slider, scroll bar, scroll rect,
// drop-down and input field. Each is a component beside (or above) the graphics it drives,
// reacting to pointer events and raising events with its value.
#include <string>
#include <vector>

#include "engine/canvas/events.h"
#include "engine/canvas/graphics.h"

namespace eng {
struct CanvasAccess;
}

namespace eng::UI {

struct ColorBlock {
  ENG_RECORD(ColorBlock)
 public:
  Color normalColor = Color::white();
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1;
  static void Reflect(TypeBuilder<ColorBlock>& t);
};

struct SpriteState {
  ENG_RECORD(SpriteState)
 public:
  SpriteRef highlightedSprite, pressedSprite, disabledSprite;
  static void Reflect(TypeBuilder<SpriteState>& t);
};

// Base of the controls: interactable flag, the look of its states (normal, highlighted while
// a pointer is over it, pressed while held, disabled) through a colour tint of the target
// graphic or a sprite swap of the target image.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENG_COMPONENT(Selectable, Behaviour)
 public:
  enum Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
  bool interactable = true;
  int transition = ColorTint;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  SpriteState spriteState;

  // Interactable, and every canvas group above allows it.
  bool IsInteractable() const;
  State currentState() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Applies the state's look to the target graphic (the canvas pass calls it before drawing).
  void ApplyTransition();

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  void OnDisable() override;
  bool pressed_ = false;
  int hovers_ = 0;  // pointers over it
  SpriteRef normal_sprite_;
  bool has_normal_sprite_ = false;
};

// The canvas button ("Button" by name is left to game and test components).
class PushButton : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(PushButton, Selectable)
 public:
  Event onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code: the same checks as a pointer's click.
  void Press();
  static void Reflect(TypeBuilder<PushButton>& t);
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Toggle, Selectable)
 public:
  bool isOn = true;
  Ref<Graphic> graphic;  // shown while on
  Ref<ToggleGroup> group;
  EventOf<bool> onValueChanged;

  void SetIsOn(bool on);  // notifies when it changes
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Toggle>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
};

// At most one of its toggles is on; with allowSwitchOff none may be.
class ToggleGroup : public Behaviour {
  ENG_COMPONENT(ToggleGroup, Behaviour)
 public:
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  bool AnyTogglesOnBut(const Toggle* but) const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  static void Reflect(TypeBuilder<ToggleGroup>& t);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue shown by a fill and a handle; a press moves the
// value under the pointer and drags follow it.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
  ENG_COMPONENT(Slider, Selectable)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  EventOf<float> onValueChanged;

  void SetValue(float v);  // clamped (and rounded for whole numbers); notifies on change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
  // Places the fill and the handle for the value (the canvas pass calls it).
  void UpdateVisuals();
  static void Reflect(TypeBuilder<Slider>& t);

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
};

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  ENG_COMPONENT(Scrollbar, Selectable)
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float value = 0;  // 0..1
  float size = 0.2f;  // the handle's share of the track, 0..1
  int numberOfSteps = 0;
  EventOf<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();
  static void Reflect(TypeBuilder<Scrollbar>& t);

 private:
  void Set(float v, bool notify);
  float drag_start_value_ = 0;
  Vector2 drag_start_;
};

// Moves its content inside the viewport by drags; elastic content springs back, clamped
// content stops at the edges, inertia carries the movement on after the release.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENG_COMPONENT(ScrollRect, Behaviour)
 public:
  enum MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: its own rectangle
  bool horizontal = true;
  bool vertical = true;
  int movementType = Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  EventOf<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  // 0..1 per axis: (0, 0) shows the content's lower left corner.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  void StopMovement() { velocity_ = {}; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // Springs back, coasts and syncs the scroll bars (the canvas pass calls it once a frame).
  void Step(float dt);
  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  RectTransform* View() const;
  // How far the content must move to sit inside the view, canvas units.
  Vector2 Offset(Vector2 delta) const;
  bool dragging_ = false;
  Vector2 drag_start_pointer_, drag_start_content_, velocity_, prev_position_;
  bool has_prev_ = false;
};

// One entry of a drop-down list.
struct DropdownOption {
  std::string text;
  AssetRef<Sprite> image;
};

// Shows the chosen option in its caption; a click opens a list made from the template:
// the template is copied beside itself, and inside the copy its item is cloned once per
// option as siblings after it (option k at sibling k + 1), the item itself staying hidden.
class Dropdown : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Dropdown, Selectable)
 public:
  Ref<RectTransform> templateRect;  // "template": the hidden list
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;    // inside the template's item
  Ref<Image> itemImage;  // inside the template's item
  std::vector<DropdownOption> options;
  int value = 0;  // index of the chosen option
  EventOf<int> onValueChanged;

  void SetValue(int v);  // clamped to the options; notifies on change
  void SetValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& list);
  void RefreshShownValue();
  void Show();
  void Hide();
  bool isShown() const { return static_cast<bool>(list_); }
  Object* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<Dropdown>& t);

 protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  friend struct ::eng::CanvasAccess;
  void Set(int v, bool notify);
  void Choose(int k);
  Ref<Object> list_;
  int shown_value_ = -1;  // the value the caption shows
};

// One line of editable text. Typed text comes from the input module while it has the
// focus (a click on it); Backspace deletes, Return submits and ends the edit, a press
// elsewhere ends it. The character limit counts UTF-16 units and never splits a pair.
class InputField : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(InputField, Selectable)
 public:
  enum ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Password = 7 };
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  std::string text;
  int characterLimit = 0;  // 0: none
  int contentType = Standard;
  char asteriskChar = '*';
  Color caretColor{0.196f, 0.196f, 0.196f, 1};
  Color selectionColor{0.659f, 0.808f, 1, 0.753f};
  int caretWidth = 1;
  bool readOnly = false;
  EventOf<std::string> onValueChanged;
  EventOf<std::string> onEndEdit;
  EventOf<std::string> onSubmit;

  void SetText(const std::string& s);  // limited and filtered; notifies on change
  void SetTextWithoutNotify(const std::string& s);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Caret and selection as UTF-8 byte offsets into text (selection from anchor to caret).
  size_t caretPosition() const { return caret_; }
  size_t selectionAnchor() const { return anchor_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  // Takes the frame's typed text and keys while focused (the canvas pass calls it).
  void ProcessKeys();
  static void Reflect(TypeBuilder<InputField>& t);

 protected:
  void OnDisable() override;

 private:
  friend struct ::eng::CanvasAccess;
  std::string Limited(std::string s) const;
  bool focused_ = false;
  size_t caret_ = 0, anchor_ = 0;
  std::string shown_;  // what the text component was last given
};

}  // namespace eng::UI

namespace eng {
// The drop-down kept its older place in eng.
using UI::Dropdown;
using UI::DropdownOption;
}  // namespace eng
