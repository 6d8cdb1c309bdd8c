#pragma once
// Stand-in icons of the items: one small picture per object of the catalogue, its kind's
// silhouette on its kind's colour, a frame by its grade and the initials of its name, so the
// inventories, shops, the weapon wheel and the kill feed tell the items apart.
#include <filesystem>
class sc_info;

namespace assets::item_icons {

// Points every object but the empty one (0) and those with a picture of their own at its icon
// ("campaign/icons/..."; objects that would look alike share one).
void Link(sc_info& in);
// Writes the icon of every object Link pointed at one; false when one is not written.
bool Write(const sc_info& in, const std::filesystem::path& content_dir);

}  // namespace assets::item_icons
