#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"

namespace engine {
class TextColorGradient;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// Writes a player's display name into a text: a blank name shows the
// localized "guest"; a developer's name gets the developer gradient, a beta
// user's the beta gradient (a developer who is also a beta user gets the
// developer's), any other name no gradient (its colour kept).
class IsDeveloperSettings : public engine::DataAsset {
 public:
  engine::Ref<engine::TextColorGradient> _developerGradient, _betaUserGradient;

  void SetDisplayNameOnText(engine::TextGraphic& text, const std::string& displayName, bool isDeveloper,
                            bool isBetaUser) const;
  std::string GetDisplayName(const std::string& displayName) const;
  // SetDisplayNameOnText with the application's styling; without one (its
  // start logged the missing asset) the name shows as it came.
  static void ShowStyledName(engine::TextGraphic& text, const std::string& displayName, bool isDeveloper,
                             bool isBetaUser);
  // White glyphs coloured by the gradient alone.
  static void ApplyGradient(engine::TextGraphic& text,
                            const engine::Ref<engine::TextColorGradient>& gradient);

 private:
  BOOST_DESCRIBE_CLASS(IsDeveloperSettings, (engine::DataAsset), (), (),
                       (_developerGradient, _betaUserGradient))
};

}  // namespace Corvane
