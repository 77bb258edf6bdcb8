#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"

namespace Corvane {

// Build settings; the running system reads only FatBuild.
class BuildPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(BuildPreferences)

 public:
  BuildPreferences() = default;

  bool BuildBundles = false;
  // The package carries every bundle and audio pack in its streaming assets.
  bool FatBuild = false;
  bool TruncateAndroidOBB = true;
  int64_t OBBExpansionSizeLimit = 2147483648LL;
  int64_t OBBNonBundleFileSizeCompressed = 89000000LL;
};

BOOST_DESCRIBE_STRUCT(BuildPreferences, (Tolvar::PrefScriptableObject),
                      (BuildBundles, FatBuild, TruncateAndroidOBB, OBBExpansionSizeLimit, OBBNonBundleFileSizeCompressed))

}  // namespace Corvane
