#include "data/asset_check.h"

namespace content_db {

std::vector<Problem> CheckAssets(const sc_info& info, const std::filesystem::path& content_root) {
  std::vector<Problem> out;
  asset_rules::Figures(info, content_root, out);
  asset_rules::Clips(info, content_root, out);
  asset_rules::Horse(info, content_root, out);
  asset_rules::Weapons(info, content_root, out);
  asset_rules::Siege(info, content_root, out);
  asset_rules::Scenes(info, content_root, out);
  return out;
}

}  // namespace content_db
