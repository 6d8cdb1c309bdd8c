#pragma once
// The game's shared helpers: angle folding and screen geometry, item and unit lists, text
// and colour, touch and timing. Everything is class-level; Functions itself holds nothing.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/records/interface.h"
#include "data/records/items.h"
#include "data/records/units.h"
#include "data/sc_info_simple.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/canvas/selectables.h"

// Anchor of a screen-scaled widget.
enum class EnumOrintation {
  center = 0,
  top_left = 1,
  top_right = 2,
  down_left = 3,
  down_right = 4,
  top_center = 5,
  down_center = 6,
  left_center = 7,
  right_center = 8,
};

// Which screen side a widget size is measured against.
enum class EnumGuiAxis { xy = 0, x = 1, y = 2, none = 3 };

// Screen markers for objectives. The fields are scratch space of the last call.
class DynamicFunctions : public eng::Behaviour {
  ENG_COMPONENT(DynamicFunctions, eng::Behaviour)
 public:
  eng::Vector3 temp_V3_0;
  eng::Vector3 temp_V3_1;
  eng::Vector3 temp_V3_pos_0;
  eng::Vector2 temp_V2_pos_0;
  float temp_F_0 = 0;
  float temp_angle_0 = 0;
  float temp_cos_0 = 0;
  float temp_sin_0 = 0;
  float temp_width_0 = 0;
  float temp_height_0 = 0;

  // The point's screen position through the camera (pixels from the bottom left); off
  // screen or behind the camera, the point where the ray from the centre towards it meets a
  // frame just inside the camera's pixel rectangle.
  eng::Vector2 WorldToScreenPositionClamp(const eng::Camera& camera, const eng::Vector3& position);
  // The same from an already projected point on a screen of width x height pixels.
  eng::Vector2 ClampScreenPoint(const eng::Vector3& projected, int width, int height);

  static void Reflect(eng::TypeBuilder<DynamicFunctions>& t);
};

class Functions : public eng::Behaviour {
  ENG_COMPONENT(Functions, eng::Behaviour)
 public:
  using Item = std::shared_ptr<ClassInventoryItem>;
  using Items = std::vector<std::shared_ptr<ClassInventoryItem>>;
  using Unit = std::shared_ptr<ClassGlobalTypeUnit>;
  using Units = std::vector<std::shared_ptr<ClassGlobalTypeUnit>>;

  // ---- angles, vectors and geometry ----

  // Each component folded once into -180..180 (370 stays 10, 730 becomes 370).
  static eng::Vector3 Angle180(const eng::Vector3& angle);
  static eng::Vector3 Angle180Abs(const eng::Vector3& angle);
  // x folded fully and clamped to min..max; y and z folded fully.
  static eng::Vector3 Angle180ClampX(const eng::Vector3& angle, float min, float max);
  // Any angle into -180..180 in one pass.
  static float AngleSingle180(float angle);
  static float AngleSingle180Abs(float angle);
  static float AngleMax180Abs(const eng::Vector3& angle);
  // x Euler angle of the slerp from (current, 0, 0) to (target, 0, 0).
  static float SlerpAngleSingle(float current, float target, float speed);
  // input to the nearest multiple of snap, halves to even. A step of 0 (or not finite)
  // snaps nothing and gives input back.
  static float Snap(float input, float snap);
  static eng::Vector3 Direction(const eng::Vector3& rot);
  static eng::Vector3 Direction(const eng::Vector3& rot, const eng::Vector3& dir);
  // Strictly inside the area around pos2 on x and z; y is ignored.
  static bool HitArea(const eng::Vector3& pos1, const eng::Vector3& pos2, float area_x, float area_z);
  // Strictly outside it; a point on the border is neither.
  static bool HitAreaOut(const eng::Vector3& pos1, const eng::Vector3& pos2, float area_x, float area_z);
  // The mean; an empty list gives the zero vector.
  static eng::Vector3 MiddlePos(const std::vector<eng::Vector3>& pos);
  static float MoveTowards(float current, float target, float speed);
  // Turn the transform's local rotation towards looking at target, by the fraction speed.
  static void TransformSlerp(eng::Transform* transform, const eng::Vector3& target, float speed);
  // The same, turning only about the named Euler component.
  static void TransformSlerpX(eng::Transform* transform, const eng::Vector3& target, float speed);
  static void TransformSlerpY(eng::Transform* transform, const eng::Vector3& target, float speed);
  static void TransformSlerpZ(eng::Transform* transform, const eng::Vector3& target, float speed);
  // The ground below a point: the nearest hit of a ray straight down from pos raised by
  // rise, at most reach long, on the default ray-cast layers; pos itself on a miss.
  static eng::Vector3 RayPos(const eng::Vector3& pos, int rise, int reach);

  // ---- items ----

  // A characteristic of the item's object scaled by its condition: a third at 0, all at 100.
  static int GetItemConditionInfo(const Item& item, float info);
  // A new item; a negative condition or health means 100.
  static Item AddInvetoryItem(int index, int condition, int health);
  static Items ReturnInvetoryItem(const std::vector<int>& list, int condition, int health);
  static Items ReturnInvetoryItemsArray(const std::vector<int>& array, int condition, int health);
  // A new item with exactly these values.
  static Item ReturnInvetoryItem(int index, int condition, int health);
  // The same records in a new list.
  static Items ReturnInvetoryItemCopy(const Items& item);
  // New records copying index, condition and health (price 0).
  static Items ReturnInvetoryItemFullCopy(const Items& item);
  static std::vector<int> ReturnInvetoryList(const Items& item);
  static std::vector<int> ReturnList(const std::vector<int>& list);
  // The items by their own price, highest first, stable, prices of 0 or less last in their
  // order. Moves them out: the argument list is left empty.
  static Items SortInvetoryItem(Items& item);
  // The same by the catalogue price of each item's object (script_info.objects[index].price).
  // An index outside the catalogue throws std::out_of_range and changes nothing.
  template <class ScriptInfo>
  static Items SortInvetoryItem(Items& item, ScriptInfo&& script_info);
  static std::shared_ptr<ClassItemInventoryType> AddClassItemInventoryType(const Item& item, EnumInventoryType type);

  // ---- unit lists, keyed by (clan, type): the first match counts, misses append ----

  // One soldier of unit's clan and type joins units, fit or wounded.
  static void AddGlobalTypeUnitOnce(Units& units, const Unit& unit, bool add_alive);
  // The whole entry units_give[unit] moves into units_take; removed or zeroed.
  static void AddGlobalTypeUnit(Units& units_take, Units& units_give, int unit, bool remove_empty);
  // One soldier of units_give[unit] moves, a fit one while the entry has any.
  static void ReplaceGlobalTypeUnit(Units& units_take, Units& units_give, int unit, bool remove_empty);
  // One soldier of units[unit_upgrate] becomes one of unit's clan and type; the source stays.
  static void UpgrateGlobalTypeUnit(Units& units, const Unit& unit, int unit_upgrate);
  // Drops entries whose count is 0 or less.
  static void RemoveEmptyGlobalTypeUnit(Units& units);
  // The same, keeping entries whose unit type (script_info.GetClanUnit(clan, type)) is a
  // character. A failing lookup throws and changes nothing.
  template <class ScriptInfo>
  static void RemoveEmptyGlobalTypeUnit(ScriptInfo&& script_info, Units& units);

  // ---- text and colour ----

  // Red up to 32 percent, yellow to 65, green from 66. No maximum (0) counts as red.
  static eng::Color GetColorHealth(int health, int health_max);
  // "#RRGGBBAA", upper case.
  static std::string GetColorTeg(const eng::Color& color);
  static std::string GetColorText(const std::string& text, const eng::Color& color);
  // Text from a player shown as written inside rich text: no '<' of it starts a tag. Rich
  // text has no escape of its own, so an empty colour pair goes right after each '<'; the
  // text shown is unchanged. Escaping an escaped text changes nothing.
  static std::string EscapeRichText(const std::string& text);
  // Reversed by 16-bit units (right-to-left texts are stored reversed); surrogate pairs stay whole.
  static std::string InvertText(const std::string& text);
  // Masculine Russian adjective endings turned to the gender.
  static std::string GenderText(const std::string& text, EnumGender gender);
  // Split at the separator's first character; empty pieces stay. An empty separator
  // gives the whole text as one piece.
  static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);

  // ---- numbers and draws ----

  static int PercentInt(int value, int percent);
  static float PercentFloat(float value, int percent);
  // Index i repeated weights[i] times: a table to draw a weighted index from.
  static std::vector<int> PercentList(const std::vector<int>& weights);
  // A uniformly drawn element; an empty array throws std::out_of_range.
  static int RandomValues(const std::vector<int>& values);
  static std::vector<int> IntArray(std::vector<int> values) { return values; }
  static int GetMinuts(int day, int hour, int minute);

  // ---- screen geometry for widgets ----

  // Offset from an anchor point to the top-left corner of a box of that size.
  static eng::Vector2 GetOrintation(EnumOrintation orientation, const eng::Vector2& size);
  static eng::Vector2 GetOrintation(EnumOrintation orientation, float width, float height);
  // The anchor as screen fractions (0, 0) top left.
  static eng::Vector2 GetOrientationAxis(EnumOrintation orientation);
  static eng::Vector2 GetOrientationAxis(EnumOrintation orientation, const eng::Vector2& position);

  // ---- screen axes, text and the GUI state ----

  // y: the screen height, x: the width, otherwise the mean side in whole pixels.
  static float GetAxis(EnumGuiAxis axis);
  // x: (W, W), y: (H, H), none: (W, H), otherwise the mean side twice.
  static eng::Vector2 GetAxisVector2(EnumGuiAxis axis);
  // Derives the text and shadow sizes for an area (base 0: the screen's mean side) and
  // sizes the style's font, and its fixed size when it wraps.
  static void SetTextParams(const std::shared_ptr<ClassTextParams>& params, const eng::Vector2& size, float base);
  // Shadow copies in color_shadow, then the text in color; the tint is white afterwards.
  static void DrawText(const std::string& text, const eng::Rect& rect, const std::shared_ptr<ClassTextParams>& params,
                       const eng::Color& color);
  // The same with the copies drawing shadow_text (a tagged text whose shadow must stay plain).
  static void DrawText(const std::string& text, const std::string& shadow_text, const eng::Rect& rect,
                       const std::shared_ptr<ClassTextParams>& params, const eng::Color& color);
  // Switches the GUI's input, and only while gui_enable allows it, keeping disabled
  // widgets at their own alpha. Callers pair every disable with an enable.
  static void GUIEnabled(bool enabled);

  // ---- touch, time, calls and objects ----

  // The movement of the first moved touch inside rect (GUI space, origin top left), scaled
  // to this frame.
  static eng::Vector2 IsMoved(const eng::Rect& rect);
  // Whether the touch ending on a scrolled list is a press: a move of more than 30 pixels
  // from where it began makes it a drag.
  static void CanPress(const std::shared_ptr<ClassUpdateScroll>& update_scroll);
  // The same on can_press_ver, measuring only the vertical distance.
  static void CanPressVer(const std::shared_ptr<ClassUpdateScroll>& update_scroll);

  // The frame time over the touch's own step: scales a touch movement to this frame.
  static float GetTouchDeltaTime(const eng::Touch& touch);
  // The frame time, 0.016 while time is paused.
  static float GetDeltaTime();
  // A restartable timer: pending calls of the method are cancelled first.
  static void Invoke(eng::Component* component, const std::string& method, float seconds);
  static std::vector<eng::Transform*> GetChilds(eng::Transform* transform);
  static void DestroyChilds(eng::Transform* transform);
  // A sprite over the whole texture, pivot at the lower left; no texture gives none.
  static eng::AssetRef<eng::Sprite> CreateSprite(const eng::AssetRef<eng::Texture>& texture);
  // Sets the clip, then the volume, then plays.
  static void PlayAudio(eng::AudioSource* source, const eng::AssetRef<eng::AudioClip>& clip, float volume);
  // Who acts for a networked object: its owner, or the room's master client when it has
  // none (null outside a room).
  static eng::NetworkPlayerPtr TargetOwner(const eng::NetworkView* view);
  // Whether the remote call running now comes from whoever acts for the object: this
  // machine, or TargetOwner; `or_master`: the master client may send it too. Always true
  // outside a room or for an object without a view.
  static bool SentByActor(const eng::NetworkView* view, bool or_master);
  // Whether the remote call running now comes from this machine or the master client
  // (always true outside a room).
  static bool SentByMaster();

  // The shared switch of widget touches lives on sc_info_simple; this name stays for
  // older callers.
  static inline bool& gui_enable = sc_info_simple::gui_enable;

 private:
  static bool GuiEnable() { return sc_info_simple::gui_enable; }
  static Items SortByKeys(Items& item, std::vector<int> keys);
  static void RemoveEmptyWhere(Units& units, const std::vector<char>& keep);

  template <class T>
  static T& Deref(T& v) {
    return v;
  }
  template <class T>
  static T& Deref(T* p) {
    if (!p) throw std::invalid_argument("Functions: no record");
    return *p;
  }
  template <class T>
  static T& Deref(const std::shared_ptr<T>& p) {
    return Deref(p.get());
  }
  template <class T>
  static T& Deref(std::shared_ptr<T>& p) {
    return Deref(p.get());
  }
  template <class T>
  static T& Deref(const eng::Ref<T>& p) {
    return Deref(p.get());
  }
};

// Drop-down helpers.
class FunctionDropDown {
 public:
  static eng::DropdownOption Add(const std::string& text, const eng::AssetRef<eng::Sprite>& image = {});
};

// Canvas rectangle edges as distances from their anchors: each setter moves one edge and
// keeps the other coordinate of that corner.
class FunctionRectTransformParams {
 public:
  static void SetLeft(eng::RectTransform* rt, float value);
  static void SetRight(eng::RectTransform* rt, float value);
  static void SetTop(eng::RectTransform* rt, float value);
  static void SetBottom(eng::RectTransform* rt, float value);
};

template <class ScriptInfo>
Functions::Items Functions::SortInvetoryItem(Items& item, ScriptInfo&& script_info) {
  auto& info = Deref(script_info);
  std::vector<int> keys;
  keys.reserve(item.size());
  for (const auto& i : item) keys.push_back(Deref(info.objects.at(Deref(i).index)).price);
  return SortByKeys(item, std::move(keys));
}

template <class ScriptInfo>
void Functions::RemoveEmptyGlobalTypeUnit(ScriptInfo&& script_info, Units& units) {
  auto& info = Deref(script_info);
  std::vector<char> keep;
  keep.reserve(units.size());
  for (const auto& u : units) {
    const auto& e = Deref(u);
    keep.push_back(e.count > 0 || Deref(info.GetClanUnit(e.clan, e.type)).character);
  }
  RemoveEmptyWhere(units, keep);
}
