#pragma once
// The asset rules of the content check: every model, clip, mask, template and scene the
// content and the code name exists under the content folder and carries the bones, children,
// events and objects the battle code looks up. Each area's rules are in asset_check_<area>.cpp.
#include <filesystem>
#include <vector>

#include "data/content_db.h"

class sc_info;

namespace content_db {

// Problems name the asset file (relative to content_root), the place in it and the rule.
std::vector<Problem> CheckAssets(const sc_info& info, const std::filesystem::path& content_root);

// The whole check of a content folder: the database (campaign/, language/) and, when the
// database loads, the asset rules.
std::vector<Problem> CheckContentDir(const std::filesystem::path& content_root);

namespace asset_rules {
using Problems = std::vector<Problem>;
void Figures(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Clips(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Horse(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Weapons(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Siege(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Scenes(const sc_info& info, const std::filesystem::path& root, Problems& out);
void Battle(const sc_info& info, const std::filesystem::path& root, Problems& out);
void BoneAnimation(const sc_info& info, const std::filesystem::path& root, Problems& out);
void CampaignMap(const sc_info& info, const std::filesystem::path& root, Problems& out);
}  // namespace asset_rules

}  // namespace content_db
