#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "battle/graphs/ClientProxy.h"
#include "common/Wayrider.h"
#include "engine/TypeCode.h"

namespace Corvane {

// The graph proxy of a hero, and the identity of its template. The battle
// player whose side the hero stands on comes from Initialize; the hero's
// own living id is the "LivingID" value of the hero's blackboard (the hero
// view's object, else the proxy's own). A hero has no run of its own: its
// side runs the hero's graphs of a trigger and ends with RunGraphComplete.
// Main thread only.
class WayriderProxy final : public ClientProxy {
 public:
  // The hero's board view.
  engine::Ref<Corvane::Wayrider> Wayrider;
  bool Visible = false;
  bool CanLoad = false;
  int32_t SortOrder = 0;

  // The hub of the player the hero stands for.
  engine::Ref<ClientStateBehaviour> ClientState() const override;
  // That player's living id; -1 before Initialize.
  int32_t PlayerLivingID() const override;
  // Asserts "Living ID not available in wayrider proxy blackboard" and gives
  // -1 when the hero's blackboard has no integer "LivingID".
  int32_t LivingID() const override;

  bool ShouldBeInAssetBundles() const { return CanLoad || Visible; }

  BOOST_DESCRIBE_CLASS(WayriderProxy, (), (Wayrider, Visible, CanLoad, SortOrder), (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::WayriderProxy);
