#pragma once
// Reads a file's bytes as they are on disk, bypassing the engine (tests check what it wrote).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

inline std::string ReadRaw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace test
