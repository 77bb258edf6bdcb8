/*
 * Drives one quest widget in its roles as list tile, popup and toast. Initialize must store the
 * quest first, because Prepare, the click handler and the popup's routines read it. Prepare then
 * shows either the populated or the vacant look. Clicks pass a gate held in the background image's
 * raycast flag and lead to the popup's callback, a claim or a refresh. InitPopupLifeTime starts
 * the popup's coroutine, which _interrupted can cut short and _popupEnded marks as done.
 */
#include "progression/quests/QuestTile.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/Utils.h"
#include "common/WaitBlocker.h"
#include "decks/AvatarSpriteMapping.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Selectable.h"
#include "net/GatewayConfiguration.h"
#include "progression/quests/DiscardQuestDialogue.h"
#include "progression/quests/ProgressFills.h"
#include "progression/quests/QuestViewModel.h"
#include "progression/quests/ViewParts.h"
#include "store/items/SkuLoader.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::Quest, Toastable);
ENGINE_TYPE_INSTANTIATE(Corvane::Quest);

namespace Corvane {

using ViewParts::SetShown;

using engine::AudioMiddleware;
using Mirelle::Quest::PlayerQuest;

namespace {}  // namespace

// The view model need not exist yet: the routines wait on this reference before they read its
// value.
Quest::Quest() : _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()) {}

void Quest::Initialize(PlayerQuest playerQuest, engine::Ref<HUDReferences> hudRefs,
                       engine::Ref<engine::Sprite> backgroundSprite) {
  if (!_uiPrefs) _uiPrefs = engine::DataAsset::CreateInstance<UIPreferences>();
  _playerQuest = std::move(playerQuest);
  _hudReferences = std::move(hudRefs);
  // A null sprite keeps the present background, which ToastQuest relies on when it passes none.
  if (backgroundSprite && _backgroundImage) _backgroundImage->SetSprite(backgroundSprite);
}

void Quest::SetAllowClick(bool allow) {
  // AllowClick reads this image's flag alone, so a tile without a background image takes no
  // clicks, whatever the vacant image's flag says.
  if (_backgroundImage) _backgroundImage->SetRaycastTarget(allow);
  if (_vacantBackgroundImage) _vacantBackgroundImage->SetRaycastTarget(allow);
}

engine::Routine Quest::Prepare(bool hideCloseButton) {
  co_await Tolvar::App::IsDoneStartingChildren();
  const bool vacant = _playerQuest.Discarded || _playerQuest.Claimed;
  SetShown(_questInfoObj, !vacant);
  SetShown(_populatedArtAssets, !vacant);
  SetShown(_rewardsHeaderText, !vacant);
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // While a tutorial object exists and is not completed, a vacant tile shows neither its quest
  // parts nor the vacant art.
  SetShown(_vacantAssets, vacant && (!nue || nue->HasCompletedNue()));
  if (vacant) {
    SetShown(_pinnedColorBacking, SharedConstants::IsPinned(_playerQuest.QuestType));
    // ScheduleRefresh gives up when the view model has no value, so the wait has to come first.
    co_await _questViewModel->Wait();
    ScheduleRefresh();
    co_return;
  }
  // A missing mapping (or bundle) leaves the portrait as it was.
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (_characterPortrait && loader &&
      loader->IsBundleLoaded(AssetLoader::MirelleAssetBundle::AvatarSprites.Name)) {
    auto mapping = loader->LoadAsync<AvatarSpriteMapping>(AssetLoader::MirelleAssetBundle::AvatarSprites,
                                                          AvatarSpriteMapping::AssetAddress);
    co_await mapping;
    // The load suspended this routine, so the portrait is tested again before use.
    if (engine::Ref<AvatarSpriteMapping> sprites = mapping->Result(); sprites && _characterPortrait) {
      _characterPortrait->SetSprite(sprites->SpriteFor(_playerQuest.QuestCharacter));
    }
  }
  if (_questDescription) {
    _questDescription->SetText(
        Format(Localization::GetLocalizedString(_playerQuest.Name), _playerQuest.Target));
  }
  if (_questProgressFill)
    _questProgressFill->SetFillAmount(ProgressFills::Fill(_playerQuest.Progress, _playerQuest.Target));
  if (_questProgressText) {
    _questProgressText->SetText(ProgressFills::QuestProgressText(_playerQuest.Progress, _playerQuest.Target));
  }
  // The tile shows the first two rewards only.
  const std::size_t shown = std::min<std::size_t>(_playerQuest.Skus.size(), 2);
  // Each pass suspends, so the layout is tested again every time. With five rewards, shown is 2
  // and the other three are not built; with none, the loop does not run.
  for (std::size_t i = 0; i < shown && _rewardLayout; ++i) {
    co_await SkuLoader::InstantiateSkuItemRoutine(_playerQuest.Skus[i], _rewardLayout,
                                                  SkuSpecification::SkuContext::Quest);
  }
  SetShown(_glow, _playerQuest.Finished);
  SetShown(_glint, _playerQuest.Finished);
  if (_claimButton) _claimButton->SetInteractable(_playerQuest.Finished);
  // Pinned, team and finished quests cannot be discarded. For example, an unfinished quest of
  // another type shows the button unless hideCloseButton is set, and loses it once Finished is
  // true.
  const bool neverDiscardable = SharedConstants::IsPinned(_playerQuest.QuestType) ||
                                _playerQuest.QuestType == SharedConstants::QuestType::Team ||
                                _playerQuest.Finished;
  SetShown(_discardButton, !neverDiscardable && !hideCloseButton);
}

void Quest::ScheduleRefresh() {
  // Stopping the earlier timer first keeps at most one pending per tile, since both Prepare and a
  // successful claim get here.
  _refreshTimer.Stop();
  engine::Ref<QuestViewModel> quests = _questViewModel->Value();
  if (!quests) return;
  // The callback fires much later, so it holds a reference it can test instead of a bare this.
  engine::Ref<Quest> self(this);
  _refreshTimer =
      StartCoroutine(Utils::CallAfterExpireTime(static_cast<double>(quests->QuestResetTime()), [self] {
        if (self) self->ShowRefresh();
      }));
}

void Quest::ShowRefresh() {
  SetShown(_refreshText, true);
  _refreshReady = true;
}

void Quest::OnPointerClick(engine::PointerEventData& eventData) {
  // The popup check comes after this gate, so a popup too needs a raycast-enabled background
  // before its callback is called.
  if (_isToastQuest || !AllowClick() || !TutorialAllowClick) return;
  if (_isPopup) {
    _popupClickedAction(eventData);
    return;
  }
  if (_playerQuest.Finished && !_playerQuest.Claimed && !_playerQuest.Discarded) {
    // Off until the list rebuilds the tile: one click, one claim.
    SetAllowClick(false);
    if (!_claimQuest.empty())
      AudioMiddleware::PostEvent(_claimQuest, engine::Ref<engine::GameObject>(&gameObject()));
    StartCoroutine(ClaimRoutine(_playerQuest));
  }
  // _refreshReady is set only by ShowRefresh, so clicks on a vacant tile do nothing before the
  // timer has run out.
  if (_refreshReady) StartCoroutine(RefreshRoutine());
}

// The quest is taken by value: the coroutine outlives the click, and the callback must get the
// quest that was claimed even if the tile is initialized again meanwhile.
engine::Routine Quest::ClaimRoutine(PlayerQuest quest) {
  engine::Ref<engine::Component> stakeholder(this);
  WaitBlocker::RequestBlock(stakeholder);
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await GatewayConfiguration::IsReady();
  co_await _questViewModel->Wait();
  auto claim = _questViewModel->Value()->ClaimQuest(quest.Name);
  co_await engine::EnumPtr(claim);
  // A failed claim skips both the callback and the timer, but still goes on to the unblock below,
  // which must match the request made at the start with the same stakeholder.
  if (!claim->IsFaulted()) {
    _claimedAction(quest);
    ScheduleRefresh();
  }
  WaitBlocker::RequestUnblock(stakeholder);
}

// Only marks the view model's quest data as stale; the tile itself changes nothing on screen here.
engine::Routine Quest::RefreshRoutine() {
  co_await _questViewModel->Wait();
  if (engine::Ref<QuestViewModel> quests = _questViewModel->Value()) quests->InvalidateQuestData();
}

void Quest::DiscardQuest() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // Unlike in Prepare, an unfinished tutorial blocks this only while its object is active and
  // enabled.
  if (_isToastQuest || (nue && nue->isActiveAndEnabled() && !nue->HasCompletedNue())) return;
  if (_discardQuestDialogue) _discardQuestDialogue->Show(_playerQuest.Name);
}

void Quest::InitPopupLifeTime(float lifeTime, bool newQuests, float initialProgress, float progressFillRate) {
  // These values are set before the coroutine starts, and stay in fields so that OnEnable can
  // start it again without arguments.
  _lifeTime = lifeTime;
  _newQuests = newQuests;
  _initialProgress = initialProgress;
  _progressFillRate = progressFillRate;
  _animator = GetComponent<engine::Animator>();
  if (_animator) {
    _animator->Play("Ready", 0, 0.0f);
    // A zero-length update applies the Ready pose now, without advancing time.
    _animator->Update(0.0f);
  }
  _popupLifeTimeRoutine = StartCoroutine(PopupRoutine());
}

engine::Routine Quest::PopupRoutine() {
  _isPopup = true;
  // Without an animator there is no bar or exit to play: the widget waits out its life and
  // destroys itself. With one, the object stays and _popupEnded tells the host that it is done.
  if (!_animator) {
    co_await engine::Seconds{_lifeTime};
    engine::Destroy(engine::Ref<engine::GameObject>(&gameObject()));
    co_return;
  }
  _animator->SetEnabled(true);
  _animator->SetTrigger("Next");
  if (!_newQuests) {
    co_await BarFill();
  } else {
    SetShown(_questProgressBar, false);
    SetShown(_progressBarVfx, false);
    // New quests have no progress to fill, so the popup just stays until its time is up or
    // Interrupt was called.
    const float start = engine::Time::time;
    while (engine::Time::time - start < _lifeTime && !_interrupted) co_await engine::NextFrame{};
  }
  _animator->SetTrigger("Next");
  engine::Ref<engine::Animator> animator = _animator;
  // Bound to a name first: g++ 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  engine::Routine ready = Utils::WaitUntilWithTimeout(
      [animator] { return !animator || animator->currentStateName(0) == "Ready"; }, 0.5f);
  co_await ready;
  _popupEnded = true;
}

void Quest::WriteFill(float fill) {
  if (_questProgressFill) _questProgressFill->SetFillAmount(fill);
  if (_progressBarVfxAnimator) _progressBarVfxAnimator->SetFloat("Progress", fill);
  // The pitch follows the same value as the bar, and is set on this object because the loop was
  // posted on it.
  AudioMiddleware::SetRTPCValue(PitchParameter, fill, engine::Ref<engine::GameObject>(&gameObject()));
}

engine::Routine Quest::BarFill() {
  const float start = engine::Time::time;
  SetShown(_questProgressBar, true);
  SetShown(_progressBarVfx, true);
  // Both ends are measured against the same target, so the bar moves from the progress before the
  // match to the present one.
  const float initial = ProgressFills::Fill(_initialProgress, _playerQuest.Target);
  const float final = ProgressFills::Fill(_playerQuest.Progress, _playerQuest.Target);
  if (_questProgressFill) _questProgressFill->SetFillAmount(initial);
  const engine::Ref<engine::GameObject> self(&gameObject());
  AudioMiddleware::PostEvent(LoopPlay, self);
  float t = 0.0f;
  bool stopped = false;
  while (engine::Time::time - start < _lifeTime) {
    if (_interrupted) {
      if (!stopped) AudioMiddleware::PostEvent(LoopStop, self);
      break;
    }
    // Scaling by the frame time makes the speed independent of the frame rate. At a rate of 0.5, t
    // reaches 1 after two seconds; a bar going from 0.2 to 0.6 then stands at 0.4 after one.
    t += _progressFillRate * engine::Time::deltaTime;
    WriteFill(initial + (final - initial) * std::clamp(t, 0.0f, 1.0f));
    // The sound ends when the bar is full, while the popup stays for the rest of _lifeTime. The
    // flag keeps later frames, or an interrupt, from posting the stop again.
    if (t >= 1.0f && !stopped) {
      AudioMiddleware::PostEvent(LoopStop, self);
      stopped = true;
    }
    co_await engine::NextFrame{};
  }
}

void Quest::ToastQuest(const PlayerQuest& quest) const {
  engine::Ref<Toaster> toaster = DynamicRef<>::FindByType<Toaster>();
  if (!toaster) return;
  engine::Ref<Quest> copy = toaster->CreateToast(*this);
  if (!copy) return;
  // The copy stays hidden until InitAndStartToast shows its container, so it is not seen before
  // its turn.
  SetShown(copy->_questContainer, false);
  // Marks the copy alone, which makes it ignore clicks and discards; this widget keeps its own
  // behaviour.
  copy->_isToastQuest = true;
  copy->Initialize(quest, _hudReferences, {});
}

void Quest::InitAndStartToast() {
  Info = DisplayInfo{};
  Info.ExtendMultiplier = _uiPrefs ? _uiPrefs->QuestToastExtendMultiplier : 1.0f;
  const float size = _uiPrefs ? _uiPrefs->QuestToastSize : 1.0f;
  transform().SetLocalScale({size, size, size});
  SetShown(_questContainer, true);
  StartCoroutine(StartToast());
}

void Quest::DeleteCompletedQuest() { engine::Destroy(engine::Ref<engine::GameObject>(&gameObject())); }

void Quest::OnEnable() {
  // Disabling stopped the popup's life: it runs again from its start.
  if (_isPopup && !_popupEnded && !_popupLifeTimeRoutine.running()) {
    _popupLifeTimeRoutine = StartCoroutine(PopupRoutine());
  }
}

void Quest::OnDisable() {
  // Disabling halts BarFill before it can post its own stop, so the loop is ended here.
  if (_isPopup) AudioMiddleware::PostEvent(LoopStop, engine::Ref<engine::GameObject>(&gameObject()));
}

void Quest::OnDestroy() { AudioMiddleware::PostEvent(LoopStop); }

}  // namespace Corvane
