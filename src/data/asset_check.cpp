/*
 * Collects the problems of a content folder into one list instead of stopping at the first.
 * CheckContentDir checks the database, loads it and passes the result to CheckAssets, where each
 * rule appends to the same vector, so problems come out in call order.
 */
#include "data/asset_check.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/resources.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"

namespace content_db {

namespace {

// Every item's picture is a file of the content: the inventories, the shops, the weapon
// wheel and the kill feed draw it.
void ItemPictures(const sc_info& info, const std::filesystem::path& root, std::vector<Problem>& out) {
  for (size_t i = 0; i < info.objects.size(); ++i) {
    const ClassObject* o = info.objects[i].get();
    // Empty slots and items without a picture path are skipped, yet i still counts them, so the
    // reported index is the item's position in the table.
    if (!o || !o->image_res || o->image_res->path.empty()) continue;
    const std::string& path = o->image_res->path;
    // A path containing ".." is reported even if the file exists. The extension is joined to the
    // text first, so "a/b" is looked up as a/b.png under the root.
    if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(root / (path + ".png")))
      out.push_back({"objects", "objects[" + std::to_string(i) + "].image_res", "no picture \"" + path + "\""});
  }
}

}  // namespace

std::vector<Problem> CheckAssets(const sc_info& info, const std::filesystem::path& content_root) {
  std::vector<Problem> out;
  ItemPictures(info, content_root, out);
  asset_rules::Figures(info, content_root, out);
  asset_rules::Clips(info, content_root, out);
  asset_rules::Horse(info, content_root, out);
  asset_rules::Weapons(info, content_root, out);
  asset_rules::Siege(info, content_root, out);
  asset_rules::Scenes(info, content_root, out);
  asset_rules::Battle(info, content_root, out);
  asset_rules::BoneAnimation(info, content_root, out);
  asset_rules::CampaignMap(info, content_root, out);
  return out;
}

std::vector<Problem> CheckContentDir(const std::filesystem::path& content_root) {
  std::vector<Problem> out = CheckDir(content_root / "campaign", content_root / "language");
  auto info = std::make_unique<sc_info>();
  auto profile = std::make_unique<sc_info_simple>();
  if (!Load(*info, content_root / "campaign", profile.get()).ok()) return out;  // already reported
  for (Problem& p : CheckAssets(*info, content_root)) out.push_back(std::move(p));
  return out;
}

}  // namespace content_db
