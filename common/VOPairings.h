#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"

namespace Corvane {

// One listed pair of heroes and, optionally, its own opening lines.
struct SkarithPair {
  std::string WayriderId1, WayriderId2;
  bool OverrideEvents = false;
  std::string Override1, Override2;
  int32_t wrIndex1 = 0, wrIndex2 = 0;  // carried, not read
};
BOOST_DESCRIBE_STRUCT(SkarithPair, (),
                      (WayriderId1, WayriderId2, OverrideEvents, Override1, Override2, wrIndex1, wrIndex2))

// Which two-hero lines open a battle. Lines are hero character event names.
class VOPairings : public engine::DataAsset {
 public:
  std::string VoLine1, VoLine2;
  std::string MirrorMatchLine1, MirrorMatchLine2;
  std::vector<SkarithPair> Pairs;

  // The opening lines for a battle of heroA against heroB, first speaker's
  // line first, when a listed pair applies (its two ids are the two heroes
  // in either order); none otherwise. `askingHero` is the hero whose graph
  // asks; `askerIsPlayerOne` marks its side in a mirror match.
  struct Lines {
    std::string first, second;
    bool askerSpeaksFirst = false;
  };
  std::optional<Lines> LinesFor(std::string_view heroA, std::string_view heroB, std::string_view askingHero,
                                bool askerIsPlayerOne) const;

  BOOST_DESCRIBE_CLASS(VOPairings, (engine::DataAsset),
                       (VoLine1, VoLine2, MirrorMatchLine1, MirrorMatchLine2, Pairs), (), ())
};

}  // namespace Corvane
