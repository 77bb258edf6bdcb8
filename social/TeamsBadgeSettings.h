#pragma once

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace Corvane {

// The team badges a team may wear, each named by its Uuid on the wire, with
// its picture and the tint of backgrounds behind it.
class TeamsBadgeSettings {
 public:
  struct TeamsBadgeEntry {
    std::string Uuid;
    std::string UniqueName;
    bool Enabled = true;  // random picks may choose it
    engine::Ref<engine::Sprite> Sprite;
    engine::Color Color{0, 0, 0, 1};

    // Both names set and a picture.
    bool RunValidation() const { return !Uuid.empty() && !UniqueName.empty() && static_cast<bool>(Sprite); }
  };
  using EntryPtr = std::shared_ptr<const TeamsBadgeEntry>;

  std::vector<TeamsBadgeEntry> TeamsBadgeData;
  // The picture of a badge id the list does not know.
  engine::Ref<engine::Sprite> ImageNotFound;

  // The first entry with that id, the same object for every lookup of it;
  // for an unknown id a new entry of no list (empty names, not enabled, the
  // image-not-found picture, white). Never empty.
  EntryPtr GetTeamsBadgeEntry(const std::string& uuid) const {
    for (const auto& entry : TeamsBadgeData)
      if (entry.Uuid == uuid) return EntryPtr(std::shared_ptr<const void>(), &entry);
    auto missing = std::make_shared<TeamsBadgeEntry>();
    missing->Enabled = false;
    missing->Sprite = ImageNotFound;
    missing->Color = engine::Color(1, 1, 1, 1);
    return missing;
  }

  // Every entry valid and no two sharing an id or a name.
  bool RunValidation() const {
    for (std::size_t i = 0; i < TeamsBadgeData.size(); ++i) {
      if (!TeamsBadgeData[i].RunValidation()) return false;
      for (std::size_t j = 0; j < i; ++j)
        if (TeamsBadgeData[i].Uuid == TeamsBadgeData[j].Uuid ||
            TeamsBadgeData[i].UniqueName == TeamsBadgeData[j].UniqueName)
          return false;
    }
    return true;
  }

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
