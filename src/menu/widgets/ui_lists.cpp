/*
 * Builds canvas rows and item cells by copying a template, fills them and tracks which one is
 * picked. A list row is made whole by one AddElement call, while the item grid compares its cells
 * with the owner's list on each Update and adds, drops or rebinds cells until they agree. A filled
 * row or cell knows its collection and its own place, so a press on it comes back as a Select with
 * that place. Select moves the highlight, raises `selected` and plays the sound; nothing here
 * lowers the flag.
 */
#include "menu/widgets/ui_lists.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"

namespace {

// A shown copy of a collection's template under `parent`, at scale 1; null (logged once per
// collection) when the template is missing or does not carry the row or cell.
template <class Row>
Row* InstanceRow(const eng::Component& owner, const eng::Ref<eng::Transform>& row_template,
                 const eng::Ref<eng::RectTransform>& parent) {
  // Checked on the template before copying, so a template without the component leaves no stray
  // copy in the scene.
  if (!row_template || !row_template->gameObject()->GetComponent<Row>()) {
    eng::LogOnce(eng::LogLevel::Error, eng::DumpName(owner.gameObject()) + ": its template carries no " +
                                           Row::StaticInfo().name + "; nothing is shown");
    return nullptr;
  }
  eng::Object* copy = eng::Instantiate(*row_template->gameObject(), parent ? parent->transform() : nullptr);
  copy->transform().SetLocalScale(eng::Vector3(1, 1, 1));
  copy->SetActive(true);
  return copy->GetComponent<Row>();
}

// Switches only the component, so its object and children stay active. A missing part is skipped,
// so a template may leave parts out.
template <class C>
void ShowPart(const eng::Ref<C>& part, bool on) {
  if (C* c = part.get()) c->SetEnabled(on);
}

// The bar's row object is its parent.
void ShowBarRow(const eng::Ref<eng::RectTransform>& bar, bool on) {
  if (!bar) return;
  eng::Transform* row = bar->transform()->parent();
  (row ? row->gameObject() : bar->gameObject())->SetActive(on);
}

void SetText(const eng::Ref<eng::UI::Text>& t, const std::string& s) {
  if (eng::UI::Text* text = t.get()) text->text = s;
}

// An entry can be null inside the range, so the pointer is tested too; callers dereference the
// entry once this returns true.
bool ObjectKnown(const sc_info& info, int index) {
  return index >= 0 && index < static_cast<int>(info.objects.size()) && info.objects[static_cast<size_t>(index)];
}

void PlaySound(const eng::Component& owner) {
  if (auto* audio = owner.GetComponent<eng::AudioSource>()) audio->Play();
}

}  // namespace

// 25 gives a scale of 0.25, 150 gives 1 and -10 gives 0. NaN is caught first because its
// comparisons are false, so std::clamp would hand it back unchanged.
void SetCanvasBar(eng::RectTransform* bar, float value) {
  if (!bar) return;
  // A value past 0..100 would draw the bar longer than its frame or flipped.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
  bar->transform()->SetLocalScale(eng::Vector3(v / 100.0f, 1, 1));
}

// ---- ui_list ----

void ui_list_element::SetBar0(float value) { SetCanvasBar(bar_0.get(), value); }
void ui_list_element::SetBar1(float value) { SetCanvasBar(bar_1.get(), value); }

void ui_list_element::Select() {
  if (ui_list* list = script_list.get()) list->Select(index);
}

void ui_list::AddElement(int index, const eng::AssetRef<eng::Sprite>& picture, const std::string& _text, float _bar_0,
                         float _bar_1) {
  ui_list_element* row = InstanceRow<ui_list_element>(*this, element_template, parent_slot);
  if (!row) return;
  row->script_list = this;
  row->index = index;
  if (eng::UI::Image* img = row->image.get()) img->sprite = eng::UI::SpriteRef(picture);
  SetText(row->text, _text);
  SetText(row->number, std::to_string(index));
  ShowPart(row->image, true);
  // Bare `text`, `number`, `bar_0` and `bar_1` are this list's switches; the same names on `row`
  // are the row's parts. The picture has no switch.
  ShowPart(row->text, text);
  ShowPart(row->number, number);
  ShowBarRow(row->bar_0, bar_0);
  ShowBarRow(row->bar_1, bar_1);
  row->SetBar0(_bar_0);
  row->SetBar1(_bar_1);
  slot.push_back(row);
}

// `selected` and `select_index` survive a clear; Select checks the old index against the new row
// count before using it.
void ui_list::Clear() {
  for (const auto& row : slot)
    if (row) eng::Destroy(row->gameObject());
  slot.clear();
}

// A negative index picks row 0, but one past the end is ignored: with 3 rows, -1 selects row 0 and
// 3 does nothing.
void ui_list::Select(int index) {
  const int rows = static_cast<int>(slot.size());
  // With no rows a negative index would clamp into an empty range.
  if (!select || index >= rows || rows == 0) return;
  selected = true;
  // The old highlight goes off before the new one comes on, so picking the same row again leaves
  // it lit.
  if (select_index >= 0 && select_index < rows)
    if (ui_list_element* old = slot[static_cast<size_t>(select_index)].get()) ShowPart(old->select, false);
  index = std::clamp(index, 0, rows - 1);
  select_index = index;
  current_element = slot[static_cast<size_t>(index)];
  if (ui_list_element* row = current_element.get()) ShowPart(row->select, true);
  PlaySound(*this);
}

// ---- ui_inventory ----

void ui_inventory_item::Update() {
  if (!item) return;
  SetCanvasBar(health.get(), item->health);
  SetCanvasBar(condition.get(), item->condition);
  SetText(price, std::to_string(item->price));
  // destroyPending keeps a cell already on its way out from being destroyed twice. The grid's
  // `slot` keeps its entry, so the place still counts.
  if (destroy && item->health <= 0 && !gameObject()->destroyPending()) eng::Destroy(gameObject());
}

void ui_inventory_item::Select() {
  if (ui_inventory* grid = script_inventory.get()) grid->Select(index);
}

eng::AssetRef<eng::Sprite> ui_inventory::ItemPicture(sc_info* info, const ClassInventoryItem& it) {
  if (!info || !ObjectKnown(*info, it.index)) {
    eng::LogOnce(eng::LogLevel::Error, "An item names object " + std::to_string(it.index) +
                                           ", which the objects table does not hold; its cell stays empty");
    return {};
  }
  const auto& res = info->objects[static_cast<size_t>(it.index)]->image_res;
  return res ? res->GetSprite() : eng::AssetRef<eng::Sprite>();
}

// One cell at most is added or dropped per frame, and binding waits until the counts agree: when
// the owner puts 3 items in an empty list, three frames add a cell each and the fourth binds them.
// A null list counts as 0 items, so the binding loop then has no cells to visit and never
// dereferences `item`.
void ui_inventory::Update() {
  const size_t items = item ? item->size() : 0;
  if (slot.size() < items) {
    CreateSlot();
  } else if (slot.size() > items) {
    RemoveSlot();
  } else {
    for (size_t i = 0; i < slot.size(); ++i) {
      ui_inventory_item* cell = slot[i].get();
      if (!cell) continue;
      // The place too: after the first item leaves, the cells keep their items but move up.
      if (cell->item != (*item)[i] || cell->index != static_cast<int>(i)) SetSlot(cell, (*item)[i], static_cast<int>(i));
    }
  }
  // No cells give -1.
  select_index = std::min(std::max(select_index, 0), static_cast<int>(slot.size()) - 1);
}

// Unlike Update, this builds and fills the cells in one call. A null list is replaced by a new
// empty one, and a negative `_select` makes no selection and no sound.
void ui_inventory::SetItems(const Items& items, int _select) {
  item = items ? items : NewHeldList<std::shared_ptr<ClassInventoryItem>>();
  CreateSlots();
  if (_select >= 0) Select(_select);
}

void ui_inventory::CreateSlots() {
  Clear();
  if (!item) return;
  for (size_t i = 0; i < item->size(); ++i) CreateSlot((*item)[i], static_cast<int>(i));
}

ui_inventory_item* ui_inventory::CreateSlot() {
  ui_inventory_item* cell = InstanceRow<ui_inventory_item>(*this, element_template, parent_slot);
  if (!cell) return nullptr;
  cell->script_inventory = this;
  slot.push_back(cell);
  return cell;
}

ui_inventory_item* ui_inventory::CreateSlot(const std::shared_ptr<ClassInventoryItem>& _item, int index) {
  ui_inventory_item* cell = CreateSlot();
  if (cell) SetSlot(cell, _item, index);
  return cell;
}

void ui_inventory::RemoveSlot() {
  if (slot.empty()) return;
  if (ui_inventory_item* first = slot.front().get()) eng::Destroy(first->gameObject());
  slot.erase(slot.begin());
}

// Picture and price start empty and are written even when nothing was found, so a cell rebound to
// a missing item or an unknown object loses what it showed before.
void ui_inventory::SetSlot(ui_inventory_item* cell, const std::shared_ptr<ClassInventoryItem>& _item, int index) {
  if (!cell) return;
  cell->item = _item;
  cell->index = index;
  cell->destroy = destroy;
  sc_info* info = script_info.get();
  eng::AssetRef<eng::Sprite> picture;
  std::string price_text;
  if (!_item) {
    eng::LogOnce(eng::LogLevel::Error, eng::DumpName(gameObject()) + ": an empty entry in its item list; the cell stays empty");
  } else if (!info) {
    eng::LogOnce(eng::LogLevel::Error,
                 eng::DumpName(gameObject()) + " has no campaign database; its cells show no picture or price");
  } else {
    picture = ItemPicture(info, *_item);  // logs an object the table does not hold
    if (ObjectKnown(*info, _item->index)) price_text = std::to_string(info->CalculateItemPrice(_item, 1.0f));
  }
  if (eng::UI::Image* img = cell->image.get()) img->sprite = eng::UI::SpriteRef(picture);
  SetText(cell->price, price_text);
  SetText(cell->number, std::to_string(index));
  ShowPart(cell->image, true);
  ShowPart(cell->price, price);
  ShowPart(cell->number, number);
  ShowBarRow(cell->health, health);
  ShowBarRow(cell->condition, condition);
}

// The item list is untouched, so after a bare Clear the following Updates refill the grid a cell
// at a time.
void ui_inventory::Clear() {
  for (const auto& cell : slot)
    if (cell) eng::Destroy(cell->gameObject());
  slot.clear();
}

// Negative places are refused here, whereas ui_list turns them into row 0.
void ui_inventory::Select(int index) {
  const int cells = static_cast<int>(slot.size());
  if (!select || index < 0 || index >= cells) return;
  selected = true;
  if (select_index >= 0 && select_index < cells)
    if (ui_inventory_item* old = slot[static_cast<size_t>(select_index)].get()) ShowPart(old->select, false);
  select_index = index;
  if (ui_inventory_item* cell = slot[static_cast<size_t>(index)].get()) ShowPart(cell->select, true);
  // While cells outnumber items a place can lie past the list; `select_item` then keeps its
  // previous value.
  if (item && index < static_cast<int>(item->size())) select_item = (*item)[static_cast<size_t>(index)];
  PlaySound(*this);
}
