/*
 * Fills a hero panel from the hero's template, its blackboard and the localized texts. ShowTooltip
 * starts Fill, which writes texts and icons, draws the roster's signature cards if it can, and
 * then starts the tooltip list. SetSignaturesCards is the other way in: it draws the cards it is
 * given and takes the tooltip list from the template. The panel counts as loaded when _loading is
 * down and _loadTooltipsRoutine is empty, so a routine that ends has to clear its own mark.
 */
#include "cards/view/WayriderTooltip.h"

#include "app/WayriderContainer.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/BlackboardReads.h"
#include "cards/view/CardFaceTexts.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Wayrider.h"

#include "audio/AudioPlayer.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/InspectUtils.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CollectionResponse.h"
#include "common/AudioPreferences.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {
std::string HeroText(const std::string& key) {
  return Harrowfen::Localization::LocalizationSource::GetText(key);
}

void SetText(const engine::Ref<engine::UiMeshText>& text, const std::string& value, const std::string& hero) {
  if (text) text->SetText(CardFaceTexts::ForDisplay(value, hero, "hero"));
}
}  // namespace

WayriderTooltip::WayriderTooltip() : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}
WayriderTooltip::~WayriderTooltip() = default;

// Hides by scale and leaves the active state alone, so the slots below can go on loading while
// they are not seen.
void WayriderTooltip::SetCardContainerVisible(bool visible) {
  if (_signatureCardContainer)
    _signatureCardContainer->transform().SetLocalScale(visible ? engine::Vector3::one()
                                                               : engine::Vector3::zero());
}

void WayriderTooltip::SetSignaturesCards(std::string wrId, std::vector<CollectionResponse> signatureCards) {
  _wrId = std::move(wrId);
  _signatureCardsDrawn = true;
  if (!isActiveAndEnabled()) return;
  StartCoroutine(DrawSignatureCards(std::move(signatureCards)));
  StartCoroutine(SetToolTip());
}

engine::Routine WayriderTooltip::SetToolTip() {
  engine::Ref<engine::GameObject> hero = HeroTemplate(_wrId);
  if (!hero) co_return;
  // A list still being filled is stopped first, so two routines never write to the same view.
  if (_loadTooltipsRoutine) StopCoroutine(_loadTooltipsRoutine);
  _loadTooltipsRoutine = StartCoroutine(ShowTooltips(hero->GetComponent<platform::graph::Blackboard>()));
  // A routine that ends without waiting clears the handle inside StartCoroutine, and the
  // assignment then stores the finished one. Dropping it here keeps ContentNotLoading from staying
  // false.
  if (_loadTooltipsRoutine && _loadTooltipsRoutine.done()) _loadTooltipsRoutine = {};
}

engine::Routine WayriderTooltip::DrawSignatureCards(std::vector<CollectionResponse> signatureCards) {
  // Slots are emptied before anything loads, so one card shown after two leaves the second slot
  // blank and not with its old card.
  for (const auto& slot : _signatureSlots) {
    if (!slot) continue;
    slot->SetCardInfo(std::nullopt);
    engine::Routine unload = slot->Unload();
    co_await unload;
  }
  std::vector<engine::RoutineHandle> loads;
  for (std::size_t i = 0; i < signatureCards.size() && i < _signatureSlots.size(); ++i) {
    const engine::Ref<CardLoadingLayoutItem>& slot = _signatureSlots[i];
    // Card i belongs to slot i: where a slot is null its card is left out, and the later cards do
    // not move up.
    if (!slot) continue;
    const CollectionResponse& card = signatureCards[i];
    CardCollectionInfo info;
    info.CardId = card.Id;
    info.VariationId = card.VariationId.value_or("");
    info.OwnedCount = card.Count;
    info.IsNew = false;
    info.EffectType = GameConstants::MaterialEffectType::Normal;
    info.ShowDetails = false;
    slot->SetCardInfo(info);
    slot->ShouldLoadWithoutShadow = true;
    if (_signatureCardContainer) _signatureCardContainer->SetActive(true);
    // The loads are all started here and waited for below, so they overlap instead of queueing.
    loads.push_back(StartCoroutine(slot->Load()));
  }
  for (const engine::RoutineHandle& load : loads) {
    while (load && load.running()) co_await engine::NextFrame();
  }
  engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>();
  // Without an audio player, or without its preferences, the event name comes from default-built
  // preferences.
  const std::string flip =
      audio && audio->Preferences() ? audio->Preferences()->CardFlipEvent : AudioPreferences().CardFlipEvent;
  engine::AudioMiddleware::PostEvent(flip, engine::Ref<engine::GameObject>(&gameObject()));
}

// Finds the hero _wrId in the deck view model's roster and draws its cards. A missing model or a
// failed request ends it with the slots untouched, while a hero the roster does not list gives an
// empty list, which clears them.
engine::Routine WayriderTooltip::DrawRosterSignatureCards() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(roster);
  if (!MetaViewModel::Succeeded(roster) || !roster->Result()) co_return;
  std::vector<CollectionResponse> cards;
  for (const WayriderResponse& hero : *roster->Result()) {
    if (hero.WayriderId != _wrId) continue;
    for (const boost::json::value& v : hero.SignatureCards.value_or(std::vector<boost::json::value>{})) {
      // Each card is read on its own, so an unreadable one is logged and dropped, and the cards
      // after it move up one slot.
      try {
        cards.push_back(platform::json::FromValue<CollectionResponse>(v));
      } catch (const std::exception& e) {
        Tolvar::Log::Warn("WayriderTooltip", "A signature card of hero " + CardFaceTexts::ForLog(_wrId) +
                                                 " cannot be read: " + CardFaceTexts::ForLog(e.what()));
      }
    }
    break;
  }
  // Started and not awaited: the fill goes on while the cards load, and the panel may report
  // itself ready before they are drawn.
  StartCoroutine(DrawSignatureCards(std::move(cards)));
}

engine::Ref<engine::GameObject> WayriderTooltip::HeroTemplate(const std::string& wrId) {
  if (wrId.empty()) return {};
  // A source that has been set wins outright; the container is not asked even when the source
  // returns nothing.
  if (HeroTemplates()) return HeroTemplates()(wrId);
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  // An opponent's hero this client does not hold has no template to show.
  engine::Ref<Wayrider> hero = heroes ? heroes->OpenWayrider(wrId) : engine::Ref<Wayrider>();
  return hero ? engine::Ref<engine::GameObject>(&hero->gameObject()) : engine::Ref<engine::GameObject>();
}

// Hands out a reference to one static, so assigning to it changes the lookup for every panel, and
// assigning nullptr brings the container back.
std::function<engine::Ref<engine::GameObject>(const std::string&)>& WayriderTooltip::HeroTemplates() {
  static std::function<engine::Ref<engine::GameObject>(const std::string&)> source;
  return source;
}

void WayriderTooltip::ShowTooltip(std::string wrId, engine::Ref<platform::graph::Blackboard> blackboard) {
  _wrId = std::move(wrId);
  gameObject().SetActive(true);
  if (_loadRequest) StopCoroutine(_loadRequest);
  _loadRequest = {};
  // A stopped fill never reaches its own end, so its loading mark is taken down here.
  _loading = false;
  // The panel can still be inactive under an inactive parent. No routine is started then, and the
  // panel reports that it is not loading.
  if (!isActiveAndEnabled()) return;
  if (_background) _background->SetActive(false);
  // Raised before the start, because a fill for an unknown hero ends inside StartCoroutine and
  // lowers the flag there; raised afterwards it would stay up.
  _loading = true;
  _loadRequest = StartCoroutine(Fill(std::move(blackboard)));
}

void WayriderTooltip::SetColorIcons(SharedConstants::Color color) {
  // The colour is a set of bits: 17 is 1 + 16 and lights the white and green icons, 0 lights none.
  const auto c = static_cast<int32_t>(color);
  const std::pair<const engine::Ref<engine::GameObject>*, int32_t> icons[] = {
      {&_whiteIcon, 1}, {&_blueIcon, 2}, {&_blackIcon, 4}, {&_redIcon, 8}, {&_greenIcon, 16}};
  for (const auto& [icon, flag] : icons) {
    if (*icon) (*icon)->SetActive((c & flag) != 0);
  }
}

std::string WayriderTooltip::PassiveText(const std::string& localized,
                                         const platform::graph::Blackboard* blackboard) {
  if (!blackboard || !InspectUtils::IsDynamicText(localized)) return localized;
  // The first variable that exists decides, even if it holds no string list; the text is then
  // formatted with no values. With {"3"} in "DynamicParameters", "+{0}" becomes "+3" whatever the
  // defaults say.
  for (const char* name : {"DynamicParameters", "DefaultParameters"}) {
    if (auto* v = blackboard->FindVariable(name)) {
      const auto* list = v->As<platform::graph::ListRef<std::string>>();
      return Format(localized, list && *list ? **list : std::vector<std::string>{});
    }
  }
  return localized;
}

engine::Routine WayriderTooltip::Fill(engine::Ref<platform::graph::Blackboard> blackboard) {
  engine::Ref<engine::GameObject> hero = HeroTemplate(_wrId);
  if (!hero) {
    // Nothing to show: the fill ends so the panel can be shown and closed.
    _loading = false;
    _loadRequest = {};
    co_return;
  }
  if (!blackboard) blackboard = hero->GetComponent<platform::graph::Blackboard>();
  // The name is the stem of the text keys, "ysolde" giving "ysolde_Name"; the hero id stands in
  // when the blackboard has none.
  std::string name = _wrId;
  if (blackboard) {
    if (auto* v = blackboard->FindVariable("Color")) {
      // The variable may hold the colour as the enum or as a plain integer, so both types are
      // tried.
      if (const auto* c = v->As<SharedConstants::Color>()) SetColorIcons(*c);
      if (const auto* i = v->As<int32_t>()) SetColorIcons(static_cast<SharedConstants::Color>(*i));
    }
    if (const auto* n = blackboard->GetValue<std::string>("Name")) name = *n;
  }
  SetText(_tooltipHeader, HeroText(name + "_Name"), _wrId);
  if (_wrStartingHealth) {
    const int32_t* life = blackboard ? blackboard->GetValue<int32_t>("WayriderLifeTotal") : nullptr;
    SetText(_wrStartingHealth, Format(_wrStartingHealth->text(), life ? *life : 0), _wrId);
  }
  SetText(_activeDescription, HeroText(name + std::string(LocalizerActive)), _wrId);
  const std::string passive = HeroText(name + std::string(LocalizerPassive));
  // A hero without a passive text shows neither the text nor its heading.
  const bool showPassive = !passive.empty();
  if (showPassive) SetText(_passiveDescription, PassiveText(passive, blackboard.get()), _wrId);
  if (_passiveDescription) _passiveDescription->gameObject().SetActive(showPassive);
  if (_passiveTitle) _passiveTitle->gameObject().SetActive(showPassive);
  if (_background) _background->SetActive(true);
  // If the model has no value yet the cards are skipped and not waited for, so the fill still
  // comes to its end.
  if (_deckViewModel && _deckViewModel->HasValue()) {
    engine::Routine roster = DrawRosterSignatureCards();
    co_await roster;
  }
  // Once cards have been handed in, SetToolTip fills the list, and a second fill from here would
  // compete with it.
  if (!_signatureCardsDrawn) {
    _loadTooltipsRoutine = StartCoroutine(ShowTooltips(blackboard));
    if (_loadTooltipsRoutine && _loadTooltipsRoutine.done()) _loadTooltipsRoutine = {};
  }
  // The layout is settled before the flag drops, so a dialog waiting for the panel does not appear
  // with the old sizes.
  if (_dynamicRectTransform) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_dynamicRectTransform);
  _loading = false;
  _loadRequest = {};
}

engine::Routine WayriderTooltip::ShowTooltips(engine::Ref<platform::graph::Blackboard> blackboard) {
  // A hero without tooltips gives an empty list, which is still passed on so that the last hero's
  // tooltips go.
  TooltipRecords list = BlackboardReads::Tooltips(blackboard.get()).value_or(TooltipRecords{});
  if (_inspectView) {
    // The list reaches down to the bottom of the screen and scrolls only
    // when its tooltips do not fit.
    _inspectView->gameObject().SetActive(true);
    co_await _inspectView->SetTooltips(std::move(list), true);
  }
  // The scroll position is set a frame later, when the new tooltips have had time to be laid out;
  // a y of 1 is the top.
  co_await engine::NextFrame();
  if (_scrollRect) _scrollRect->SetNormalizedPosition(engine::Vector2{0, 1});
  // Cleared last, since ContentNotLoading reads this handle as a sign that the list is still
  // filling.
  _loadTooltipsRoutine = {};
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::WayriderTooltip, engine::Behaviour);
