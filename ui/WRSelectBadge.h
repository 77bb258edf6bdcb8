#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine
namespace RunBasedEvents {
class RunBasedEventsViewModel;
enum class ModeType : int32_t;
}  // namespace RunBasedEvents

namespace Corvane {

class DeckViewModel;
class InventoryViewModel;
struct WayriderResponse;
template <class T>
class DynamicRef;

// The notification badge on the way into hero selection: shown while the
// player could unlock a hero now, that is in the standard play mode, with at
// least one unit of hero currency and a hero not yet owned. It re-evaluates
// on inventory and play-mode changes and when enabled after one; a failed
// player-record or roster request leaves it as it was. Main thread only.
class WRSelectBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _badgeIcon;
  engine::Ref<engine::TextGraphic> _badgeLabel;

  WRSelectBadge();
  ~WRSelectBadge() override;

  void UpdateKeys();
  void UpdateUi() { UpdateKeys(); }
  engine::Routine UpdateKeysRoutine();
  bool ShouldUpdate() const { return _shouldUpdate; }

  // The badge's rule: the standard play mode (none: no mode answer), at
  // least one unit of hero currency and a hero not owned.
  static bool ShowsBadge(std::optional<RunBasedEvents::ModeType> mode, int32_t wrBucks,
                         const std::vector<WayriderResponse>& roster);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _runBasedEventsViewModel;
  bool _shouldUpdate = true;

  BOOST_DESCRIBE_CLASS(WRSelectBadge, (engine::Behaviour), (), (), (_badgeIcon, _badgeLabel))
};

}  // namespace Corvane
