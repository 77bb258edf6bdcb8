#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// The art of one league, an asset of the "league_info" bundle named exactly
// as the league's key; the one named key + "-open" is the art of its opened
// chest.
class LeagueInfo : public engine::DataAsset {
 public:
  std::string Name;
  engine::Ref<engine::Material> Highlight;  // the current league's highlight
  engine::Ref<engine::Sprite> Background;
  engine::Ref<engine::Sprite> ChestIcon;
  engine::Ref<engine::Sprite> LargeBackground;  // behind the chest header
  engine::Color RewardInsetColor;

  BOOST_DESCRIBE_CLASS(LeagueInfo, (engine::DataAsset),
                       (Name, Highlight, Background, ChestIcon, LargeBackground, RewardInsetColor), (), ())
};

// The trophy of one league, named the league's key + "-icon".
class LeagueIconInfo : public engine::DataAsset {
 public:
  engine::Ref<engine::Sprite> TrophyIcon;

  BOOST_DESCRIBE_CLASS(LeagueIconInfo, (engine::DataAsset), (TrophyIcon), (), ())
};

}  // namespace Corvane
