#pragma once

#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Corvane {

class ResolutionMonitor;

// The arena scene's directory for match entry and the outro: per screen
// orientation its cameras, timelines and objects. On an orientation change
// the active set's objects are switched on and the other set's are switched
// off unless the active set lists them too. At start it loads the shared
// "Stadium" scene on top of the arena and objects to maintenance mode while
// it lives. Main thread only.
class ArenaReferences : public engine::Behaviour {
 public:
  static constexpr std::string_view StadiumName = "Stadium";

  // The objects of one orientation. The timelines are the objects that play
  // them (the engine has no timeline facility yet).
  struct References {
    std::vector<engine::Ref<engine::GameObject>> _enableList;
    engine::Ref<engine::GameObject> TurnOffDuringGameplayContainer;
    engine::Ref<engine::Camera> MainCam;
    engine::Ref<engine::Camera> _localPortraitCam;
    engine::Ref<engine::Camera> _remotePortraitCam;
    engine::Ref<engine::GameObject> ArenaIntro;
    engine::Ref<engine::GameObject> VezovavaraNUEIntro;
    engine::Ref<engine::GameObject> VezovavaraNUEIntro2;
    engine::Ref<engine::GameObject> EnterGameboard;
    engine::Ref<engine::GameObject> ArenaOutro;
  };

  References _portrait;
  References _landscape;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  const References& Active() const { return *_active; }
  engine::Ref<engine::Camera> MainCam() const { return _active->MainCam; }
  engine::Ref<engine::Camera> LocalPortraitCam() const { return _active->_localPortraitCam; }
  engine::Ref<engine::Camera> RemotePortraitCam() const { return _active->_remotePortraitCam; }
  engine::Ref<engine::GameObject> TurnOffDuringGameplayContainer() const {
    return _active->TurnOffDuringGameplayContainer;
  }
  bool Started() const { return _started; }

  void TogglePortraitCams(bool on);
  void DisableArenaRefs(bool disabled);
  void OnDimensionsChanged();
  // Subscribes to the monitor and applies its orientation once.
  void FollowMonitor(const engine::Ref<ResolutionMonitor>& monitor);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();

  const References* _active = &_portrait;
  std::vector<engine::Ref<engine::GameObject>> _stadiumRootObjs;
  bool _started = false;
  bool _objected = false;
};

// The plain anchors of the scene frame: a deck slot (Center, Edge) and a mana
// display (Middle, Bottom, Top).
struct TwoPointBattleSceneComponent {
  engine::Ref<engine::Transform> Center;
  engine::Ref<engine::Transform> Edge;
};
struct ThreePointBattleSceneComponent {
  engine::Ref<engine::RectTransform> Middle;
  engine::Ref<engine::RectTransform> Bottom;
  engine::Ref<engine::RectTransform> Top;
};

}  // namespace Corvane
