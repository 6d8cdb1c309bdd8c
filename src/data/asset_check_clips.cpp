#include "data/asset_check.h"

namespace content_db::asset_rules {

void Clips(const sc_info&, const std::filesystem::path&, Problems&) {}

}  // namespace content_db::asset_rules
