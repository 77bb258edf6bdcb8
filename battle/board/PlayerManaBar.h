#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/board/ManaBondGem.h"
#include "battle/board/PlayerDataBinder.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// A side's mana as a row of gems: temporary mana fills the first gems, then
// standard, then (on the local side only) reserved; the rest of the gems up
// to the maximum are empty and the others hidden. Two markers sit on the
// last shown gem and the middle one. Main thread only.
class PlayerManaBar : public PlayerDataBinder {
 public:
  std::vector<engine::Ref<ManaBondGem>> _manaSlots;
  engine::Ref<engine::RectTransform> _manaBarTop;
  engine::Ref<engine::RectTransform> _manaBarCenter;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void OnManaChange();

  // The gem types for N gems (see the class comment); showReserved for the
  // local side.
  static std::vector<ManaBondGem::ManaType> GemTypes(int32_t gems, int32_t standard, int32_t temporary,
                                                     int32_t reserved, int32_t gemsShown, int32_t unreserved,
                                                     bool showReserved);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ClientPlayer> _player;

 public:
  BOOST_DESCRIBE_CLASS(PlayerManaBar, (PlayerDataBinder), (_manaSlots, _manaBarTop, _manaBarCenter), (), ())
};

}  // namespace Corvane
