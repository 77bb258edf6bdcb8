#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class DataAsset;
}

namespace Corvane {

class CharacterEventID;
class IHeroEventReceiver;
class WayriderInfo;
class WayriderRoot;
struct UIAssets;

// The arena's loader of the two hero models. CreateArenaCharacter loads one
// side's info and arena template ("ArenaPrefab" of the hero's bundle), copies
// the template, hides both models and the pedestal until match entry shows
// the arena, stands the copy on the pedestal (moved first onto the
// registered "WayriderPedestalTransform" when there is one), puts its tree
// on the side's real-time-light layer ("RealtimeLight_Player" or
// "RealtimeLight_Opponent") with its side's lights lighting only that layer,
// shows the side's objects and lights, gives the character receiver the
// arena controller and, once both sides are in, each receiver the other
// hero's identity. It never destroys a model.
//
// Faults end that side's load with one error line: an unknown hero, a
// template that does not load or has no WayriderRoot. A model without a face
// animator or an arena controller, or a layer the project has not named,
// is placed all the same (it stands in its template's pose) with one error
// line. Main thread only.
class WayriderLoader : public engine::Behaviour {
 public:
  static constexpr const char* PedestalId = "WayriderPedestalTransform";
  static constexpr const char* LocalLayer = "RealtimeLight_Player";
  static constexpr const char* RemoteLayer = "RealtimeLight_Opponent";

  engine::Ref<engine::GameObject> _wayriderPedestal;
  engine::Ref<CharacterEventID> WinEvent;
  engine::Ref<WayriderInfo> _localInfo;
  engine::Ref<WayriderInfo> _remoteInfo;
  engine::Ref<WayriderRoot> LocalRoot;
  engine::Ref<WayriderRoot> RemoteRoot;

  engine::Routine CreateArenaCharacter(std::string wayriderId, bool isLocal);
  engine::Ref<engine::DataAsset> GetCharacterID(bool local) const;
  void DisableWRRoot(bool disabled);
  // Null for a side without a model.
  const UIAssets* GetUIAssets(bool isFriendly) const;
  void ExecuteWinEvent(IHeroEventReceiver* receiver);
  // The placement part of a load, on a copied model: hide both models and
  // the pedestal, stand the model on the pedestal, layer, toggles, lights.
  void Place(WayriderRoot& root, bool isLocal);

  BOOST_DESCRIBE_CLASS(WayriderLoader, (engine::Behaviour), (_wayriderPedestal, WinEvent), (), ())
};

}  // namespace Corvane
