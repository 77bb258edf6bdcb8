/*
 * Provides the temporary folders and file reading used by the bundle tests, and registers their
 * two test classes with the engine so that JSON can name them.
 */
#include "engine/AssetBundleTestSupport.h"

#include <fstream>
#include <random>

#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::test::BundleTestFace, engine::test::Probe);
ENGINE_TYPE(engine::test::BundleTestAsset, engine::DataAsset);

namespace engine::test {

TempFolder::TempFolder() {
  std::random_device rd;
  // Two random numbers make a clash between parallel runs unlikely.
  path_ = std::filesystem::temp_directory_path() / ("bundles-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::test
