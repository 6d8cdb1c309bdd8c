#pragma once
// The towns' share of the campaign database: the production business types, the animals and
// the worker they take, and the settlement photo the town menus show.
#include <filesystem>

class sc_info;

namespace assets::town_content {

// Fills `buisnese_create` (entry 0 is no business), the business objects and `res_unit_photo`.
void Businesses(sc_info& in);
// Writes the photo and the animals' and worker's pictures under the content folder; false when
// one is not written.
bool WritePictures(const std::filesystem::path& content_dir);

}  // namespace assets::town_content
