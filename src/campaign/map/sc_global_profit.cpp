// sc_global_game: the weekly profit report, the production businesses' weekly report and
// their minute-by-minute production.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_profit_lookup.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "language/sc_language.h"

// Named, not anonymous: the game compiles in unity batches.
namespace profit_report {

using namespace profit_lookup;

constexpr int kProfitWindow = 23;  // EnumGWN profit
constexpr int kSlots = 5;          // production places of a building
constexpr int kFullStore = 100;    // waiting products that fill a warehouse

// Report row types (the profit window's labels).
enum Row {
  kWages = 0,
  kGarrison = 1,
  kCastles = 2,
  kTowns = 3,
  kDebt = 4,
  kShop = 5,  // + the shop business kind
  kVillages = 11,
  kPorts = 12,
  kTotal = 13,
  kTribute = 14,
  kTributePaid = 15,
  kSellers = 16,
  kSuppliers = 17,
  kWorkers = 18,
  kRent = 21,
  kHero = 22,
};

// A report being made: rows in order and their sum, in 64 bits so that no week overflows.
struct Report {
  std::vector<std::shared_ptr<ClassProfit>> rows;
  long long sum = 0;
  void Add(int type, long long money, const std::string& text = {}, int type2 = 0) {
    auto r = std::make_shared<ClassProfit>();
    r->type = type;
    r->type2 = type2;
    r->money = ClampInt(money);
    r->text = text;
    sum += r->money;
    rows.push_back(std::move(r));
  }
};

// A clan's name as the report shows it: the player's clan by its own name.
std::string ClanName(const ClassClan& c) { return c.index == 0 ? c.name : c.name_text; }

// Pays the week's sum through the database, closes the report with the debt or the total
// and opens the window.
void CloseReport(sc_global_game& g, Report& report) {
  sc_info& info = *g.script_info;
  const int a = ClampInt(report.sum);
  info.AddMoney(a);
  info.PayDept();
  auto last = std::make_shared<ClassProfit>();
  if (info.dept != 0) {
    last->type = kDebt;
    last->money = info.dept;
  } else {
    last->type = kTotal;
    last->money = a;
  }
  report.rows.push_back(std::move(last));
  g.profit = std::move(report.rows);
  if (g.script_windows) g.script_windows->ActivateWindow(true, kProfitWindow, true);
}

}  // namespace profit_report

void sc_global_game::Profit() {
  Ran("Profit");
  using namespace profit_report;
  if (!script_info) return;
  sc_info& info = *script_info;
  try {
    Report report;
    const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
    const int own = army ? army->clan : 0;
    const bool king = army && army->king == 1;

    // 1. The squad's wages: soldiers by level and price, heroes by their weekly fee.
    if (army && army->unit.size() >= 2) {
      long long wages = 0;
      bool soldiers = false;
      std::vector<std::pair<int, long long>> heroes;
      for (size_t e = 1; e < army->unit.size(); ++e) {
        const ClassGlobalTypeUnit& entry = Need(army->unit[e], "squad entry");
        const ClassGlobalUnit& type = UnitType(info, entry);
        if (type.hero) {
          heroes.emplace_back(type.unit, -static_cast<long long>(type.level) * info.hero_info->week_price);
        } else {
          soldiers = true;
          wages -= static_cast<long long>(entry.count) * type.level * type.price_index * 10;
        }
      }
      if (soldiers) report.Add(kWages, wages);
      for (const auto& [character, fee] : heroes) report.Add(kHero, fee, {}, character);
    }

    // 2. A king's domain: what his clan's places earn by kind, less their garrisons' pay.
    const ClassClan& clan = ClanAt(info, own);
    if (king && !clan.building.empty()) {
      long long garrison = 0, castles = 0, towns = 0, villages = 0, ports = 0;
      for (int b : clan.building) {
        const ClassGlobalMapUnit& place = MapRecord(info, b);
        const int m = static_cast<int>(static_cast<float>(place.profit) * 1.5f);
        const auto earn = [&] { return eng::Random::Range(m / 2, m); };
        switch (place.type_level) {
          case 2: castles += earn(); break;
          case 3: villages += earn(); break;
          case 4: towns += earn(); break;
          case 8: ports += earn(); break;
          default: break;
        }
        for (const auto& e : place.unit) {
          const ClassGlobalTypeUnit& entry = Need(e, "garrison entry");
          garrison -= static_cast<long long>(entry.count) * UnitType(info, entry).level * 7;
        }
      }
      report.Add(kGarrison, garrison);
      report.Add(kCastles, castles);
      report.Add(kTowns, towns);
      report.Add(kVillages, villages);
      report.Add(kPorts, ports);
    }

    // 3. Shop businesses, by kind, in every place not at war with the player's clan.
    for (size_t k = 0; k < bisnes.size(); ++k) {
      const int p = Need(bisnes[k], "business kind").profit;
      long long money = 0;
      for (const auto& b : buildings) {
        const sc_global_unit* place = b.get();
        if (!place || !place->script_build || AtWar(info, own, *place)) continue;
        const std::vector<bool>& owned = place->script_build->old_buisness;
        if (k < owned.size() && owned[k]) money += p + eng::Random::Range(-p / 2, p / 2);
      }
      if (money != 0) report.Add(kShop + static_cast<int>(k), money);
    }

    // 4. Tribute a king takes from each tributary clan, a share of every place it holds; a
    // heavy one sours the relation (applied once the report is made).
    std::vector<std::pair<int, int>> resentment;
    if (king && info.current_mod) {
      for (int c : info.current_mod->all_clans) {
        const ClassClan& x = ClanAt(info, c);
        const int b = x.tribute;
        if (b <= 0) continue;
        long long money = 0;
        for (int place : x.building) {
          const int p = MapRecord(info, place).profit;
          money += static_cast<long long>(b) * eng::Random::Range(p / 200, p / 100);
        }
        report.Add(kTribute, money, ClanName(x));
        if (b >= 10) resentment.emplace_back(c, eng::Random::Range(b / 10, b / 5));
      }
    }

    // 5. Tribute the king pays, by the worth of his own places.
    if (king && !clan.building.empty() && info.current_mod) {
      long long s = 0;
      for (int place : clan.building) {
        const int p = MapRecord(info, place).profit;
        s += eng::Random::Range(p / 200, p / 100);
      }
      for (int c : info.current_mod->all_clans) {
        const ClassClan& y = ClanAt(info, c);
        if (y.tribute_my > 0) report.Add(kTributePaid, -static_cast<long long>(y.tribute_my) * s, ClanName(y));
      }
    }

    for (const auto& [c, fall] : resentment) AddClanRespect(own, c, -fall);
    CloseReport(*this, report);
    eng::LogInfo("GlobalGame: the weekly profit report, " + std::to_string(profit.size()) + " rows, " +
                 (profit.back()->type == profit_report::kDebt ? "debt " : "total ") +
                 std::to_string(profit.back()->money));
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: the weekly profit stopped: ") + e.what());
  }
}

void sc_global_game::ProfitBuisness() {
  Ran("ProfitBuisness");
  using namespace profit_report;
  if (!script_info) return;
  sc_info& info = *script_info;
  try {
    const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
    const int own = army ? army->clan : 0;
    // The places whose businesses count this week: not at war with the player's clan.
    std::vector<sc_global_build*> places;
    std::vector<const sc_global_unit*> units;
    bool any = false;
    for (const auto& b : buildings) {
      const sc_global_unit* place = b.get();
      if (!place || !place->script_build || AtWar(info, own, *place)) continue;
      places.push_back(place->script_build.get());
      units.push_back(place);
      const auto& slots = place->script_build->create_buisness;
      for (size_t j = 0; j < slots.size() && j < kSlots; ++j)
        if (slots[j] && slots[j]->type > 0) any = true;
    }
    if (!any) return;

    long long rent = 0, sellers = 0, suppliers = 0, workers = 0;
    for (sc_global_build* build : places)
      for (size_t j = 0; j < build->create_buisness.size() && j < kSlots; ++j) {
        const ClassBuildBuisnes* slot = build->create_buisness[j].get();
        if (!slot || slot->type <= 0) continue;
        rent -= Kind(info, slot->type).build_price;
        if (slot->trader) sellers -= 450;
        if (slot->provider) suppliers -= 380;
        workers -= static_cast<long long>(slot->workers_count) * 100;
      }
    Report report;
    for (const auto& [type, money] : {std::pair{kRent, rent}, std::pair{kSellers, sellers},
                                      std::pair{kSuppliers, suppliers}, std::pair{kWorkers, workers}})
      if (money != 0) report.Add(type, money);

    // Sales: what each seller has sold of the waiting goods, slot by slot. The sums come
    // first, so that a bad record stops the report before any store is emptied.
    std::vector<ClassBuildBuisnes*> sold;
    for (size_t j = 0; j < kSlots; ++j)
      for (size_t p = 0; p < places.size(); ++p) {
        const auto& list = places[p]->create_buisness;
        ClassBuildBuisnes* slot = j < list.size() ? list[j].get() : nullptr;
        if (!slot || !slot->start || !slot->trader) continue;
        long long money = 0;
        for (int o : slot->product) money += ObjectAt(info, o).price;
        const ClassGlobalMapUnit* rec = units[p]->global_unit.get();
        report.Add(Kind(info, slot->type).profit_index, money, rec ? rec->name_text : std::string());
        sold.push_back(slot);
      }
    for (ClassBuildBuisnes* slot : sold) slot->product.clear();
    CloseReport(*this, report);
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: the business report stopped: ") + e.what());
  }
}

void sc_global_game::AddProductBuisness() {
  Ran("AddProductBuisness");
  using namespace profit_report;
  if (!script_info) return;
  sc_info& info = *script_info;
  try {
    const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
    const int own = army ? army->clan : 0;
    int made = 0;
    bool told_no_money = false;
    for (const auto& b : buildings) {
      const sc_global_unit* place = b.get();
      if (!place || !place->script_build || AtWar(info, own, *place)) continue;
      for (const auto& s : place->script_build->create_buisness) {
        ClassBuildBuisnes* slot = s.get();
        if (!slot || !slot->start || slot->type <= 0) continue;
        const ClassBuisneseCreate& kind = Kind(info, slot->type);
        // A supplier restocks an empty store, as far as the money goes.
        if (slot->food.empty() && slot->provider) {
          for (int n = 0; n < 10; ++n) {
            const int o = Pick(kind.food, "the business kind's supplies");
            const int price = ObjectAt(info, o).price;
            if (info.CheckMoney(price)) {
              slot->food.push_back(o);
              info.AddMoney(-price);
            } else if (!told_no_money) {
              told_no_money = true;
              InfoAdd(Functions::GetColorText(Label(14), InfoColor(7)));
            }
          }
        }
        const auto state = [&](int row) {
          InfoAdd(Functions::GetColorText(
              Text(*this, &sc_language::gwn_bisnes, kind.name_index) + ": " + Text(*this, &sc_language::gwn_other, row),
              eng::Color::white()));
        };
        if (slot->product.size() >= kFullStore) {
          state(76);
          continue;
        }
        if (slot->food.empty()) {
          state(75);
          continue;
        }
        // Each animal place the workers can tend may yield; the goods' worth in supplies is used up.
        const long long w = slot->workers_count, n = slot->animals_count, q = kind.animal_productivity;
        long long cost = 0;
        for (long long l = 0; l < n * q; ++l) {
          if (l < w * q * kind.one_worker_animals && eng::Random::Range(0, 100) <= kind.product_procent) {
            const int o = Pick(kind.products, "the business kind's products");
            cost += ObjectAt(info, o).price / 5;
            slot->product.push_back(o);
            ++made;
            if (slot->product.size() >= kFullStore) break;
          }
        }
        while (cost > 0 && !slot->food.empty()) {
          const int o = slot->food.front();
          cost -= ObjectAt(info, o).price;
          slot->food.erase(slot->food.begin());
        }
      }
    }
    if (made > 0)
      InfoAdd(Functions::GetColorText(Text(*this, &sc_language::gwn_create_buisnese, 6), InfoColor(8)) +
              Functions::GetColorText(" +" + std::to_string(made), eng::Color::green()));
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: production stopped: ") + e.what());
  }
}
