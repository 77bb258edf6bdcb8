#pragma once

#include <cstddef>

#include "engine/DataAsset.h"

namespace Corvane {

// An asset naming one hero character event (a timeline or facial-animation
// event of a hero model), matched by its name: two assets of the same name
// are the same event and hash alike.
class CharacterEventID : public engine::DataAsset {
 public:
  // The names are equal (ordinal).
  bool Equals(const CharacterEventID& other) const { return name() == other.name(); }
  std::size_t GetHashCode() const;

  // Both identities exist and name the same event. Two missing identities
  // count as different, so Same(none, none) is false and so is
  // !Differ(none, none).
  static bool Same(const engine::Ref<CharacterEventID>& a, const engine::Ref<CharacterEventID>& b) {
    return a && b && a->Equals(*b);
  }
  static bool Differ(const engine::Ref<CharacterEventID>& a, const engine::Ref<CharacterEventID>& b) {
    return !a || !b || !a->Equals(*b);
  }
};

}  // namespace Corvane
