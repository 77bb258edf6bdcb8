/*
 * Brings one hero into the arena per CreateArenaCharacter call, as a coroutine that waits for the
 * hero's info and prefab, copies the prefab and has Place pose, layer and light the copy. Each
 * side writes its own info and root fields, so the two loads may finish in either order, and the
 * one that completes the pair introduces the heroes to each other. The other methods work from
 * those same fields and cope with a side that is still empty.
 */
#include "battle/scene/hero/WayriderLoader.h"

#include <exception>

#include "app/WayriderContainer.h"
#include "battle/scene/hero/HeroEventReceiver.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/CharacterEventID.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "common/Wayrider.h"
#include "engine/Instantiate.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"

ENGINE_TYPE(Corvane::WayriderLoader, engine::Behaviour);

namespace Corvane {

engine::Routine WayriderLoader::CreateArenaCharacter(std::string wayriderId, bool isLocal) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) {
    Tolvar::Log::Error("WayriderLoader",
                       "WayriderLoader: no hero container to load hero '" + wayriderId + "' from");
    co_return;
  }
  std::shared_ptr<AssetLoader::Request<WayriderInfo>> infoRequest;
  WayriderContainer::GameObjectRequest prefabRequest;
  try {
    // Both requests are made before either is awaited, so the two loads can overlap.
    infoRequest = heroes->GetWayriderInfoAsync(wayriderId);
    prefabRequest = heroes->GetArenaPrefabAsync(wayriderId);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("WayriderLoader",
                       "WayriderLoader: hero '" + wayriderId + "' cannot be loaded: " + e.what());
    co_return;
  }
  co_await infoRequest;
  co_await prefabRequest;
  (isLocal ? _localInfo : _remoteInfo) = infoRequest->Result();
  engine::Ref<engine::GameObject> prefab = prefabRequest->Result();
  // The side's info is already stored here, so after a failed prefab GetCharacterID can still
  // answer for a side whose root this load did not set.
  if (!prefab) {
    Tolvar::Log::Error("WayriderLoader", "Arena prefab is null. Run Clear Editor Asset Cache");
    co_return;
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab);
  engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
  if (!root) {
    Tolvar::Log::Error("WayriderLoader",
                       "WayriderLoader: the arena model of hero '" + wayriderId + "' has no WayriderRoot");
    engine::Object::Destroy(engine::Ref<engine::Object>(copy.get()));
    co_return;
  }
  (isLocal ? LocalRoot : RemoteRoot) = root;
  // The root has to be in its side's field before this call: Place hides models through
  // DisableWRRoot, which reaches them only through those two fields, so a copy not yet stored
  // would not be hidden.
  Place(*root, isLocal);
  if (IHeroEventReceiver* receiver = root->EventReciever(); receiver && root->ArenaAnimatorCtrl())
    receiver->SetAnimatorCtrl(root->ArenaAnimatorCtrl());
  // The first side to finish finds the other root empty and skips this. If the local hero is in
  // first, the remote load passes the test and sets both receivers, each with the other side's
  // CharacterID.
  if (LocalRoot && RemoteRoot && _localInfo && _remoteInfo) {
    if (IHeroEventReceiver* r = LocalRoot->EventReciever()) r->SetOpponentCharacter(_remoteInfo->CharacterID);
    if (IHeroEventReceiver* r = RemoteRoot->EventReciever()) r->SetOpponentCharacter(_localInfo->CharacterID);
  }
}

void WayriderLoader::Place(WayriderRoot& root, bool isLocal) {
  // These checks only log; placement goes on below in either case.
  if (!root.FaceAnimator)
    Tolvar::Log::Error("WayriderLoader", "WayriderLoader: the arena model '" + root.gameObject().name() +
                                             "' has no face animator; it stands as built");
  else if (!root.ArenaAnimatorCtrl())
    Tolvar::Log::Error("WayriderLoader", "WayriderLoader: the arena model '" + root.gameObject().name() +
                                             "' has no arena animator controller; it stands as built");
  DisableWRRoot(true);
  // The pedestal moves before the model because the model takes its pose from the pedestal. With
  // no marker the pedestal stays where it is and the model still stands on it; with no pedestal
  // the model keeps the pose it was instantiated with.
  if (engine::Ref<engine::Transform> marker = DynamicRef<>::FindById<engine::Transform>(PedestalId);
      marker && _wayriderPedestal)
    _wayriderPedestal->transform().SetPositionAndRotation(marker->position(), marker->rotation());
  root.Found = true;
  if (_wayriderPedestal)
    root.transform().SetPositionAndRotation(_wayriderPedestal->transform().position(),
                                            _wayriderPedestal->transform().rotation());
  const int32_t layer = engine::Layers::NameToLayer(isLocal ? LocalLayer : RemoteLayer);
  if (layer < 0)
    Tolvar::Log::Error("WayriderLoader",
                       std::string("WayriderLoader: the layer '") + (isLocal ? LocalLayer : RemoteLayer) +
                           "' is not named; the hero keeps its layers and its lights light all");
  else
    Utils::MoveToLayer(root.transform(), layer);
  const int32_t side = isLocal ? WayriderRoot::Friendly : WayriderRoot::Enemy;
  // enableForWhom is a set of side bits: an object carrying both is switched on for either side,
  // one carrying neither is switched off, whatever state the prefab had.
  for (const SideToggle& t : root.ObjectsToToggle)
    if (t.obj) t.obj->SetActive((t.enableForWhom & side) != 0);
  for (const auto& l : root.LocalLights)
    if (l) l->gameObject().SetActive(isLocal);
  for (const auto& l : root.RemoteLights)
    if (l) l->gameObject().SetActive(!isLocal);
  // A negative layer must not reach the shift, since its unsigned value would exceed the 32 bits.
  // Layer 8, for example, gives the mask 1 << 8 = 256, which selects that layer alone. The other
  // side's lights keep their masks, as they were just switched off.
  if (layer >= 0)
    for (const auto& l : isLocal ? root.LocalLights : root.RemoteLights)
      if (l) l->SetCullingMask(static_cast<int32_t>(1u << static_cast<uint32_t>(layer)));
}

engine::Ref<engine::DataAsset> WayriderLoader::GetCharacterID(bool local) const {
  const engine::Ref<WayriderInfo>& info = local ? _localInfo : _remoteInfo;
  return info ? info->CharacterID : engine::Ref<engine::DataAsset>();
}

void WayriderLoader::DisableWRRoot(bool disabled) {
  if (LocalRoot) LocalRoot->gameObject().SetActive(!disabled);
  if (RemoteRoot) RemoteRoot->gameObject().SetActive(!disabled);
  if (_wayriderPedestal) _wayriderPedestal->SetActive(!disabled);
}

const UIAssets* WayriderLoader::GetUIAssets(bool isFriendly) const {
  // The returned pointer leads into the root component itself, so it is good only while that root
  // exists.
  const engine::Ref<WayriderRoot>& root = isFriendly ? LocalRoot : RemoteRoot;
  return root ? &root->uiAssets : nullptr;
}

void WayriderLoader::ExecuteWinEvent(IHeroEventReceiver* receiver) {
  if (receiver) receiver->ExecuteCharacterEvent(WinEvent);
}

}  // namespace Corvane
