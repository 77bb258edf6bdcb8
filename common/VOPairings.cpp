/*
 * Picks the two opening lines of a battle from the first listed pair that matches both heroes in
 * either order, and tells whether the asking side speaks first.
 */
#include "common/VOPairings.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::VOPairings, engine::DataAsset);

namespace Corvane {

std::optional<VOPairings::Lines> VOPairings::LinesFor(std::string_view heroA, std::string_view heroB,
                                                      std::string_view askingHero,
                                                      bool askerIsPlayerOne) const {
  for (const SkarithPair& pair : Pairs) {
    const bool applies = (pair.WayriderId1 == heroA && pair.WayriderId2 == heroB) ||
                         (pair.WayriderId1 == heroB && pair.WayriderId2 == heroA);
    if (!applies) continue;
    const bool mirror = heroA == heroB;
    Lines lines;
    if (pair.OverrideEvents) {
      lines = {pair.Override1, pair.Override2};
    } else if (mirror) {
      lines = {MirrorMatchLine1, MirrorMatchLine2};
    } else {
      lines = {VoLine1, VoLine2};
    }
    // In a mirror match both sides have the same id, so comparing ids could not tell them apart;
    // the player-one flag decides instead.
    lines.askerSpeaksFirst = mirror ? askerIsPlayerOne : askingHero == pair.WayriderId1;
    return lines;
  }
  return std::nullopt;
}

}  // namespace Corvane
