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

// The pictures of the business animals and the worker, by file name under campaign/pictures/.
const char* const kPictures[] = {"chicken", "pig", "cow", "worker"};
std::string PicturePath(const std::string& name) { return "campaign/pictures/" + name; }

void Object(sc_info& in, int index, const std::string& name, int name_row, int type, int price,
            EnumObjectConditionGlobalType global, EnumProductPriceType price_type, const std::string& picture) {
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
  o->image_res = std::make_shared<ResourcesTexture>();
  o->image_res->path = PicturePath(picture);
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
  Object(in, kChicken, "Chicken", 55, 14, 15, G::Animals, P::Livestock, kPictures[0]);
  Object(in, kPig, "Pig", 56, 14, 90, G::Animals, P::Livestock, kPictures[1]);
  Object(in, kCow, "Cow", 57, 14, 250, G::Animals, P::Livestock, kPictures[2]);
  // Hired, never carried: the price is his hiring fee.
  Object(in, kWorker, "Worker", 149, -1, 60, G::Other, P::None, kPictures[3]);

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

namespace {

bool WritePng(const std::filesystem::path& file, const PixelPicture& p) {
  std::filesystem::create_directories(file.parent_path());
  const std::string png = p.Png();
  return eng::File::WriteBytes(file, {reinterpret_cast<const uint8_t*>(png.data()), png.size()});
}

// An animal seen from the side, 32 x 32: body, head, legs, and its marks. White where the
// window tints it (an animal without a worker shows red).
PixelPicture Animal(int kind) {
  PixelPicture p(32, 32);
  const eng::Color32 white{250, 250, 250, 255}, dark{60, 50, 45, 255};
  if (kind == 0) {  // a hen
    p.Fill(9, 13, 23, 23, white);
    p.Fill(20, 8, 26, 14, white);
    p.Fill(21, 5, 25, 8, {220, 40, 40, 255});
    p.Fill(26, 10, 29, 12, {240, 180, 40, 255});
    p.Fill(6, 11, 10, 16, white);
    p.Fill(13, 23, 14, 28, {240, 180, 40, 255});
    p.Fill(18, 23, 19, 28, {240, 180, 40, 255});
  } else {  // a pig or a cow
    p.Fill(5, 11, 24, 22, white);
    p.Fill(23, 9, 30, 17, white);
    for (int x : {7, 11, 17, 21}) p.Fill(x, 22, x + 2, 28, white);
    if (kind == 1) {
      p.Fill(28, 13, 31, 16, {240, 150, 160, 255});
      p.Fill(3, 12, 5, 14, white);
    } else {
      p.Fill(9, 13, 14, 17, dark);
      p.Fill(17, 16, 21, 20, dark);
      p.Fill(24, 6, 25, 9, dark);
      p.Fill(28, 6, 29, 9, dark);
    }
  }
  return p;
}

PixelPicture Worker() {
  PixelPicture p(32, 32);
  const eng::Color32 skin{235, 200, 165, 255}, shirt{250, 250, 250, 255}, hat{150, 110, 60, 255};
  p.Fill(12, 3, 20, 6, hat);
  p.Fill(10, 6, 22, 7, hat);
  p.Fill(13, 7, 19, 13, skin);
  p.Fill(10, 13, 22, 23, shirt);
  p.Fill(7, 14, 10, 21, shirt);
  p.Fill(22, 14, 25, 21, shirt);
  p.Fill(11, 23, 15, 30, {90, 70, 50, 255});
  p.Fill(17, 23, 21, 30, {90, 70, 50, 255});
  return p;
}

}  // namespace

bool WritePictures(const std::filesystem::path& content_dir) {
  bool ok = true;
  for (int k = 0; k < 3; ++k) ok = WritePng(content_dir / (PicturePath(kPictures[k]) + ".png"), Animal(k)) && ok;
  ok = WritePng(content_dir / (PicturePath(kPictures[3]) + ".png"), Worker()) && ok;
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
  return WritePng(content_dir / "campaign/photos/town.png", p) && ok;
}

}  // namespace assets::town_content
