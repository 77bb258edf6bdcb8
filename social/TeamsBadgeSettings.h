#pragma once

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane {

// The team badges a team may wear, each named by its Uuid on the wire.
class TeamsBadgeSettings {
 public:
  struct TeamsBadgeEntry {
    std::string Uuid;
    std::string UniqueName;
    bool Enabled = true;
  };

  std::vector<TeamsBadgeEntry> TeamsBadgeData;

  // An enabled entry picked uniformly, or the first entry when none is
  // enabled; an empty list throws std::out_of_range.
  template <class Rng>
  const TeamsBadgeEntry& GetRandomBadge(Rng& rng) const {
    if (TeamsBadgeData.empty()) throw std::out_of_range("TeamsBadgeSettings: no badge");
    std::vector<const TeamsBadgeEntry*> enabled;
    for (const auto& entry : TeamsBadgeData)
      if (entry.Enabled) enabled.push_back(&entry);
    if (enabled.empty()) return TeamsBadgeData.front();
    std::uniform_int_distribution<std::size_t> pick(0, enabled.size() - 1);
    return *enabled[pick(rng)];
  }
};

}  // namespace Corvane
