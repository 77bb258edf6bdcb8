#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/KernelTestSupport.h"

namespace engine::test {

// A component of bundle templates: records its life-cycle calls like Probe
// and has fields set by name.
class BundleTestFace : public test::Probe {
 public:
  int32_t power = 0;
  std::string title;
  std::vector<int32_t> costs;
  Ref<GameObject> glow;
  Ref<BundleTestFace> art;
  std::vector<Ref<Transform>> parts;
  BOOST_DESCRIBE_CLASS(BundleTestFace, (), (power, title, costs, glow, art, parts), (), ())
};

// A data asset of bundles (stands in for a version record).
class BundleTestAsset : public DataAsset {
 public:
  std::string Version;
  int32_t Count = 0;
  // Other assets of its bundle.
  Ref<BundleTestAsset> next;
  std::vector<Ref<BundleTestAsset>> parts;
  int enables = 0;
  void OnEnable() override { ++enables; }
  BOOST_DESCRIBE_CLASS(BundleTestAsset, (), (Version, Count, next, parts), (), ())
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (creating folders) under the folder.
  void Write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace engine::test
