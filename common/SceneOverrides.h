#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/PrefScriptableObject.h"

namespace Tolvar {

// Maps scene names to their orientation variants.
class SceneOverrides : public PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(SceneOverrides)

 public:
  enum class OrientationBehavior : int32_t { Default = 0, ForceLandscape = 1, ForcePortrait = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(OrientationBehavior, Default, ForceLandscape, ForcePortrait)

  static constexpr const char* LandscapeFormat = "{0}_Landscape";

  SceneOverrides() = default;

  OrientationBehavior OrientationSetting = OrientationBehavior::Default;

  // The live application's asset forces landscape.
  static bool IsLandscapeMode();
  bool IsLandscape() const { return OrientationSetting == OrientationBehavior::ForceLandscape; }
  // "{0}_Landscape" of the name when forcing landscape, else the name.
  std::string GetOverride(const std::string& sceneName) const;
  // GetOverride of the live application's asset; the name unchanged when the
  // application has none.
  static std::string GetSceneOverride(const std::string& sceneName);
};

BOOST_DESCRIBE_STRUCT(SceneOverrides, (PrefScriptableObject), (OrientationSetting))

}  // namespace Tolvar
