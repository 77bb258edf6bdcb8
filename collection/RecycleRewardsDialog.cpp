/*
 * Plays a timeline of recycled cards and material particles, then reveals the list of rewards. The
 * dialog lays the rows first, makes a timeline instance and awaits its Play and Stop in turn. A
 * tap or a disable starts Stop early on the application object, which makes the waiting Play end.
 * The flags for playing and stopping on the timeline tie these routines together.
 */
#include "collection/RecycleRewardsDialog.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "cards/view/CardLoader.h"
#include "cards/view/ICardContext.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshFilter.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RecycleRewardsTimeline, engine::Behaviour);
ENGINE_TYPE(Corvane::RecycleRewardsDialog, CanvasDialog);

namespace Corvane {

// ---- timeline ----

bool RecycleRewardsTimeline::IsPlaying() const {
  // A duration of zero or less never plays. With a start at 10 and a duration of 3, time 12.9
  // still plays and time 13 does not.
  return isActiveAndEnabled() && _playing && _duration > 0 && engine::Time::time - _startedAt < _duration;
}

void RecycleRewardsTimeline::HideParticles() {
  for (const auto* systems : {&_burstParticleSystems, &_trickleParticleSystems})
    for (const auto& system : *systems)
      if (system) system->gameObject().SetActive(false);
}

bool RecycleRewardsTimeline::CardsLoading() const {
  return std::any_of(_cardLoaders.begin(), _cardLoaders.end(),
                     [](const auto& l) { return l && l->Loading(); });
}

engine::Routine RecycleRewardsTimeline::Play(engine::Ref<RecycleRewardsTimeline> timeline,
                                             RecycleInfo recycleInfo) {
  if (!timeline) co_return;
  const auto cards = recycleInfo.RecycledCards.value_or(std::vector<CardVariation>{});
  // Card i goes to loader i. Five cards with three loaders show the first three, and a null loader
  // skips its card.
  for (size_t i = 0; i < cards.size() && i < timeline->_cardLoaders.size(); ++i) {
    const auto& loader = timeline->_cardLoaders[i];
    if (!loader) continue;
    loader->SetMaster(engine::Ref<engine::Behaviour>(timeline.get()));
    loader->Load(std::make_shared<OwnedCardContext>(cards[i].CardId, cards[i].VariationId, 0), nullptr);
  }
  // All systems are hidden first, so those without a group of rewards stay hidden; the loop below
  // turns on the ones it fills.
  timeline->HideParticles();
  const auto rewards = recycleInfo.Rewards.value_or(std::vector<CraftingAmount>{});
  const size_t shown = std::min(rewards.size(), MaterialsShown);
  // Declared outside the loop, so a place whose mesh fails to load keeps the mesh of the previous
  // group, or null in the first group.
  std::array<engine::Ref<engine::Mesh>, GroupSize> meshes{};
  engine::Ref<AssetLoader> assets = DynamicRef<>::FindByType<AssetLoader>();
  for (size_t start = 0; start < shown; start += GroupSize) {
    // The last group may be smaller: with five materials shown and a group size of three, the
    // groups hold three and two.
    const size_t size = std::min(shown, start + GroupSize) - start;
    for (size_t k = 0; k < size; ++k) {
      engine::Ref<engine::GameObject> object =
          assets ? assets->Load<engine::GameObject>(
                       AssetLoader::MirelleAssetBundle::Crafting,
                       CraftingAssetUtil::GetMeshAddressableName(rewards[start + k].Currency))
                 : engine::Ref<engine::GameObject>();
      // A mesh that does not load leaves its place as it was.
      if (object)
        if (engine::Ref<engine::MeshFilter> filter = object->GetComponent<engine::MeshFilter>())
          meshes[k] = filter->sharedMesh();
    }
    // Cut to this group's size, so meshes left from a larger earlier group are not handed on.
    const std::vector<engine::Ref<engine::Mesh>> groupMeshes(
        meshes.begin(), meshes.begin() + static_cast<std::ptrdiff_t>(size));
    const size_t group = start / GroupSize;
    for (const auto* systems : {&timeline->_burstParticleSystems, &timeline->_trickleParticleSystems}) {
      // Group g drives burst system g and trickle system g; a missing or null one is skipped
      // without affecting the other.
      if (group >= systems->size() || !(*systems)[group]) continue;
      const auto& system = (*systems)[group];
      if (engine::Ref<engine::ParticleSystemRenderer> renderer =
              system->GetComponent<engine::ParticleSystemRenderer>())
        renderer->SetMeshes(groupMeshes);
      system->gameObject().SetActive(true);
    }
  }
  while (timeline && timeline->CardsLoading()) co_await engine::NextFrame();
  // Stop may have begun while the cards were loading; playback must not start after that.
  if (!timeline || timeline->_isStopping) co_return;
  timeline->_playing = true;
  // The duration counts from here, so loading time does not shorten the show.
  timeline->_startedAt = engine::Time::time;
  while (timeline && timeline->IsPlaying()) co_await engine::NextFrame();
}

engine::Routine RecycleRewardsTimeline::Stop(engine::Ref<RecycleRewardsTimeline> timeline) {
  // Both the dialog's flow and a tap can call this. The first call does the work; a later one
  // returns at once, without waiting for the first to finish.
  if (!timeline || timeline->_isStopping) co_return;
  timeline->_isStopping = true;
  ++timeline->_stops;
  // Makes IsPlaying false, which ends the loop in Play at its next check.
  timeline->_playing = false;
  timeline->HideParticles();
  while (timeline && timeline->CardsLoading()) co_await engine::NextFrame();
  co_await engine::NextFrame();
  // Destroys the whole object, not just this component, after the loaders have finished. The
  // dialog's reference then tests false.
  if (timeline) engine::Destroy(engine::Ref<engine::Object>(&timeline->gameObject()));
}

// ---- dialog ----

engine::Ref<RecycleRewardsDialog> RecycleRewardsDialog::Show(const RecycleInfo& recycleInfo) const {
  engine::Ref<RecycleRewardsDialog> dialog = ShowOnAppStack(*this, true);
  if (dialog) dialog->Init(recycleInfo);
  return dialog;
}

void RecycleRewardsDialog::Awake() {
  CanvasDialog::Awake();
  if (_tapControl) _tapControl->onClick.AddListener(this, &RecycleRewardsDialog::OnTap);
  // Hidden until ShowRewards reaches its end.
  if (_rewardsListParent) _rewardsListParent->SetActive(false);
}

void RecycleRewardsDialog::Init(const RecycleInfo& recycleInfo) {
  // Kept in a member so that OnEnable can start it when the dialog is not yet active here.
  _rewardsFlow = ShowRewards(recycleInfo);
  if (isActiveAndEnabled()) StartCoroutine(*_rewardsFlow);
}

void RecycleRewardsDialog::OnEnable() {
  if (_rewardsFlow) StartCoroutine(*_rewardsFlow);
}

void RecycleRewardsDialog::OnDisable() {
  // Stop needs several frames, so it runs on the application object and not on the dialog being
  // disabled.
  if (_timelineInstance) StopOnApp();
}

void RecycleRewardsDialog::StopOnApp() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(RecycleRewardsTimeline::Stop(_timelineInstance));
}

void RecycleRewardsDialog::SetItems(const std::vector<CraftingAmount>& items) {
  CraftingRows::Lay(items, _rowTemplate, _layoutGroup, _rowInstances, true, true);
}

engine::Routine RecycleRewardsDialog::ShowRewards(RecycleInfo recycleInfo) {
  SetItems(recycleInfo.Rewards.value_or(std::vector<CraftingAmount>{}));
  // Without a timeline template the list is revealed straight away.
  if (_rewardsTimelineTemplate) {
    _timelineInstance = engine::Instantiate(*_rewardsTimelineTemplate, &transform(), true);
    co_await RecycleRewardsTimeline::Play(_timelineInstance, recycleInfo);
    co_await RecycleRewardsTimeline::Stop(_timelineInstance);
  }
  if (_rewardsListParent) _rewardsListParent->SetActive(true);
}

void RecycleRewardsDialog::OnTap() {
  // While the timeline exists, a tap cuts it short; once it is gone, a tap closes the dialog. Taps
  // during the stopping change nothing, because Stop returns at once.
  if (!_timelineInstance) {
    Dismiss();
    return;
  }
  StopOnApp();
}

}  // namespace Corvane
