// Type descriptions of the records in items.h, compiled once here.
#include "data/records/items.h"
#include "engine/core/fields.h"

// Lists all 20 members of the class in the order of their declaration, which makes a missing one
// easy to spot when the two are compared. A new member needs a line here as well as in the header.
void ClassObject::Reflect(eng::TypeBuilder<ClassObject>& t) {
  // A new object starts with zero numbers, empty pointers and lists, and enums at value 0. For
  // global_type that means ArmourWeapon and for physic_material SwordSpear, so a default there is
  // a real kind and not "unset", unlike price_type, where 0 is None.
  t.Field("name", &ClassObject::name)
      .Field("name_index", &ClassObject::name_index)
      .Field("price", &ClassObject::price)
      .Field("image_res", &ClassObject::image_res)
      .Field("type", &ClassObject::type)
      .Field("type2", &ClassObject::type2)
      .Field("global_type", &ClassObject::global_type)
      .Field("price_type", &ClassObject::price_type)
      .Field("condition_type", &ClassObject::condition_type)
      .Field("health_type", &ClassObject::health_type)
      .Field("physic_material", &ClassObject::physic_material)
      .Field("physic_material2", &ClassObject::physic_material2)
      .Field("rotation", &ClassObject::rotation)
      .Field("equip_pos", &ClassObject::equip_pos)
      .Field("equip_rot", &ClassObject::equip_rot)
      .Field("newest", &ClassObject::newest)
      .Field("dellete", &ClassObject::dellete)
      .Field("res_objects", &ClassObject::res_objects)
      .Field("info", &ClassObject::info)
      .Field("value", &ClassObject::value);
}
ENG_DEFINE_RECORD(ClassObject)

void ClassInventory::Reflect(eng::TypeBuilder<ClassInventory>& t) { t.Field("item", &ClassInventory::item); }
ENG_DEFINE_RECORD(ClassInventory)

void ClassInventoryItemList::Reflect(eng::TypeBuilder<ClassInventoryItemList>& t) {
  // The same key and element type as ClassInventory, but a distinct record type. The elements are
  // shared pointers, so an entry can be empty and an item can have other owners.
  t.Field("item", &ClassInventoryItemList::item);
}
ENG_DEFINE_RECORD(ClassInventoryItemList)

void ClassItemInventoryType::Reflect(eng::TypeBuilder<ClassItemInventoryType>& t) {
  // type starts at 0, which is Things. Equipment is -1 and has to be set explicitly.
  t.Field("item", &ClassItemInventoryType::item).Field("type", &ClassItemInventoryType::type);
}
ENG_DEFINE_RECORD(ClassItemInventoryType)

void ClassInventorySlot::Reflect(eng::TypeBuilder<ClassInventorySlot>& t) {
  // slot is left out because it points to a scene widget that is set at run time. After loading,
  // the widget has to be attached separately.
  t.Field("item", &ClassInventorySlot::item);
}
ENG_DEFINE_RECORD(ClassInventorySlot)

void ClassInventorySlotSimple::Reflect(eng::TypeBuilder<ClassInventorySlotSimple>& t) {
  // Only the item is declared, for the same reason as in ClassInventorySlot.
  t.Field("item", &ClassInventorySlotSimple::item);
}
ENG_DEFINE_RECORD(ClassInventorySlotSimple)

void ClassObjectCondition::Reflect(eng::TypeBuilder<ClassObjectCondition>& t) {
  // condition runs from best to worst, so the order of its elements carries meaning and must be
  // kept. condition_factor starts at 1, not 0, which leaves a multiplied wear unchanged.
  t.Field("name", &ClassObjectCondition::name)
      .Field("condition_factor", &ClassObjectCondition::condition_factor)
      .Field("type", &ClassObjectCondition::type)
      .Field("gender", &ClassObjectCondition::gender)
      .Field("condition", &ClassObjectCondition::condition);
}
ENG_DEFINE_RECORD(ClassObjectCondition)

void ClassObjectRes::Reflect(eng::TypeBuilder<ClassObjectRes>& t) {
  // transform is an eng::Ref and is still declared, so being a Ref is not in itself what keeps the
  // widget slots above out of their lists.
  t.Field("name", &ClassObjectRes::name).Field("transform", &ClassObjectRes::transform);
}
ENG_DEFINE_RECORD(ClassObjectRes)

void ClassBook::Reflect(eng::TypeBuilder<ClassBook>& t) {
  t.Field("index", &ClassBook::index)
      .Field("skill_first", &ClassBook::skill_first)
      .Field("skill_second", &ClassBook::skill_second)
      .Field("readed", &ClassBook::readed)
      .Field("process", &ClassBook::process);
}
ENG_DEFINE_RECORD(ClassBook)

void ClassClanShopObj::Reflect(eng::TypeBuilder<ClassClanShopObj>& t) {
  // obj is a list of plain ints. Whole records of this type are held by ClassCultureProduct
  // through its product list.
  t.Field("name", &ClassClanShopObj::name).Field("obj", &ClassClanShopObj::obj);
}
ENG_DEFINE_RECORD(ClassClanShopObj)

void ClassProduct::Reflect(eng::TypeBuilder<ClassProduct>& t) {
  // The two enums start differently: type at 0, which is Resources, and culture_product at None,
  // which is -1. A default ClassProduct therefore already counts as a Resources chain.
  t.Field("name", &ClassProduct::name)
      .Field("type", &ClassProduct::type)
      .Field("culture_product", &ClassProduct::culture_product)
      .Field("add_price_count", &ClassProduct::add_price_count)
      .Field("count", &ClassProduct::count)
      .Field("product", &ClassProduct::product);
}
ENG_DEFINE_RECORD(ClassProduct)

void ClassProductPrice::Reflect(eng::TypeBuilder<ClassProductPrice>& t) {
  // A default record has the price group None and 10 price steps.
  t.Field("type", &ClassProductPrice::type).Field("price_count", &ClassProductPrice::price_count);
}
ENG_DEFINE_RECORD(ClassProductPrice)

void ClassCultureProduct::Reflect(eng::TypeBuilder<ClassCultureProduct>& t) {
  // product holds shared pointers to ClassClanShopObj here, whereas the same key in ClassProduct
  // holds object indexes.
  t.Field("name", &ClassCultureProduct::name)
      .Field("type", &ClassCultureProduct::type)
      .Field("product", &ClassCultureProduct::product);
}
ENG_DEFINE_RECORD(ClassCultureProduct)

void ClassProfit::Reflect(eng::TypeBuilder<ClassProfit>& t) {
  // type and type2 are plain ints in this record, not enums, so the compiler does not restrict
  // their values.
  t.Field("money", &ClassProfit::money)
      .Field("type", &ClassProfit::type)
      .Field("type2", &ClassProfit::type2)
      .Field("text", &ClassProfit::text);
}
ENG_DEFINE_RECORD(ClassProfit)

void ClassBisnes::Reflect(eng::TypeBuilder<ClassBisnes>& t) {
  t.Field("price", &ClassBisnes::price).Field("profit", &ClassBisnes::profit);
}
ENG_DEFINE_RECORD(ClassBisnes)

void ClassBuisneseCreate::Reflect(eng::TypeBuilder<ClassBuisneseCreate>& t) {
  // resources is a list of ClassIntAndCount pointers, while objects, food and products are lists
  // of plain ints. A new list has to match the element type its readers expect.
  t.Field("name", &ClassBuisneseCreate::name)
      .Field("name_index", &ClassBuisneseCreate::name_index)
      .Field("profit_index", &ClassBuisneseCreate::profit_index)
      .Field("build_price", &ClassBuisneseCreate::build_price)
      .Field("one_worker_animals", &ClassBuisneseCreate::one_worker_animals)
      .Field("animals_index", &ClassBuisneseCreate::animals_index)
      .Field("animals_count", &ClassBuisneseCreate::animals_count)
      .Field("workers_index", &ClassBuisneseCreate::workers_index)
      .Field("workers_count", &ClassBuisneseCreate::workers_count)
      .Field("animal_productivity", &ClassBuisneseCreate::animal_productivity)
      .Field("product_procent", &ClassBuisneseCreate::product_procent)
      .Field("resources", &ClassBuisneseCreate::resources)
      .Field("objects", &ClassBuisneseCreate::objects)
      .Field("food", &ClassBuisneseCreate::food)
      .Field("products", &ClassBuisneseCreate::products);
}
ENG_DEFINE_RECORD(ClassBuisneseCreate)

void ClassBuildBuisnes::Reflect(eng::TypeBuilder<ClassBuildBuisnes>& t) {
  // The key is product in the singular, against products in ClassBuisneseCreate. The three flags
  // start as false and are independent of one another.
  t.Field("start", &ClassBuildBuisnes::start)
      .Field("trader", &ClassBuildBuisnes::trader)
      .Field("provider", &ClassBuildBuisnes::provider)
      .Field("type", &ClassBuildBuisnes::type)
      .Field("workers_count", &ClassBuildBuisnes::workers_count)
      .Field("animals_count", &ClassBuildBuisnes::animals_count)
      .Field("objects", &ClassBuildBuisnes::objects)
      .Field("product", &ClassBuildBuisnes::product)
      .Field("food", &ClassBuildBuisnes::food);
}
ENG_DEFINE_RECORD(ClassBuildBuisnes)

void ClassBooty::Reflect(eng::TypeBuilder<ClassBooty>& t) {
  // objects holds item instances through shared pointers, not the ints found under the same key in
  // the business records.
  t.Field("active", &ClassBooty::active).Field("money", &ClassBooty::money).Field("objects", &ClassBooty::objects);
}
ENG_DEFINE_RECORD(ClassBooty)
