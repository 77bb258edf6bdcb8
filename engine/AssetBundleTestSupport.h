#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"

namespace engine::test {

// A record holding a handle, as a list element of a field: an effect shown
// at a distance, on one side (a bit set: both sides is 3).
enum class BundleTestSide : int32_t { None = 0, Left = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(BundleTestSide, None, Left, Right)
struct BundleTestShot {
  Ref<GameObject> target;
  float distance = 0;
  BundleTestSide side = BundleTestSide::None;
};
BOOST_DESCRIBE_STRUCT(BundleTestShot, (), (target, distance, side))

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
  std::vector<BundleTestShot> shots;
  BOOST_DESCRIBE_CLASS(BundleTestFace, (), (power, title, costs, glow, art, parts, shots), (), ())
};

// A data asset of bundles (stands in for a version record).
class BundleTestAsset;
struct BundleTestLink {
  Ref<BundleTestAsset> asset;
  int32_t weight = 0;
};
BOOST_DESCRIBE_STRUCT(BundleTestLink, (), (asset, weight))

class BundleTestAsset : public DataAsset {
 public:
  std::string Version;
  int32_t Count = 0;
  // Other assets of its bundle.
  Ref<BundleTestAsset> next;
  std::vector<Ref<BundleTestAsset>> parts;
  std::vector<BundleTestLink> links;
  int enables = 0;
  void OnEnable() override { ++enables; }
  BOOST_DESCRIBE_CLASS(BundleTestAsset, (), (Version, Count, next, parts, links), (), ())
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
