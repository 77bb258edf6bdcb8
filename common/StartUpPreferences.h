#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "common/PrefScriptableObject.h"
#include "engine/math/Vector2.h"

namespace Corvane {

// Start-up tuning: the camera's field-of-view adjustment per device and a
// forced match type.
class StartUpPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(StartUpPreferences)

 public:
  StartUpPreferences() = default;

  // Width and height of the aspect ratio the camera's field of view is tuned for.
  engine::Vector2 IdealAspectRatio{9.0f, 16.0f};
  std::vector<std::string> FOVAdjusterDeviceList;
  bool UseFOVAdjuster = false;
  std::vector<std::string> IPhoneXList;  // not read
  // When not Default, the match type used in place of the requested one.
  SharedConstants::MatchType MatchType = SharedConstants::MatchType::Default;
};

BOOST_DESCRIBE_STRUCT(StartUpPreferences, (Tolvar::PrefScriptableObject),
                      (IdealAspectRatio, FOVAdjusterDeviceList, UseFOVAdjuster, IPhoneXList, MatchType))

}  // namespace Corvane
