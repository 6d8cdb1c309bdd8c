#pragma once
// Helpers the campaign database's sources share: decimal text for element names, the clan
// numbers the rules name, and a checked object record.
#include <string>

#include "data/sc_info.h"

namespace info_parts {

template <class I>
std::string Num(I n) {
  return std::to_string(n);
}

// The element name of a clan in the save files.
inline std::string ClanElement(const ClassClan& cl) { return "cl_" + std::to_string(cl.index); }

// Clans with rules of their own.
inline constexpr int kTownClan = 4, kArenaClan = 8, kBanditClan = 15, kRebelClan = 20, kJinClan = 22, kModeClan = 23;

// The object record at an index; a range error (or a missing record) throws.
inline const ClassObject& Object(const sc_info& in, int index) {
  return records::Need(in.objects.at(static_cast<size_t>(index)), "object");
}

}  // namespace info_parts
