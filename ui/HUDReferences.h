#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class RectTransform;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

class HierarchyVisible;

// The HUD references of one island of the main-menu hub: the objects every
// island shares (the hub camera, top and bottom HUD, currency and
// experience icons, input blockers, display-name label), filled by the hub
// before it calls ReferencesSet; OnEnterScene when the island becomes the
// current one and OnExitScene on the previous island right before the next
// one enters (also when both are the same island). The base enter shows the
// section tracker and raises OnEnterSceneEvent; the base exit hides it and
// raises OnExitSceneEvent. Subclasses call the base first.
//
// Each one switches multi-touch input off when it wakes and on when it is
// destroyed. Main thread only.
class HUDReferences : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> HUDCamera;
  engine::Ref<engine::Transform> ShopIcon;
  engine::Ref<engine::RectTransform> GoldIcon, GemIcon, XpIcon, XpAwardParent, CollectionIcon;
  engine::Ref<engine::ParticleSystem> GoldSplash;
  engine::Ref<engine::GameObject> TopHudObj, BottomHudObj;
  std::vector<engine::Ref<engine::GameObject>> InputBlocker;
  engine::Ref<engine::TextGraphic> DisplayNameLabel;
  bool RefsSet = false;
  engine::Ref<HierarchyVisible> _sectionVisible;

  engine::Event<> OnEnterSceneEvent;
  engine::Event<> OnExitSceneEvent;

  virtual void ReferencesSet() { RefsSet = true; }
  virtual void OnEnterScene();
  virtual void OnExitScene();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  BOOST_DESCRIBE_CLASS(HUDReferences, (engine::Behaviour),
                       (HUDCamera, ShopIcon, GoldIcon, GemIcon, XpIcon, XpAwardParent, CollectionIcon,
                        GoldSplash, TopHudObj, BottomHudObj, InputBlocker, DisplayNameLabel, RefsSet),
                       (), (_sectionVisible))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::HUDReferences);
