// The production businesses a settlement's slots can hold and the settlement photo.
#include "campaign_town_content.h"

#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "engine/io/files.h"
#include "pixel_picture.h"

namespace assets::town_content {

namespace {

// Object indexes of the business animals and the worker; object_name rows 55-57 and 149.
constexpr int kChicken = 141, kPig = 142, kCow = 143, kWorker = 145;
// Goods the recipes name (the catalogue of the content tool).
constexpr int kPackHorse = 95, kDonkey = 96, kWood = 110, kStone = 111, kIron = 112, kFoodShelf = 117,
              kAnvil = 137, kInstruments = 138;
constexpr int kApples = 151, kCabbage = 152, kCheese = 156, kSausage = 157, kDriedMeat = 158, kSmokedMeat = 159,
              kFlour = 160, kWheat = 161, kMilk = 162, kEggs = 163, kOats = 170, kBarley = 171, kHay = 172, kStraw = 173;

void Object(sc_info& in, int index, const std::string& name, int name_row, int type, int price,
            EnumObjectConditionGlobalType global, EnumProductPriceType price_type) {
  if (static_cast<int>(in.objects.size()) <= index) in.objects.resize(static_cast<size_t>(index) + 1);
  auto o = std::make_shared<ClassObject>();
  o->name = name;
  o->name_index = name_row;
  o->price = price;
  o->type = type;
  o->global_type = global;
  o->price_type = price_type;
  o->condition_type = EnumObjectConditionType::Horse;
  o->health_type = EnumObjectHealthType::Health;
  o->info.assign(4, 0);
  o->value.assign(4, 0);
  in.objects[static_cast<size_t>(index)] = o;
}

struct Recipe {
  const char* name;
  int name_index;    // gwn_bisnes
  int profit_index;  // gwn_profit: what its seller's sales are booked as
  int rent;
  std::vector<std::pair<int, int>> resources;  // object, count
  std::vector<int> tools;
  int animal, animals, per_worker, workers;
  std::vector<int> food, products;
};

}  // namespace

void Businesses(sc_info& in) {
  using G = EnumObjectConditionGlobalType;
  using P = EnumProductPriceType;
  Object(in, kChicken, "Chicken", 55, 14, 15, G::Animals, P::Livestock);
  Object(in, kPig, "Pig", 56, 14, 90, G::Animals, P::Livestock);
  Object(in, kCow, "Cow", 57, 14, 250, G::Animals, P::Livestock);
  // Hired, never carried: the price is his hiring fee.
  Object(in, kWorker, "Worker", 149, -1, 60, G::Other, P::None);

  // Rents are weekly and land businesses earn 300 to 1200 a week, so a well-run production
  // pays for its rent, staff and wages.
  const std::vector<Recipe> recipes = {
      {"Coop", 0, 5, 150, {{kWood, 10}, {kStone, 4}}, {kFoodShelf}, kChicken, 10, 5, 2, {kOats, kBarley}, {kEggs}},
      {"Pigsty", 1, 6, 200, {{kWood, 15}, {kStone, 6}}, {kInstruments}, kPig, 6, 3, 2, {kBarley, kCabbage, kApples},
       {kSausage, kDriedMeat, kSmokedMeat}},
      {"Stable", 2, 7, 250, {{kWood, 20}, {kStone, 10}}, {kInstruments, kFoodShelf}, kCow, 4, 2, 2, {kHay, kStraw, kOats},
       {kMilk, kCheese}},
      {"Windmill", 3, 8, 300, {{kWood, 20}, {kStone, 20}}, {kInstruments}, kDonkey, 2, 2, 1, {kHay}, {kFlour}},
      {"Sawmill", 4, 9, 300, {{kWood, 10}, {kIron, 5}}, {kInstruments, kAnvil}, kPackHorse, 2, 1, 2, {kOats, kHay},
       {kWood}},
      {"Barn", 5, 20, 200, {{kWood, 25}, {kStone, 5}}, {}, kCow, 2, 2, 1, {kHay, kStraw}, {kWheat, kOats, kHay}},
  };
  in.buisnese_create.clear();
  auto none = std::make_shared<ClassBuisneseCreate>();
  none->name = "None";
  in.buisnese_create.push_back(none);
  for (const Recipe& r : recipes) {
    auto b = std::make_shared<ClassBuisneseCreate>();
    b->name = r.name;
    b->name_index = r.name_index;
    b->profit_index = r.profit_index;
    b->build_price = r.rent;
    b->one_worker_animals = r.per_worker;
    b->animals_index = r.animal;
    b->animals_count = r.animals;
    b->workers_index = kWorker;
    b->workers_count = r.workers;
    b->animal_productivity = 1;
    b->product_procent = 30;
    for (const auto& [object, count] : r.resources) {
      auto x = std::make_shared<ClassIntAndCount>();
      x->value = object;
      x->count = count;
      b->resources.push_back(x);
    }
    b->objects = r.tools;
    b->food = r.food;
    b->products = r.products;
    in.buisnese_create.push_back(b);
  }
  // Every settlement shows photo 0 of the first set.
  auto photos = std::make_shared<ResourcesTextures>();
  photos->path = {"campaign/photos/town"};
  in.res_unit_photo = {photos};
}

bool WritePhotos(const std::filesystem::path& content_dir) {
  // A walled town on a hill under an evening sky, 160 x 100.
  PixelPicture p(160, 100);
  for (int y = 0; y < 100; ++y) {
    const auto t = static_cast<uint8_t>(y * 2);
    p.Fill(0, y, 160, y + 1, {static_cast<uint8_t>(90 + t / 2), static_cast<uint8_t>(130 + t / 4), 200, 255});
  }
  p.Fill(0, 72, 160, 100, {70, 120, 50, 255});
  for (int x = 0; x < 160; ++x) p.Fill(x, 66 + (x % 37 < 18 ? x % 37 : 36 - x % 37) / 4, x + 1, 72, {80, 135, 60, 255});
  const eng::Color32 stone{150, 145, 135, 255}, dark{95, 90, 85, 255}, roof{160, 60, 45, 255};
  // Houses behind the wall.
  for (int i = 0; i < 7; ++i) {
    const int x = 34 + i * 14, top = 34 + (i * 7) % 11;
    p.Fill(x, top + 6, x + 11, 60, {200, 185, 150, 255});
    for (int k = 0; k < 6; ++k) p.Fill(x + k, top + 6 - k, x + 11 - k, top + 7 - k, roof);
  }
  // The wall with its battlements, two towers and the gate.
  p.Fill(20, 52, 140, 74, stone);
  for (int x = 20; x < 140; x += 8) p.Fill(x, 48, x + 4, 52, stone);
  for (int tx : {14, 128}) {
    p.Fill(tx, 36, tx + 18, 74, dark);
    for (int x = tx; x < tx + 18; x += 6) p.Fill(x, 32, x + 3, 36, dark);
    for (int k = 0; k < 9; ++k) p.Fill(tx + k, 24 + k, tx + 18 - k, 25 + k, roof);
  }
  p.Fill(72, 58, 88, 74, {60, 40, 25, 255});
  p.Fill(74, 56, 86, 58, {60, 40, 25, 255});
  const std::filesystem::path file = content_dir / "campaign/photos/town.png";
  std::filesystem::create_directories(file.parent_path());
  const std::string png = p.Png();
  return eng::File::WriteBytes(file, {reinterpret_cast<const uint8_t*>(png.data()), png.size()});
}

}  // namespace assets::town_content
