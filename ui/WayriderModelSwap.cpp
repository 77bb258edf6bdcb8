/*
 * Replaces the hero model in the main menu and hands the view from the old camera to the new one.
 * UpdateUi and PlayIntro start UpdateUiRoutine, which fetches the viewed hero and the roster;
 * ChangeWayrider loads the hero's info and drops requests that need no swap. StartSwap stops a
 * running swap, sets the old camera aside and starts ChangeTextsAndScene, which does the visible
 * work. _currentCharacter is the hero last asked for, while _modelRoot is the model in the scene.
 * Every exit of ChangeTextsAndScene clears _characterSwapCO.
 */
#include "ui/WayriderModelSwap.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/AssetLoader.h"
#include "app/WayriderContainer.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/EnvironmentLightCtrl.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/App.h"
#include "common/CharacterEventID.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "common/Wayrider.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderService.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Light.h"
#include "engine/routine/Waits.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/MainMenuEnvironRoot.h"

ENGINE_TYPE(Corvane::WayriderModelSwap, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kModelSwapTag = "WayriderModelSwap";
// Frames an intro gets to start before the swap goes on without holding it.
constexpr int32_t kIntroStartFrames = 30;

// A plain pointer that owns nothing. OnEnable sets it; OnDisable and the destructor clear it, so
// Instance() does not return an object that is gone.
WayriderModelSwap* g_instance = nullptr;

}  // namespace

WayriderModelSwap::WayriderModelSwap()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _mainMenuEnvironRoot(DynamicRef<>::SearchByType<MainMenuEnvironRoot>()),
      _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

WayriderModelSwap::~WayriderModelSwap() {
  if (g_instance == this) g_instance = nullptr;
}

WayriderModelSwap* WayriderModelSwap::Instance() { return g_instance; }

bool WayriderModelSwap::IsSwapping() const { return _characterSwapCO.running(); }

// A hero without an entry counts as 0, which is also the index of its first intro.
int32_t WayriderModelSwap::IntroCount(const std::string& wayriderId) const {
  auto found = _wrLoadCounter.find(wayriderId);
  return found == _wrLoadCounter.end() ? 0 : found->second;
}

void WayriderModelSwap::OnEnable() {
  Tolvar::Log::Assert(g_instance == nullptr, "multiple instances of wr model swap");
  g_instance = this;
}

void WayriderModelSwap::OnDisable() {
  Tolvar::Log::Assert(g_instance == this, "wr model swap singleton in illegal state");
  // Compared before clearing, so an instance that has been replaced does not erase the pointer to
  // its successor.
  if (g_instance == this) g_instance = nullptr;
}

void WayriderModelSwap::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value())
    decks->OnWayriderModelUpdated.Remove(this, &WayriderModelSwap::UpdateUi);
}

void WayriderModelSwap::Start() { StartCoroutine(Create()); }

// Waits in turn for the app's children, the end of the loading screen, the initialised hero
// selection and the deck view model. The app and the events view model are looked up again each
// frame, because either may still be null.
engine::Routine WayriderModelSwap::Create() {
  co_await Tolvar::App::IsDoneStartingChildren();
  while (true) {
    engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    if (app && app->LoadingScreenFinished) break;
    co_await engine::NextFrame{};
  }
  co_await _eventsViewModel->Wait();
  while (true) {
    engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
    if (events && events->SelectedWayriderInitialized) break;
    co_await engine::NextFrame{};
  }
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    decks->OnWayriderModelUpdated.Add(this, &WayriderModelSwap::UpdateUi);
    _subscribed = true;
  }
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // Without a purchased first hero only the first update is skipped. The subscription above
  // already stands, so a later model event can still bring up a model.
  if (!nue || !nue->HasFirstWayriderPurchased()) co_return;
  engine::Routine first = UpdateUiRoutine(false);
  co_await first;
}

void WayriderModelSwap::UpdateUi() {
  if (isActiveAndEnabled()) StartCoroutine(UpdateUiRoutine(false));
}

// Passing true makes a change of ownership count as a reason to swap: a hero already on show is
// rebuilt, with its intro, once it has become owned.
void WayriderModelSwap::PlayIntro() {
  if (isActiveAndEnabled()) StartCoroutine(UpdateUiRoutine(true));
}

engine::Routine WayriderModelSwap::UpdateUiRoutine(bool checkOwnership) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto viewed = decks->GetViewedWayrider();
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(viewed);
  co_await engine::EnumPtr(roster);
  // A failed roster request leaves the list empty, so every hero then counts as not owned. A
  // failed request for the viewed hero ends the update and keeps the present model.
  _wayriders.clear();
  if (MetaViewModel::Succeeded(roster) && roster->Result()) _wayriders = *roster->Result();
  if (!MetaViewModel::Succeeded(viewed)) co_return;
  engine::Routine change = ChangeWayrider(viewed->Result(), checkOwnership);
  co_await change;
}

bool WayriderModelSwap::OwnedIn(const std::vector<WayriderResponse>& roster, const std::string& wayriderId) {
  auto found = std::find_if(roster.begin(), roster.end(),
                            [&](const WayriderResponse& hero) { return hero.WayriderId == wayriderId; });
  return found != roster.end() && found->Owned;
}

// The two infos are compared by address, not by id. A different info always needs a swap. For the
// same one, owned now but not when it was built, the answer is true with checkOwnership and false
// without it.
bool WayriderModelSwap::NeedsSwap(const WayriderInfo* loaded, const WayriderInfo* current,
                                  bool checkOwnership, bool owned, bool currOwned) {
  return !(loaded == current && (!checkOwnership || owned == currOwned));
}

// The id is taken by value because the routine suspends and must not depend on the caller's string
// still being alive.
engine::Routine WayriderModelSwap::ChangeWayrider(std::string wrId, bool checkOwnership) {
  if (wrId.empty()) co_return;
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) {
    Tolvar::Log::Error(kModelSwapTag, "No hero container to load hero '" + wrId + "' from");
    co_return;
  }
  std::shared_ptr<AssetLoader::Request<WayriderInfo>> request;
  // The call can throw before any request exists, which would otherwise end the routine with an
  // exception. A request that finishes without an info is handled separately below.
  try {
    request = heroes->GetWayriderInfoAsync(wrId);
  } catch (const std::exception& e) {
    Tolvar::Log::Error(kModelSwapTag, "Hero '" + wrId + "' cannot be loaded: " + e.what());
    co_return;
  }
  co_await request;
  engine::Ref<WayriderInfo> info = request->Result();
  if (!info) {
    Tolvar::Log::Error(kModelSwapTag, "Hero '" + wrId + "' has no hero info");
    co_return;
  }
  if (!NeedsSwap(info.get(), _currentCharacter.get(), checkOwnership, OwnedIn(_wayriders, wrId), _currOwned))
    co_return;
  StartSwap(info);
}

void WayriderModelSwap::StartSwap(engine::Ref<WayriderInfo> info,
                                  engine::Ref<engine::GameObject> arenaTemplate) {
  if (!info) return;
  // Taken before _currentCharacter is overwritten; the swap needs the old id to reload the
  // previous hero's bundle.
  std::string prevWayriderId = _currentCharacter ? _currentCharacter->WayriderId : std::string();
  _currentCharacter = info;
  // A swap still in progress is stopped before the cameras are touched, so it cannot go on working
  // with a model that is about to be replaced.
  if (_characterSwapCO) StopCoroutine(_characterSwapCO);
  ReplaceSourceCam();
  StartCoroutine(UpdateCachedWayriderId(info));
  _characterSwapCO =
      StartCoroutine(ChangeTextsAndScene(info, std::move(prevWayriderId), std::move(arenaTemplate)));
}

// Keeps the outgoing camera alive as the starting point of the blend. At most one old camera is
// kept: the timer of an earlier one is stopped and that camera destroyed at once before the next
// takes its place.
void WayriderModelSwap::ReplaceSourceCam() {
  if (_destroyPrevCamCR) StopCoroutine(_destroyPrevCamCR);
  _destroyPrevCamCR = {};
  if (_currentDeleteCam)
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(_currentDeleteCam.get()));
  _currentDeleteCam = {};
  if (_modelRoot && _modelRoot->Camera) {
    // The brain is removed so that the old object no longer drives a view of its own. Detaching it
    // with its world position kept leaves the picture unchanged and saves the camera from being
    // destroyed with the model.
    engine::GameObject& camera = _modelRoot->Camera->gameObject();
    if (engine::Ref<engine::CameraBrain> brain = camera.GetComponent<engine::CameraBrain>())
      engine::Object::DestroyImmediate(engine::Ref<engine::Object>(brain.get()));
    camera.transform().SetParent(nullptr, true);
    camera.SetName(OldCameraName);
    _currentDeleteCam = engine::Ref<engine::GameObject>(&camera);
  }
  _destroyPrevCamCR = StartCoroutine(DestroyOldCamera());
}

engine::Routine WayriderModelSwap::DestroyOldCamera() {
  co_await engine::Seconds{OldCameraLifetime};
  if (_currentDeleteCam) engine::Object::Destroy(engine::Ref<engine::Object>(_currentDeleteCam.get()));
  _currentDeleteCam = {};
  // Cleared at the end, so that ReplaceSourceCam does not try to stop a timer that has already run
  // out.
  _destroyPrevCamCR = {};
}

// Stores the hero as the standard selection. In the event mode, or when the mode cannot be
// determined, nothing is stored and the earlier selection stays.
engine::Routine WayriderModelSwap::UpdateCachedWayriderId(engine::Ref<WayriderInfo> info) {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events || !info) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!MetaViewModel::Succeeded(mode) || !mode->Result()) co_return;
  if (mode->Result()->Type() == RunBasedEvents::ModeType::Event) co_return;
  if (WayriderService* heroes = _wayriderService.Find()) heroes->StandardSelectedWayriderId(info->WayriderId);
}

void WayriderModelSwap::StopLightFades(std::vector<engine::RoutineHandle>& fades) {
  for (engine::RoutineHandle& fade : fades)
    if (fade) fade.Stop();
  fades.clear();
}

engine::Routine WayriderModelSwap::FadeLight(engine::Ref<engine::Light> light, float startValue,
                                             float targetValue) {
  // Runs from 0 to 1 at the configured speed per second: at a speed of 2 the fade takes about half
  // a second, whatever the frame rate. The light is checked again after each frame because its
  // model may have been destroyed meanwhile.
  float fraction = 0.0f;
  while (fraction < 1.0f) {
    if (!light) co_return;
    light->SetIntensity(startValue + (targetValue - startValue) * fraction);
    fraction += engine::Time::deltaTime * _unownedLightingFadeInSpeed;
    co_await engine::NextFrame{};
  }
  // The last step lands on the authored intensity, not one step short of it.
  if (light) light->SetIntensity(targetValue);
}

// Searches only until a camera brain has been found; a failed search is repeated at the next swap.
// Only root objects are looked at, and the first one with the right name ends the search even if
// it has no brain.
void WayriderModelSwap::FindStageCamera() {
  if (_stageCam) return;
  for (const engine::Ref<engine::GameObject>& root :
       engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (root && root->name() == StageCameraName) {
      _stageCam = root->GetComponent<engine::CameraBrain>();
      break;
    }
  }
  if (!_stageCam)
    Tolvar::Log::Error(kModelSwapTag, "The active scene has no stage camera 'WrCam' with a camera brain");
}

engine::Routine WayriderModelSwap::ChangeTextsAndScene(engine::Ref<WayriderInfo> info,
                                                       std::string prevWayriderId,
                                                       engine::Ref<engine::GameObject> arenaTemplate) {
  // Fades from the previous swap act on lights of the model removed below, so they are stopped
  // first.
  StopLightFades(_lightFades);
  FindStageCamera();
  if (_modelRoot) {
    if (_modelRoot->EnvLightController) _modelRoot->EnvLightController->SetLightLevel(1.0f);
    engine::GameObject& old = _modelRoot->gameObject();
    old.SetActive(false);
    engine::Object::Destroy(engine::Ref<engine::Object>(&old));
    _modelRoot = {};
    // The reload comes after the old model has been given up. On the first swap there is no
    // previous hero and the step is skipped.
    if (!prevWayriderId.empty()) {
      if (engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>()) {
        engine::Routine reload =
            loader->ReloadBundle(AssetLoader::MirelleAssetBundle::GetWayriderBundleById(prevWayriderId).Name);
        co_await reload;
      }
    }
  }
  const int32_t heroLayer = engine::Layers::NameToLayer(HeroLayerName);
  const int32_t environmentLayer = engine::Layers::NameToLayer(EnvironmentLayerName);
  co_await _mainMenuEnvironRoot->Wait();
  const engine::Scene hub =
      engine::SceneManager::GetSceneByName(Tolvar::SceneOverrides::GetSceneOverride("HUD"));
  // Done before the model is instantiated. If the hub scene is missing or not loaded, the active
  // scene stays as it is.
  if (hub.IsValid() && hub.isLoaded() && !(engine::SceneManager::GetActiveScene() == hub))
    engine::SceneManager::SetActiveScene(hub);

  // A template handed to StartSwap skips the loading. A missing container and a failed call both
  // leave the template null and end in the check for _modelRoot below.
  if (!arenaTemplate) {
    engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
    WayriderContainer::GameObjectRequest request;
    try {
      if (heroes) request = heroes->GetArenaPrefabAsync(info->WayriderId);
    } catch (const std::exception& e) {
      Tolvar::Log::Error(kModelSwapTag,
                         "The arena model of hero '" + info->WayriderId + "' cannot be loaded: " + e.what());
    }
    if (request) {
      co_await request;
      arenaTemplate = request->Result();
    }
  }
  engine::Ref<engine::GameObject> model = arenaTemplate ? engine::Instantiate(*arenaTemplate) : nullptr;
  _modelRoot = model ? model->GetComponent<WayriderRoot>() : engine::Ref<WayriderRoot>();
  Tolvar::Log::Assert(static_cast<bool>(_modelRoot), "Failed to instantiate character arena prefab {0}",
                      info->name());
  // An instance without a WayriderRoot is of no use and would stay in the scene with nothing
  // referring to it, so it is destroyed here.
  if (!_modelRoot) {
    if (model) engine::Object::Destroy(engine::Ref<engine::Object>(model.get()));
    _characterSwapCO = {};
    co_return;
  }
  WayriderRoot& root = *_modelRoot;
  Tolvar::Log::Assert(root.Camera && root.FaceAnimator, "Arena prefab incorrect. Camera {0} faceAnimator {1}",
                      root.Camera ? root.Camera->gameObject().name() : std::string("null"),
                      root.FaceAnimator ? root.FaceAnimator->gameObject().name() : std::string("null"));
  // The incomplete model remains in _modelRoot, so the next swap removes it like any other.
  if (!root.Camera || !root.FaceAnimator) {
    _characterSwapCO = {};
    co_return;
  }
  // Worked out here, after the waits, from the roster as it stands now.
  const bool owned = OwnedIn(_wayriders, info->WayriderId);

  for (const engine::Ref<engine::Light>& light : root.MenuLights) {
    if (!light) continue;
    // The authored intensity is read as the fade's target before the fade sets the light to 0.
    // Lights of an owned hero keep their intensity from the start.
    if (!owned) _lightFades.push_back(StartCoroutine(FadeLight(light, 0.0f, light->intensity())));
    light->gameObject().SetActive(true);
    int32_t mask = 0;
    // A negative layer number means the name was not found, and shifting by it would be undefined.
    // Layers 8 and 9, for example, give 256 + 512 = 768.
    if (heroLayer >= 0) mask |= 1 << heroLayer;
    if (environmentLayer >= 0) mask |= 1 << environmentLayer;
    light->SetCullingMask(mask);
  }
  if (engine::Ref<MainMenuEnvironRoot> environment = _mainMenuEnvironRoot->Value()) {
    environment->ResetAmbientLight();
    environment->SetLightsActive(!root.ReplaceMainMenuLights);
    if (root.EnvLightController) root.EnvLightController->Renderers = environment->EnvironmentRenderers;
  }
  root.transform().Rotate(engine::Vector3::up(), 180.0f, engine::Space::Self);

  engine::Ref<CharacterEventReciever> receiver =
      root.FaceAnimator->gameObject().GetComponent<CharacterEventReciever>();
  // The character stays hidden while its intro is prepared and the cameras change over; the end of
  // the routine shows it again.
  if (receiver) {
    receiver->SetCharacterVisible(false);
    receiver->SetAnimatorCtrl(root.MenuAnimatorCtrl());
  }
  const int32_t count = IntroCount(info->WayriderId);
  _currOwned = owned;
  if (owned && receiver) {
    receiver->SetOverrideIndex(true);
    receiver->SetTimeLineIndex(count);
    // Counted before the intro starts, so a swap stopped halfway has used up its index too. A
    // hero's first intro gets index 0, the next one 1.
    _wrLoadCounter[info->WayriderId] = count + 1;
    // Without an intro event set the model shows without an intro.
    if (CharacterIntroEvent) {
      receiver->ExecuteCharacterEvent(CharacterIntroEvent, nullptr);
      int32_t waited = 0;
      // The wait is limited so that an intro that never starts cannot hold up the swap. Once it
      // plays it is paused near its beginning until the new camera is live. The receiver is
      // checked each time because it may vanish during a wait.
      while (receiver && !receiver->IsPlaying() && waited < kIntroStartFrames) {
        co_await engine::NextFrame{};
        ++waited;
      }
      if (receiver && receiver->IsPlaying())
        receiver->SetPause(true);
      else
        Tolvar::Log::Warn(kModelSwapTag, "The intro of hero '" + info->WayriderId +
                                             "' did not start; the model shows without it");
    }
  }
  root.FaceAnimator->transform().SetLocalPosition(root.FaceAnimator->transform().localPosition() +
                                                  root.MenuOffset());
  if (root.MainMenuVCam) root.MainMenuVCam->priority += root.MainMenuVCamPriorityIncrease;

  engine::GameObject& cameraObject = root.Camera->gameObject();
  cameraObject.SetActive(true);
  engine::Ref<engine::VirtualCamera> newCamera = cameraObject.GetComponent<engine::VirtualCamera>();
  if (newCamera) newCamera->priority = NewCameraPriority;
  // For a hero that is not owned, the hero's own brain must first reach the menu camera. The
  // zero-length cut lets it do so without a blend.
  if (!owned && root.MainMenuVCam) {
    if (engine::Ref<engine::CameraBrain> heroBrain = cameraObject.GetComponent<engine::CameraBrain>()) {
      heroBrain->defaultBlend = {engine::CameraBlendStyle::Cut, 0.0f};
      heroBrain->updateMethod = engine::BrainUpdateMethod::FixedUpdate;
      // A menu camera that is not live would never be reached.
      while (heroBrain && root.MainMenuVCam && root.MainMenuVCam->isActiveAndEnabled() &&
             heroBrain->activeVirtualCamera().get() != root.MainMenuVCam.get())
        co_await engine::NextFrame{};
      if (!root.MainMenuVCam || !root.MainMenuVCam->isActiveAndEnabled())
        Tolvar::Log::Error(kModelSwapTag, "The menu camera of hero '" + info->WayriderId + "' is not live");
    }
  }
  // The old camera's priority drops to 0 so that the new one wins. The blend has to be set before
  // the wait below, during which the stage camera changes over. Without an old camera the blend is
  // left unchanged.
  if (_currentDeleteCam) {
    if (engine::Ref<engine::VirtualCamera> oldCamera =
            _currentDeleteCam->GetComponent<engine::VirtualCamera>())
      oldCamera->priority = 0;
    if (_stageCam) {
      const bool authored = owned && DoTransition(_currentDeleteCam->transform(), cameraObject.transform());
      _stageCam->defaultBlend = authored ? root.MainMenuBlend
                                         : engine::CameraBlendDefinition{engine::CameraBlendStyle::EaseInOut,
                                                                         _unownedWRCamTransitionTime};
    }
  }
  if (newCamera && !newCamera->isActiveAndEnabled())
    Tolvar::Log::Error(kModelSwapTag, "The camera of hero '" + info->WayriderId + "' is not live");
  // The activity check keeps the loop from running for ever: the stage camera would never choose a
  // disabled camera.
  while (_stageCam && newCamera && newCamera->isActiveAndEnabled() &&
         _stageCam->activeVirtualCamera().get() != newCamera.get())
    co_await engine::NextFrame{};
  // Only now, with the stage camera on the new view, does the character appear and its held intro
  // continue.
  if (receiver) {
    receiver->SetCharacterVisible(true);
    receiver->SetPause(false);
  }
  if (engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>())
    heroes->OnWayriderChanged(engine::Ref<engine::GameObject>(&root.gameObject()));
  _characterSwapCO = {};
}

// Tells whether two camera poses are close enough for the model's authored blend. From (0, 1, -5)
// to (0.1, 1, -3) with the same direction the angle is 0, the distance about 2 and the sideways
// shift 0.1, so the answer is true; a shift of 0.2 makes it false. The test on z applies to the
// first position only, so swapping the arguments can change the result.
bool WayriderModelSwap::DoTransition(engine::Vector3 position1, engine::Vector3 forward1,
                                     engine::Vector3 position2, engine::Vector3 forward2) {
  // Unit directions whose dot product rounds past 1 still face the same way.
  const float dot = std::clamp(engine::Vector3::Dot(forward1, forward2), -1.0f, 1.0f);
  // The factor turns radians into degrees. A dot product of 0.985 is about 9.9 degrees and passes
  // the limit of 10; 0.98 is about 11.5 and does not.
  const float angle = std::acos(dot) * 57.29578f;
  return angle < 10.0f && engine::Vector3::Distance(position1, position2) < 5.0f && position1.z < -1.0f &&
         std::abs(position1.x - position2.x) < 0.15f;
}

bool WayriderModelSwap::DoTransition(const engine::Transform& cam1, const engine::Transform& cam2) {
  return DoTransition(cam1.position(), cam1.forward(), cam2.position(), cam2.forward());
}

}  // namespace Corvane
