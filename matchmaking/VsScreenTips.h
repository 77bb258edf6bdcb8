/*
 * Holds the data the tip rotation runs on: which tips exist, how likely each is, where it applies
 * and how long the rotation waits between steps.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/SerializableDictionary.h"
#include "engine/DataAsset.h"

namespace Corvane {

// The versus screen's gameplay tips: localisation key to weight and
// platform, with the rotation's timings in seconds.
class VsScreenTips : public engine::DataAsset {
 public:
  // The rotation drops PC tips alone; All and Mobile are treated alike.
  enum class Platform : int32_t { All = 0, PC = 1, Mobile = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(Platform, All, PC, Mobile)

  struct TipData {
    // Relative to the other tips still in the cycle: 3 beside 1 and 1 is drawn first in 3 of 5
    // cases.
    float Weight = 0;
    VsScreenTips::Platform Platform = VsScreenTips::Platform::All;
  };

  // With these defaults the first tip comes after 0.5 s and a new one every 4 + 1 = 5 s.
  float TipFirstAppearanceDelay = 0.5f;
  float TipDisplayDuration = 4.0f;
  float TipSwapDelay = 1.0f;
  SerializableDictionary<std::string, TipData> TipLocKeyToPlatformMap;

  BOOST_DESCRIBE_CLASS(VsScreenTips, (engine::DataAsset),
                       (TipFirstAppearanceDelay, TipDisplayDuration, TipSwapDelay, TipLocKeyToPlatformMap),
                       (), ())
};
BOOST_DESCRIBE_STRUCT(VsScreenTips::TipData, (), (Weight, Platform))

}  // namespace Corvane
