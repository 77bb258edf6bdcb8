#pragma once

#include <memory>

#include "cards/view/ContentCardPools.h"
#include "engine/Behaviour.h"

namespace Corvane {

// The application's card pools for the whole run: the content set's cards
// of the built content folder, read as the object wakes, in force wherever
// no battle has installed its own (the menus' card slots, collection lists,
// hero dialogs and inspect windows). The cards' templates are kept under
// this object, so they outlive the scenes that first asked for them.
// Main thread only.
class ApplicationCardPools final : public engine::Behaviour {
 public:
  ~ApplicationCardPools() override;
  // Null before the object wakes and after it is destroyed.
  ContentCardPools* Pools() const { return _pools.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<ContentCardPools> _pools;
};

}  // namespace Corvane
