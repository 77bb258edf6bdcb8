// The hero selection screen's hero information panel and the recruitment of
// heroes not owned yet; also the key count and the influence meter.
#include <functional>

#include <boost/describe/enum_to_string.hpp>

#include "app/Localization.h"
#include "app/WayriderContainer.h"
#include "audio/AudioPlayer.h"
#include "audio/UnownedWrVoPlayer.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderTooltip.h"
#include "collection/CollectionResponse.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/FeatureConfigs.h"
#include "net/MetaViewModel.h"
#include "net/UserData.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InventoryViewModel.h"
#include "store/StoreConfigViewModel.h"
#include "store/StoreConfirmationDialog.h"
#include "store/StoreInventory.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionScreen_Portrait.h"
#include "ui/WayriderSelectionWrInfo.h"

namespace Corvane {

namespace {

// Fills the panel of the viewed hero and, for a hero not owned, chooses between one recruit offer
// and league progress. Data comes from view models held as DynamicRefs: a routine waits for the
// reference, takes its value, awaits the request and uses the result only if it succeeded. Both
// unlock paths end in the store's confirmation dialog, with OnValidWayriderPurchase as callback
// and WaitForBuyDialog to follow the dialog's closing. The methods share _currentWayriderResponse,
// which can change across an await, and the per-hero caches of names, colours and portraits. The
// key count also decides whether the key island is queued.
constexpr const char* kRecruitScreenTag = "WayriderSelectionScreen";

// Answers false when there is no current MetaNue, so callers treat a missing tutorial object like
// an unfinished tutorial.
bool NueComplete() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  return nue && nue->HasCompletedNue();
}

// The roster's signature cards of a hero as card records; an entry that does
// not read is left out with a warning.
std::vector<CollectionResponse> SignatureCardsOf(const WayriderResponse& hero) {
  std::vector<CollectionResponse> out;
  // A hero without a signature list yields an empty result, not an error.
  if (!hero.SignatureCards) return out;
  for (const boost::json::value& card : *hero.SignatureCards) {
    // The try sits inside the loop so that one bad entry costs only itself: of three entries with
    // an unreadable second one, the first and third are returned, and the third moves up to index
    // 1.
    try {
      out.push_back(platform::json::Read<CollectionResponse>(boost::json::serialize(card)));
    } catch (const std::exception& e) {
      Tolvar::Log::Warn(kRecruitScreenTag,
                        "A signature card of hero '" + hero.WayriderId + "' does not read: " + e.what());
    }
  }
  return out;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
// Shows or hides the button's whole object; whether it can be pressed is a separate setting, made
// in UpdateWRBucksRoutine for the recruit button.
void SetActive(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

}  // namespace

// The name key and colour of a hero are looked up on first use and then served from the maps. The
// name is localized on every call, since the map holds the key and not the displayed text. A hero
// whose info is not found gets an empty key, which is kept like any other.
void WayriderSelectionScreen_Portrait::UpdateWayriderTextAndIcon(const std::string& curWR) {
  if (!_wrIdToName.contains(curWR)) {
    engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
    engine::Ref<WayriderInfo> info = heroes ? heroes->TryGetWayriderInfo(curWR) : engine::Ref<WayriderInfo>();
    _wrIdToName[curWR] = info ? info->NameKey : std::string();
  }
  if (!_wrIdToColor.contains(curWR)) _wrIdToColor[curWR] = WayriderSelectionWrInfo::HeroColorBits(curWR);
  const std::string name = Localization::GetLocalizedString(_wrIdToName[curWR]);
  // While the event choice is pending the event's own name panel takes over and the regular one is
  // hidden; otherwise the regular one is shown again, undoing an earlier hide.
  if (_eventsWrNameAndColors && _eventWrSelectionPending) {
    if (_wrNameAndColors) _wrNameAndColors->gameObject().SetActive(false);
    _eventsWrNameAndColors->Set(name, _wrIdToColor[curWR]);
  } else if (_wrNameAndColors) {
    _wrNameAndColors->gameObject().SetActive(true);
    _wrNameAndColors->Set(name, _wrIdToColor[curWR]);
  }
  // The portrait follows _currentWayriderResponse, not curWR, so the current hero has to be set
  // before this call for name and picture to agree. A hero with no cached portrait clears the
  // sprite, so the previous hero's picture does not stay.
  if (_wrAuraImage && _currentWayriderResponse) {
    auto portrait = _wrIdToSprite.find(_currentWayriderResponse->WayriderId);
    _wrAuraImage->SetSprite(portrait != _wrIdToSprite.end() ? portrait->second
                                                            : engine::Ref<engine::Sprite>());
    _wrAuraImage->SetColor(engine::Color::white());
  }
  if (_tooltipDetail) _tooltipDetail->ShowTooltip(curWR, {});
}

// Every slot is unloaded before the first one is filled, so a hero with fewer cards leaves no card
// of the previous hero behind. With three slots, two cards leave the third slot empty, and a
// fourth card would not be shown.
engine::Routine WayriderSelectionScreen_Portrait::UpdateWRSignatures() {
  co_await Tolvar::App::IsDoneStartingChildren();
  for (const auto& slot : _wrSignatureSlots) {
    if (!slot) continue;
    engine::Routine unload = slot->Unload();
    co_await unload;
  }
  // Read after the unloads have been awaited, so the cards are those of the hero current at this
  // point, not when the routine began.
  const std::vector<CollectionResponse> cards = _currentWayriderResponse
                                                    ? SignatureCardsOf(*_currentWayriderResponse)
                                                    : std::vector<CollectionResponse>{};
  for (size_t i = 0; i < cards.size() && i < _wrSignatureSlots.size(); ++i) {
    const engine::Ref<CardLoadingLayoutItem>& slot = _wrSignatureSlots[i];
    // Card i belongs to slot i; an unset slot uses up its card and does not pass it on to the next
    // one.
    if (!slot) continue;
    CardCollectionInfo info;
    info.CardId = cards[i].Id;
    info.VariationId = cards[i].VariationId.value_or("");
    info.OwnedCount = cards[i].Count;
    info.IsNew = false;
    info.EffectType = GameConstants::MaterialEffectType::Normal;
    info.ShowDetails = false;
    slot->SetCardInfo(info);
    slot->ShouldLoadWithoutShadow = true;
    // Started on the slot and not awaited, so the cards load side by side and the flip sound below
    // does not wait for them.
    slot->StartCoroutine(slot->Load());
  }
  engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>();
  // Without an audio player or its preferences, the event name falls back to the one in a
  // default-constructed AudioPreferences.
  const std::string flip =
      audio && audio->Preferences() ? audio->Preferences()->CardFlipEvent : AudioPreferences().CardFlipEvent;
  engine::AudioMiddleware::PostEvent(flip, engine::Ref<engine::GameObject>(&gameObject()));
}

// Ignored until the tutorial is complete, and when no dialog or current hero is set.
// ShowOnAppStack may return no dialog, in which case nothing is presented.
void WayriderSelectionScreen_Portrait::WayriderInspect() {
  if (!NueComplete() || !_wrInspectDialog || !_currentWayriderResponse) return;
  if (engine::Ref<WayriderSelectionInspectDialog> dialog = ShowOnAppStack(*_wrInspectDialog, true)) {
    dialog->Present(_currentWayriderResponse->WayriderId, {}, false);
    dialog->SetSignaturesCards(SignatureCardsOf(*_currentWayriderResponse));
  }
}

// Takes the hero by value, so the copy stays the same across the awaits even if the player moves
// on to another hero. The result is one of two states: the offered button shown with the league
// container hidden, or the reverse.
engine::Routine WayriderSelectionScreen_Portrait::UpdateNotOwnedWRBehaviour(WayriderResponse wrResponse) {
  if (NueComplete() && _unownedWrVoPlayer) _unownedWrVoPlayer->Play(_wrIdToName[wrResponse.WayriderId]);
  // Starts as false and is shared with the listener, which is not called when the user data cannot
  // be read; the alternate offer is then the one chosen.
  auto hasKeys = std::make_shared<bool>(false);
  engine::Routine keys = CheckIfHasKeys([hasKeys](bool answer) { *hasKeys = answer; });
  co_await keys;
  // Settled once here, so the later steps show or hide the same button even if the key count
  // changes while the leagues load.
  const engine::Ref<engine::Button> offered = *hasKeys ? _recruitButton : _altRecruitButton;
  auto offer = [&] {
    SetActive(_leagueRequiredContainer, false);
    SetActive(offered, true);
  };
  // A hero with no required league is offered at once, without any league request.
  if (wrResponse.RequiredLeague.empty()) {
    offer();
    co_return;
  }
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto list = leagues->GetLeagues();
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(list);
  co_await engine::EnumPtr(progress);
  // A failed request leaves hero selection, whereas a missing view model above merely ends the
  // routine. Both requests were made before either was awaited, and both results are needed for
  // the evaluation.
  if (!MetaViewModel::Succeeded(list) || !MetaViewModel::Succeeded(progress)) {
    LeaveSelection("the leagues or the league progress could not be read");
    co_return;
  }
  const WayriderSelectionRules::LeagueProgress league =
      WayriderSelectionRules::EvaluateLeague(list->Result(), wrResponse.RequiredLeague, progress->Result());
  if (league.Met) {
    offer();
    co_return;
  }
  // Taken again because the reference may have gone while the requests were awaited.
  leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto trophy = leagues->GetLeagueTrophy(league.Ceiling);
  co_await engine::EnumPtr(trophy);
  if (!MetaViewModel::Succeeded(trophy)) {
    LeaveSelection("the required league's trophy could not be read");
    co_return;
  }
  // Reached only when the league is not met and its trophy has loaded, so the bar, text and icon
  // appear together and not half filled.
  SetActive(offered, false);
  SetActive(_leagueRequiredContainer, true);
  if (_leagueRequiredText)
    _leagueRequiredText->SetText(
        Format(Localization::GetLocalizedString(LocalizationWRRequiresLeagueText),
               LeagueViewModel::GetParameterlessLeagueName(wrResponse.RequiredLeague)));
  if (_leagueRequiredBarOverlayImage) _leagueRequiredBarOverlayImage->SetFillAmount(league.Fill);
  if (_leagueRequiredBarProgressText) _leagueRequiredBarProgressText->SetText(league.ProgressText);
  if (_leagueRequiredBarTrophyIcon) _leagueRequiredBarTrophyIcon->SetSprite(trophy->Result());
}

// Reports through the listener only on success; with no inventory or a failed request it ends
// silently, and the caller has to supply its own default.
engine::Routine WayriderSelectionScreen_Portrait::CheckIfHasKeys(std::function<void(bool)> resultListener) {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto user = inventory->GetUserData();
  co_await engine::EnumPtr(user);
  if (MetaViewModel::Succeeded(user) && resultListener) resultListener(user->Result().WRBucks != 0);
}

// Writes the alternate price once. The flag is set only at the very end, so a call that fails on
// the configuration leaves it false and a later call tries again. The label is a sprite tag named
// after the currency's enumerator followed by the amount, so an amount of 500 ends the text with
// "> 500".
engine::Routine WayriderSelectionScreen_Portrait::PrepareAltUnlockButton() {
  if (_altUnlockButtonPrepared) co_return;
  co_await _storeConfigViewModel->Wait();
  engine::Ref<UI::Store::StoreConfigViewModel> configs = _storeConfigViewModel->Value();
  if (!configs) co_return;
  auto config = configs->GetStoreConfig();
  co_await engine::EnumPtr(config);
  if (!MetaViewModel::Succeeded(config) || !config->Result()) co_return;
  const char* currency = boost::describe::enum_to_string(config->Result()->WayriderAltCurrencyType, "");
  if (_altRecruitButtonText)
    _altRecruitButtonText->SetText(Format("<sprite=\"Custom\" name=\"{0}\"> ", currency) +
                                   Format("{0}", config->Result()->WayriderAltCurrencyAmount));
  _altUnlockButtonPrepared = true;
}

// With no model instance the unlocked check is skipped and the offer still opens. The hero's offer
// is stored as JSON and read into a StoreSku here; if that fails, the error is logged and no
// dialog opens.
void WayriderSelectionScreen_Portrait::UnlockWayrider() {
  WayriderModelSwap* model = WayriderModelSwap::Instance();
  if ((model && model->IsCurrentWayriderUnlocked()) || !_currentWayriderResponse || !_confirmationDialog)
    return;
  StoreSku offer;
  try {
    offer = platform::json::Read<StoreSku>(boost::json::serialize(_currentWayriderResponse->StoreSku));
  } catch (const std::exception& e) {
    Tolvar::Log::Error(kRecruitScreenTag, "The store offer of hero '" + _currentWayriderResponse->WayriderId +
                                              "' does not read: " + e.what());
    return;
  }
  engine::Ref<StoreConfirmationDialog> dialog =
      _confirmationDialog->Show(offer, "", [this] { OnValidWayriderPurchase(); });
  StartCoroutine(WaitForBuyDialog(dialog));
}

void WayriderSelectionScreen_Portrait::AltCurrencyUnlockWayrider() {
  WayriderModelSwap* model = WayriderModelSwap::Instance();
  if (model && model->IsCurrentWayriderUnlocked()) return;
  StartCoroutine(AltCurrencyUnlockRoutine());
}

// The configuration is awaited first, and the current hero and the dialog are tested only
// afterwards, because either may have changed during the wait.
engine::Routine WayriderSelectionScreen_Portrait::AltCurrencyUnlockRoutine() {
  co_await _storeConfigViewModel->Wait();
  engine::Ref<UI::Store::StoreConfigViewModel> configs = _storeConfigViewModel->Value();
  if (!configs) co_return;
  auto config = configs->GetStoreConfig();
  co_await engine::EnumPtr(config);
  if (!MetaViewModel::Succeeded(config) || !config->Result() || !_currentWayriderResponse ||
      !_confirmationDialog)
    co_return;
  StoreSku heroOffer;
  try {
    heroOffer = platform::json::Read<StoreSku>(boost::json::serialize(_currentWayriderResponse->StoreSku));
  } catch (const std::exception& e) {
    Tolvar::Log::Error(kRecruitScreenTag, "The store offer of hero '" + _currentWayriderResponse->WayriderId +
                                              "' does not read: " + e.what());
    co_return;
  }
  // The offer keeps the hero's ID and SkuData, while its price is taken from the store
  // configuration. Only the fields assigned here are carried over; the rest stay at StoreSku's
  // defaults, so a new field that matters to the dialog must be added to this list.
  StoreSku offer;
  offer.ID = heroOffer.ID;
  offer.TextureName = heroOffer.TextureName;
  offer.SaleText = heroOffer.SaleText;
  offer.Rarity = heroOffer.Rarity;
  offer.SaleCount = heroOffer.SaleCount;
  offer.SoldOut = heroOffer.SoldOut;
  offer.SkuData = heroOffer.SkuData;
  offer.PriceCurrencyType = config->Result()->WayriderAltCurrencyType;
  offer.PriceCurrencyAmount = config->Result()->WayriderAltCurrencyAmount;
  engine::Ref<StoreConfirmationDialog> dialog = _confirmationDialog->Show(
      offer, Localization::GetLocalizedString(WrAltUnlockLocKey), [this] { OnValidWayriderPurchase(); });
  co_await WaitForBuyDialog(dialog);
}

// Waits in two stages, first for this dialog to close and then for the app's dialog stack to
// empty, so that the intro does not play behind another dialog. A missing dialog or stack counts
// as closed or empty. The purchase itself is reported through OnValidWayriderPurchase, not here.
engine::Routine WayriderSelectionScreen_Portrait::WaitForBuyDialog(
    engine::Ref<StoreConfirmationDialog> dialog) {
  auto open = engine::While([dialog] { return dialog && dialog->IsOpen(); });
  co_await open;
  auto stacked = engine::While([] {
    engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
    return stack && stack->Count() > 0;
  });
  co_await stacked;
  // Looked up after the waits, since the model may have been replaced or removed in the meantime.
  if (WayriderModelSwap* model = WayriderModelSwap::Instance()) model->PlayIntro();
}

// Callback of both unlock paths. It clears the locked look, both offers and the voice-over
// straight away, ahead of the refresh that the hero-added event brings.
void WayriderSelectionScreen_Portrait::OnValidWayriderPurchase() {
  SetActive(_lockedWRBackground, false);
  SetActive(_recruitButton, false);
  SetActive(_altRecruitButton, false);
  SetActive(_leagueRequiredContainer, false);
  if (_unownedWrVoPlayer) _unownedWrVoPlayer->Stop();
}

// A new request replaces the running one, so two updates never work on the meter at once; requests
// on an inactive screen are dropped.
void WayriderSelectionScreen_Portrait::UpdateInfluence() {
  if (!isActiveAndEnabled()) return;
  if (_updateInfluenceCoroutine.running()) StopCoroutine(_updateInfluenceCoroutine);
  _updateInfluenceCoroutine = StartCoroutine(UpdateInfluenceRoutine());
}

engine::Routine WayriderSelectionScreen_Portrait::UpdateInfluenceRoutine() {
  if (!_influenceMeter) co_return;
  co_await _influenceMeter->Initialize();
}

// Follows the same replace-the-running-one rule as UpdateInfluence. It stops only
// _updateWRBucksCoroutine; the key island wait has its own handle.
void WayriderSelectionScreen_Portrait::UpdateWRBucks() {
  if (!isActiveAndEnabled()) return;
  if (_updateWRBucksCoroutine.running()) StopCoroutine(_updateWRBucksCoroutine);
  _updateWRBucksCoroutine = StartCoroutine(UpdateWRBucksRoutine());
}

// An unreadable key count leaves the text and the button as they were. On success the text changes
// first and the recruit button last, after any event mode requests have finished.
engine::Routine WayriderSelectionScreen_Portrait::UpdateWRBucksRoutine() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto user = inventory->GetUserData();
  co_await engine::EnumPtr(user);
  if (!MetaViewModel::Succeeded(user)) co_return;
  const int32_t keys = user->Result().WRBucks;
  if (_keyText) _keyText->SetText("x" + std::to_string(keys));
  // The key island is considered with at least one key, the main tutorial complete, the island not
  // yet complete and nothing queued so far.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (keys >= 1 && nue && nue->HasCompletedNue() && !nue->HasCompletedKeyIsland() &&
      !_queueUpKeyIslandCoroutine) {
    co_await _eventsViewModel->Wait();
    if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
      auto mode = events->GetMode();
      co_await engine::EnumPtr(mode);
      // Fetched again because the mode request was awaited. An event mode is switched to standard
      // before the island is queued, but not while a tutorial island is running.
      nue = MetaNue::Current();
      if (MetaViewModel::Succeeded(mode) && mode->Result() &&
          mode->Result()->Type() != RunBasedEvents::ModeType::Standard && nue &&
          !nue->IsCurrentlyInTutorialIsland()) {
        if ((events = _eventsViewModel->Value())) {
          auto standard = events->SetStandardMode();
          co_await engine::EnumPtr(standard);
        }
      }
    }
    // Tested a second time because the awaits above give another update the chance to queue the
    // island first; without this it could be started twice.
    if (!_queueUpKeyIslandCoroutine) _queueUpKeyIslandCoroutine = StartCoroutine(QueueUpKeyIsland());
  }
  if (_recruitButton) _recruitButton->SetInteractable(keys > 0);
}

// Holds until the main menu is ready, shows its "MainMenu" scene in the Main context and the
// island can start. The order of the tests matters: the host and its readiness are checked before
// the slide is dereferenced.
engine::Routine WayriderSelectionScreen_Portrait::QueueUpKeyIsland() {
  auto ready = engine::Until([] {
    engine::Ref<IMenuHost> host = IMenuHost::Live();
    engine::Ref<MetaNue> nue = MetaNue::Current();
    return host && host->MainMenuSlideIsReady() && host->MainMenuSlide()->CurrentScene() == "MainMenu" &&
           nue && nue->Context() == SharedConstants::MenuContext::Main && nue->CanStartIsland();
  });
  co_await ready;
  // The object used by the condition is not kept, so it is looked up anew and the start is skipped
  // if it is gone.
  if (engine::Ref<MetaNue> nue = MetaNue::Current()) co_await nue->GuardedIslandStart("KeyIslandStarted");
}

}  // namespace Corvane
