#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "battle/input/InputBoard.h"

namespace Corvane {

// The tutorial battle's limits on input, as the tutorial controller sets
// them. Outside a tutorial battle (InNueMode unset) nothing is limited.
struct InputTutorial {
  bool InNueMode = false;
  bool AllEnabled = false, OffRails = false;
  bool CanAttackAll = false;
  bool WRPowerEnabled = false;
  // Defender living id to the attackers it may block.
  std::map<int32_t, std::vector<int32_t>> PawnCanBlockLivingIDs;
  std::vector<int32_t> SpellCanTargetLivingIDs;
  // The one artifact that may be used, and its target if any.
  std::optional<std::pair<int32_t, std::optional<int32_t>>> ArtifactCanCastLivingIDs;
  std::vector<int32_t> AuraAllowedTargets;

  // The tutorial's restrictions are in force.
  bool Restricted() const { return InNueMode && !AllEnabled && !OffRails; }
  bool LimitInputs() const { return Restricted(); }
  bool MayBlock(int32_t defender, int32_t attacker) const {
    if (!Restricted()) return true;
    auto it = PawnCanBlockLivingIDs.find(defender);
    return it != PawnCanBlockLivingIDs.end() && ContainsId(it->second, attacker);
  }
  // The ids of the list that the tutorial lets a spell target, in the
  // tutorial's order.
  std::vector<int32_t> AllowedSpellTargets(const std::vector<int32_t>& targets) const {
    if (!LimitInputs()) return targets;
    std::vector<int32_t> out;
    for (int32_t id : SpellCanTargetLivingIDs)
      if (ContainsId(targets, id)) out.push_back(id);
    return out;
  }
  bool MayCastArtifact(int32_t artifact) const {
    return !Restricted() || (ArtifactCanCastLivingIDs && ArtifactCanCastLivingIDs->first == artifact);
  }
  bool MayUseHeroPower() const { return !Restricted() || WRPowerEnabled; }
};

}  // namespace Corvane
