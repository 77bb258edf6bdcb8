/*
 * Runs a card's life on the client: its zone and owner, its views, whether the local player may
 * cast it, and its presentation, play and destruction. The views sit behind the hub and are
 * addressed by LivingID; two flags here record whether a detail view and an empty view exist. The
 * detail flag and the graph proxy change together in SetCardDetail, so graph calls do nothing
 * without a detail view. PopulateCard fills the card, the present routines show it, PlayCardAction
 * starts its graphs, and CardDestroy waits for those before the views are recycled. The hub can go
 * while a routine is suspended, so views are fetched again after a wait.
 */
#include "battle/state/ClientCard.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeInfo.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using CardLocation = SharedConstants::CardLocation;

engine::Routine WaitSeconds(float seconds) {
  // Zero or a negative time ends the routine without suspending, so such a wait costs no frame.
  if (seconds > 0.0f) co_await engine::Seconds{seconds};
}

// The running graphs of the proxy's owners.
bool AnyGraphRunning(const engine::Ref<ClientProxy>& proxy) {
  if (!proxy) return false;
  for (const engine::Ref<CardBehaviourTree>& owner : proxy->Graphs)
    if (owner && owner->isRunning()) return true;
  return false;
}

}  // namespace

ClientCard::~ClientCard() = default;

// Null when there is no hub. Callers ask anew each time and must not keep the pointer across a
// co_await, since the hub may be destroyed meanwhile.
ICardViews* ClientCard::Views() const {
  ClientStateBehaviour* state = _clientState.get();
  return state ? &state->Presentation().Cards() : nullptr;
}

// A card of a battle has a client player; one held by a plain battle player
// (a card face shown outside a battle) has none.
ClientPlayer* ClientCard::Player() const { return dynamic_cast<ClientPlayer*>(NetCard::Player()); }

int32_t ClientCard::OwnerId() const {
  const ClientPlayer* owner = Player();
  // 0 stands for a card without a client player and is passed on as such in the places and calls
  // built from it.
  return owner ? owner->LivingID() : 0;
}

bool ClientCard::OwnerIsLocal() const {
  ClientStateBehaviour* state = _clientState.get();
  const ClientPlayer* owner = Player();
  // Compares ids, and a missing hub, owner or local player counts as not local. CanBeCast relies
  // on this before it dereferences the local player.
  return state && owner && state->LocalPlayer() && state->LocalPlayer()->LivingID() == owner->LivingID();
}

// ---- views ----

std::optional<CardViewKind> ClientCard::CardBehaviour() const {
  // Both views can exist for a while, as AddInfo recycles the empty one only after the detail is
  // built; the detail then wins.
  if (_cardDetail) return CardViewKind::Detail;
  if (_emptyCard) return CardViewKind::Empty;
  return std::nullopt;
}

void ClientCard::SetCardDetail(bool present) {
  // Acts only on a change, so a repeated call neither makes a second proxy nor destroys one twice.
  // The flag is set last: while the proxy is being initialized, Blackboard() still returns
  // nothing.
  if (present && !_cardDetail) CreateProxy();
  if (!present && _cardDetail) DestroyProxy();
  _cardDetail = present;
}

void ClientCard::CreateEmpty(CardPlace place, bool scaleToDeck) {
  // A card that already has a view of either kind keeps it, so the place and scale given here are
  // then ignored.
  if (_cardDetail || _emptyCard) return;
  if (ICardViews* views = Views()) views->CreateEmptyCardView(LivingID(), place, scaleToDeck);
  _emptyCard = true;
}

void ClientCard::RecycleCardBehaviours() {
  ICardViews* views = Views();
  // The flags say which views there are to give back, so they are read here and cleared only
  // afterwards. A second call finds both false and recycles nothing.
  if (_cardDetail && views) views->RecycleCardView(LivingID(), CardViewKind::Detail);
  if (_emptyCard && views) views->RecycleCardView(LivingID(), CardViewKind::Empty);
  SetCardDetail(false);
  _emptyCard = false;
}

bool ClientCard::ShowCardBack(const ClientStateBehaviour& state) const {
  const CardLocation at = Location();
  // Deck and graveyard cards show their back to both players, their owner included. A hand card
  // shows it unless its owner is the local player, and a card in another zone is face up.
  if (at == CardLocation::Deck || at == CardLocation::Graveyard) return true;
  const ClientPlayer* owner = Player();
  if (owner && state.LocalPlayer() && state.LocalPlayer()->LivingID() == owner->LivingID()) return false;
  return at == CardLocation::Hand;
}

bool ClientCard::IsShowingBack() const {
  const std::optional<CardViewKind> shown = CardBehaviour();
  ICardViews* views = Views();
  return shown && views && views->IsCardViewFlipped(LivingID(), *shown);
}

void ClientCard::ShowFaceDown(const ClientStateBehaviour& state, int32_t owner) {
  // Past this test the location can only be graveyard, deck or hand, which is why the last branch
  // below can take the hand for granted.
  if (!ShowCardBack(state)) return;
  if (Location() == CardLocation::Graveyard)
    CreateEmpty({owner, CardAnchor::GraveyardSlot}, true);
  else if (Location() == CardLocation::Deck)
    CreateEmpty({owner, CardAnchor::DeckSlot}, true);
  else
    CreateEmpty({owner, CardAnchor::Hand}, false);
  // The view is asked because CreateEmpty may have kept an existing one that is face up; a card
  // already on its back is not turned again.
  if (ICardViews* views = Views(); views && !IsShowingBack()) views->TurnCardFrameToBack(LivingID());
}

engine::Routine ClientCard::PlaceOnLand() {
  ICardViews* views = Views();
  if (Location() != CardLocation::Lands || !_cardDetail || !views) co_return;
  // Hidden before the move, and not shown again here; PrepareCardFromRemoval is what makes the
  // detail view visible later.
  views->SetCardViewVisible(LivingID(), CardViewKind::Detail, false);
  engine::Routine place = views->MoveCardView(LivingID(), {OwnerId(), CardAnchor::LandPlacement}, false);
  co_await place;
}

void ClientCard::CreateProxy() {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Card " + std::to_string(LivingID()));
  platform::graph::Blackboard* bb = object->AddComponent<platform::graph::Blackboard>().get();
  bb->AddVariable("LivingID", LivingID());
  engine::Ref<AgentProxy> proxy = object->AddComponent<AgentProxy>();
  // The proxy gets its hub, card id and owner before Initialize, which hands it the card itself.
  // That step uses shared_from_this, so the card must already be held by a shared_ptr and this
  // cannot run from a constructor.
  proxy->Bind(_clientState, LivingID(), OwnerId());
  // The template's identity until the card templates give it.
  proxy->TolvarID = Definition();
  proxy->Initialize(std::dynamic_pointer_cast<IPlayable>(shared_from_this()));
  ProxyObject = proxy;
}

void ClientCard::DestroyProxy() {
  // Destroys the whole scene object, so the blackboard goes with the proxy.
  if (ProxyObject) engine::Destroy(engine::Ref<engine::Object>(&ProxyObject->gameObject()));
  ProxyObject = {};
}

engine::Routine ClientCard::PopulateCard(std::shared_ptr<ClientCard> card, bool draft) {
  engine::Routine info = AddInfo(card, draft);
  // The blackboard is reachable only once AddInfo has created the proxy, so the variables are
  // copied after it. They are this card's own, not those of the card passed in.
  co_await info;
  if (engine::Ref<platform::graph::Blackboard> bb = Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  UpdateStatusText();
}

engine::Routine ClientCard::AddInfo(std::shared_ptr<ClientCard> card, bool /*draft*/) {
  if (!card) co_return;
  ICardViews* views = Views();
  if (!_cardDetail) {
    // Without a detail view the card takes over the other's definition, so the comparison below
    // normally holds. With one it keeps its own: a Grove given the info of a Marsh ends in the
    // exception.
    SetDefinition(card->Definition());
    std::string variant;
    // The result is ignored on purpose: without the key, as without a map, the variant stays
    // empty.
    if (BBVariables) (void)BBVariables->TryGetValue<std::string>("VariantId", variant);
    // Set before the build suspends, so a second AddInfo arriving meanwhile refreshes the card
    // instead of building it twice. It also means that the proxy exists while the view is still
    // being built.
    SetCardDetail(true);
    if (views) {
      engine::Routine build = views->BuildCardDetail(LivingID(), OwnerId(), Definition(), variant);
      co_await build;
    }
  } else if (views) {
    views->RefreshCardDetail(LivingID());
  }
  const bool same = Definition() == card->Definition();
  Tolvar::Log::Assert(same, "CardInfo attempted to change one card into another, unsupported");
  if (_emptyCard) {
    if (ICardViews* now = Views()) now->RecycleCardView(LivingID(), CardViewKind::Empty);
    _emptyCard = false;
  }
  // Thrown last, after the empty view has been given back.
  if (!same) throw std::logic_error("CardInfo attempted to change one card into another, unsupported");
}

void ClientCard::UpdateStatusText() {
  if (ICardViews* views = Views(); views && _cardDetail) views->RefreshCardDescription(LivingID());
}

// ---- castability ----

bool ClientCard::HasEnoughMana() const {
  const ClientPlayer* owner = Player();
  if (owner) {
    // A reserved trick passes whatever mana is available and whatever it costs.
    for (const auto& trick : owner->ReservedTricks)
      if (trick.get() == this) return true;
  }
  ClientStateBehaviour* state = _clientState.get();
  if (!state || !state->LocalPlayer()) return false;
  // Measured against the local player's mana, not the owner's; CanBeCast checks separately that
  // the two are the same player. Equality is enough: 3 available pays for a cost of 3.
  return state->LocalPlayer()->Mana().Available() >= ManaCost();
}

bool ClientCard::NueCanCastCard() const {
  // The list of castable ids matters only in a restricted tutorial. There a card that is not
  // listed is refused, and so is every card while the hub has no GameplayNue.
  if (!BattleTutorial::InNueMode || BattleTutorial::AllEnabled || BattleTutorial::OffRails) return true;
  ClientStateBehaviour* state = _clientState.get();
  if (!state || !state->GameplayNue()) return false;
  const auto& ids = BattleTutorial::CardCanCastLivingIDs;
  return std::find(ids.begin(), ids.end(), LivingID()) != ids.end();
}

bool ClientCard::CanBeCast() const {
  if (!HasEnoughMana()) return false;
  if (!OwnerIsLocal()) return false;
  ClientStateBehaviour* state = _clientState.get();
  // May be dereferenced because OwnerIsLocal has just shown that both the hub and its local player
  // exist; keep that test first.
  const ClientPlayer& local = *state->LocalPlayer();
  if (!local.IsActivePlayer || local.IsChoosing) return false;
  ICardViews* views = Views();
  if (!_cardDetail || !views || !views->CardHasTargetsOrNeedsNone(LivingID())) return false;
  const auto phase = state->MainPhase();
  // Rules out these two phases and lets the others through, where the artifact's check names the
  // phases it accepts.
  if (phase == SharedConstants::MainStatePhase::Defense || phase == SharedConstants::MainStatePhase::Warmup)
    return false;
  return NueCanCastCard();
}

// ---- zones and ownership ----

void ClientCard::MoveToZone(CardLocation zone) {
  ClientStateBehaviour* state = _clientState.get();
  // Must run before MoveCardToZone, while Location() still gives the zone being left. A move from
  // hand to hand takes the card out of the displayed hand and adds it again.
  if (Location() == CardLocation::Hand && state)
    state->Presentation().Board().RemoveCardFromHand(OwnerId(), LivingID());
  MoveCardToZone(zone);
  if (zone == CardLocation::Hand && state) state->Presentation().Board().AddCardToHand(OwnerId(), LivingID());
}

void ClientCard::SwapPlayers(const std::shared_ptr<ClientPlayer>& player, CardLocation location) {
  if (!player) throw std::invalid_argument("A card cannot be handed to no player");
  ClientStateBehaviour* state = _clientState.get();
  // Holds the card while it is in neither player's zones; the erase below could otherwise drop the
  // last reference to it.
  auto self = std::static_pointer_cast<NetCard>(shared_from_this());
  if (ClientPlayer* old = Player()) {
    if (Location() == CardLocation::Hand && state)
      state->Presentation().Board().RemoveCardFromHand(old->LivingID(), LivingID());
    // Searches all the old owner's zones instead of trusting Location(), and stops after the first
    // hit.
    for (auto& [at, cards] : old->CardZones) {
      auto it = std::find(cards.begin(), cards.end(), self);
      if (it == cards.end()) continue;
      cards.erase(it);
      break;
    }
  }
  // Comes after the removal because Player() and, with it, the zones searched above still have to
  // be the old owner's.
  NetPlayable::SetPlayer(player);
  player->CardZones[location].push_back(self);
}

// ---- other ----

std::vector<std::string> ClientCard::GetListOfArtifactType(int32_t artifactType) {
  std::vector<std::string> names;
  using Members = boost::describe::describe_enumerators<SharedConstants::ArtifactType>;
  // Counts places in the declaration, not enumerator values: the text key of the third enumerator
  // is "ArtifactType_2_Name" whatever its value. A type that matches no enumerator gives an empty
  // list.
  int32_t position = 0;
  boost::mp11::mp_for_each<Members>([&](auto member) {
    if (static_cast<int32_t>(member.value) == artifactType)
      names.push_back(Harrowfen::Localization::LocalizationSource::GetText(
          "ArtifactType_" + std::to_string(position) + "_Name"));
    ++position;
  });
  return names;
}

std::string ClientCard::ToString() const {
  using A = std::vector<std::shared_ptr<AbstractAttribute>>;
  const ClientPlayer* owner = Player();
  std::optional<int32_t> ownerId;
  if (owner) ownerId = owner->LivingID();
  std::optional<CardLocation> at;
  // Looks the card up in the owner's zones, so the text shows where the card really is listed, or
  // N/A when it is in none or has no client player.
  if (owner) {
    for (const auto& [location, cards] : owner->CardZones)
      for (const auto& c : cards)
        if (c.get() == this) at = location;
  }
  const std::string host = ProxyObject ? ProxyObject->gameObject().name() : std::string("N/A");
  A attributes{
      std::make_shared<Attribute<int32_t>>("LivingID", LivingID()),
      std::make_shared<Attribute<std::string>>("Definition", Definition()),
      std::make_shared<Attribute<std::optional<int32_t>>>("Player", ownerId),
      at ? std::shared_ptr<AbstractAttribute>(std::make_shared<Attribute<CardLocation>>("Location", *at))
         : std::make_shared<Attribute<std::string>>("Location", "N/A"),
      std::make_shared<Attribute<std::string>>("GameObject", host),
      std::make_shared<Attribute<SharedConstants::CardStatus>>("Card Status", CardStatus),
      std::make_shared<Attribute<int32_t>>("Mana Cost", ManaCost()),
      std::make_shared<Attribute<int32_t>>("MaxHealth", MaxHealth()),
      std::make_shared<Attribute<int32_t>>("Health", Health()),
      std::make_shared<Attribute<int32_t>>("Power", Power()),
      std::make_shared<Attribute<bool>>("HasMana", HasEnoughMana()),
      std::make_shared<Attribute<bool>>("CardBack Null", IsCardBackNull()),
      std::make_shared<Attribute<bool>>("IsDisabled", IsDisabled),
      std::make_shared<Attribute<std::string>>("DisplayName", _cardDetail ? Name() : std::string("N/A")),
      std::make_shared<Attribute<std::shared_ptr<Corvane::BBVariables>>>("BBVariables", BBVariables),
  };
  return JsonAttributes(attributes);
}

// ---- graphs ----

engine::Routine ClientCard::RunBehaviourTree(std::string trigger) {
  // Returns an empty routine, which a caller can test for, as PlayCardAction does before starting
  // it.
  if (!_cardDetail || !ProxyObject) return {};
  return ClientProxy::RunGraphsOfType(ProxyObject, ClientProxy::GraphTypeOf(trigger));
}

engine::Routine ClientCard::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  if (!_cardDetail || !ProxyObject) return {};
  return ClientProxy::RunGraphsOfType(ProxyObject, engine::TypeRegistry::find(std::type_index(triggerType)));
}

engine::Ref<platform::graph::Blackboard> ClientCard::Blackboard() const {
  if (!_cardDetail || !ProxyObject) return {};
  return engine::Ref<platform::graph::Blackboard>(ProxyObject->Blackboard());
}

// ---- presentation and removal ----

float ClientCard::GetPresentationTime() const {
  ICardViews* views = Views();
  // Without views the times come from a default CardTuning. A skill has a single time; tricks and
  // the remaining types have a separate one for the tutorial.
  const CardTuning tuning = views ? views->Tuning(LivingID()) : CardTuning{};
  const bool nue = BattleTutorial::InNueMode;
  switch (CardType()) {
    case SharedConstants::CardType::Trick:
      return nue ? tuning.NUETrickPresentationTime : tuning.TrickPresentationTime;
    case SharedConstants::CardType::Skill:
      return tuning.SkillPresentationTime;
    default:
      return nue ? tuning.NUEPresentationTimeOnPlay : tuning.PresentationTimeOnPlay;
  }
}

engine::Routine ClientCard::PresentCard(engine::Ref<ClientStateBehaviour> state, bool hasFactor,
                                        std::optional<int32_t> delayTime, bool forceCenter) {
  ICardViews* views = Views();
  if (!_cardDetail || !views || !state) co_return;
  const int32_t id = LivingID();
  views->SwitchCardFrame(id, false, false, views->IsOverlayCard(id), false);
  views->RefreshCardDescription(id);
  // Inserted before the size is read, so the card counts itself: alone it gives 1 and uses its
  // owner's place, and with another still in the set it gives 2 and goes to the center. The id is
  // not taken out here but in CardDestroy.
  state->PresentingCards.insert(id);
  const bool center = state->PresentingCards.size() > 1 || forceCenter;
  const CardPlace target{OwnerId(), center ? CardAnchor::CenterPresentation : CardAnchor::Presentation};
  engine::Routine present = views->PresentCardView(id, target, hasFactor);
  co_await present;
  // A given delay of 0 is honored and means no wait; only a missing one falls back to the tuned
  // time.
  const float wait = delayTime ? static_cast<float>(*delayTime) : GetPresentationTime();
  engine::Routine hold = WaitSeconds(wait);
  co_await hold;
  // The views or the detail may have gone during the two waits, so both are checked again before
  // the presentation is ended.
  if (ICardViews* now = Views(); now && _cardDetail) now->EndCardPresentation(id);
}

engine::Routine ClientCard::PresentOpponentCardFromHand(engine::Ref<ClientStateBehaviour> state,
                                                        bool hasFactor) {
  ICardViews* views = Views();
  if (!_cardDetail || !views || !state) co_return;
  const int32_t id = LivingID();
  // The reveal needs a card that is in the hand and has an animator; otherwise the plain
  // presentation is used, which does its own entry in PresentingCards.
  if (Location() != CardLocation::Hand || !views->HasCardAnimator(id)) {
    engine::Routine plain = PresentCard(state, hasFactor, std::nullopt, false);
    co_await plain;
    co_return;
  }
  state->PresentingCards.insert(id);
  const bool center = state->PresentingCards.size() > 1;
  const CardPlace target{OwnerId(), center ? CardAnchor::CenterPresentation : CardAnchor::Presentation};
  engine::Routine reveal = views->PresentOpponentCardView(id, target);
  co_await reveal;
  engine::Routine hold = WaitSeconds(GetPresentationTime());
  co_await hold;
  if (ICardViews* now = Views(); now && _cardDetail) now->EndCardPresentation(id);
}

engine::Routine ClientCard::PresentCardFromHand(engine::Ref<ClientStateBehaviour> state, bool userChoice,
                                                bool moveToLocalPlayerPos) {
  // Done before the test of the state, so the card is made visible again even when no presentation
  // follows.
  PrepareCardFromRemoval();
  if (!state) co_return;
  // A choice only moves the card to its place: it is not entered in PresentingCards and is not
  // held for the presentation time.
  if (userChoice) {
    ICardViews* views = Views();
    if (!_cardDetail || !views) co_return;
    const CardPlace target{OwnerId(),
                           moveToLocalPlayerPos ? CardAnchor::LocalChoice : CardAnchor::RemoteChoice};
    engine::Routine spring = views->MoveCardView(LivingID(), target, false);
    co_await spring;
    co_return;
  }
  if (OwnerIsLocal()) {
    engine::Routine local = PresentCard(state, true, std::nullopt, false);
    co_await local;
  } else {
    engine::Routine remote = PresentOpponentCardFromHand(state, true);
    co_await remote;
  }
}

void ClientCard::PrepareCardFromRemoval() {
  ICardViews* views = Views();
  if (!_cardDetail || !views) return;
  const int32_t id = LivingID();
  views->SwitchCardFrame(id, false, false, views->IsOverlayCard(id), false);
  views->DisableCardColliderAndGlow(id);
  // Undoes the hiding done by PlaceOnLand or CardDestroy, after the frame has been set up.
  views->SetCardViewVisible(id, CardViewKind::Detail, true);
}

engine::Routine ClientCard::PlayCardAction(engine::Ref<ClientStateBehaviour> /*state*/) {
  // Uses the hub the card already holds; the argument is ignored.
  ClientStateBehaviour* hub = _clientState.get();
  if (!_cardDetail || !hub) co_return;
  if (!OwnerIsLocal()) hub->Presentation().Heroes().TriggerReaction("OpponentPlayCard");
  engine::Routine graphs = RunBehaviourTree<PlayCardBehaviour>();
  // No graphs means nothing to wait for, and PlayCardRoutine keeps its earlier value.
  if (!graphs) co_return;
  // Hosted on the hub so the handle can be waited for and tested.
  engine::RoutineHandle running = hub->StartCoroutine(std::move(graphs));
  // Stored before the wait below because CardDestroy polls it to hold back the removal until the
  // play graphs have ended.
  PlayCardRoutine = running;
  while (running.running()) co_await engine::NextFrame{};
}

namespace {

// The effect template for a destroyed card of the type, when the card has a
// map (a type is read from it).
std::string DestroyEffect(const ClientCard& card) {
  if (!card.BBVariables) return "CardDestroyVFX";
  switch (card.CardType()) {
    case SharedConstants::CardType::Trick:
      return "TrickCardDestroyVFX";
    case SharedConstants::CardType::Sorcery:
      return "SorceryCardDestroyVFX";
    default:
      return "CardDestroyVFX";
  }
}

}  // namespace

void ClientCard::PlayDestructionEffects() {
  ICardViews* views = Views();
  if (IsCardBackNull() || !views) return;
  const std::string effect = DestroyEffect(*this);
  // The effect plays only if the card's tuning lists it; a missing one is skipped, with no
  // fallback to the general effect.
  if (views->Tuning(LivingID()).Effects.count(effect)) views->PlayCardEffect(LivingID(), effect);
}

void ClientCard::PlayFizzleEffects() {
  ICardViews* views = Views();
  if (IsCardBackNull() || !views) return;
  if (views->Tuning(LivingID()).Effects.count("CardFizzleVFX"))
    views->PlayCardEffect(LivingID(), "CardFizzleVFX");
}

engine::Routine ClientCard::CardDestroy(engine::Ref<ClientStateBehaviour> state, CardLocation newZone,
                                        bool isPlayed, bool addDelay) {
  const int32_t id = LivingID();
  if (BattleTutorial::InNueMode && state && state->GameplayNue()) {
    auto& reusable = BattleTutorial::CardCanCastLivingIDs;
    // Takes the card off the tutorial's castable list, so NueCanCastCard refuses it from now on in
    // a restricted tutorial.
    reusable.erase(std::remove(reusable.begin(), reusable.end(), id), reusable.end());
  }
  // The zone changes before the first wait, so the rest of the battle sees the card in its new
  // place while its effects are still running. The displayed hand is left to the isPlayed step
  // below, which is why this is not MoveToZone.
  MoveCardToZone(newZone);
  if (ICardViews* views = Views()) {
    if (_cardDetail) views->SetCardViewVisible(id, CardViewKind::Detail, false);
    if (_emptyCard) views->SetCardViewVisible(id, CardViewKind::Empty, false);
  }
  if (isPlayed && state) state->Presentation().Board().RemoveCardFromHand(OwnerId(), id);
  if (state && !state->PresentingCards.empty()) state->PresentingCards.erase(id);
  // Waits frame by frame until neither the play routine nor a graph of the proxy is running, since
  // recycling destroys the proxy they work on.
  while ((PlayCardRoutine && PlayCardRoutine->running()) || (_cardDetail && AnyGraphRunning(ProxyObject))) {
    // A card with a detail view and a status other than Normal is not waited for: its running
    // graphs are stopped and the loop ends. The status is read every frame, so a change during the
    // wait counts too.
    if (_cardDetail && CardStatus != SharedConstants::CardStatus::Normal) {
      if (ProxyObject) {
        for (const engine::Ref<CardBehaviourTree>& owner : ProxyObject->Graphs)
          if (owner && owner->isRunning()) owner->StopBehaviour(true);
      }
      break;
    }
    co_await engine::NextFrame{};
  }
  if (addDelay) {
    ICardViews* views = Views();
    // Without views the delay is 0, which does not suspend.
    engine::Routine delay = WaitSeconds(views ? views->Tuning(id).CardDestroyDelayTime : 0.0f);
    co_await delay;
  }
  // Read after the waits, so a card that is in the hand by now, whether sent there or returned
  // meanwhile, keeps its views.
  if (Location() != CardLocation::Hand) {
    // Started on the hub and not awaited: this routine ends even if the card stays in use for
    // long, and the recycling follows by itself.
    if (ClientStateBehaviour* hub = _clientState.get()) hub->StartCoroutine(CardDestroyInternal());
  }
}

engine::Routine ClientCard::CardDestroyInternal() {
  // Holds the card: the registry keeps it, but the routine outlives its caller.
  std::shared_ptr<NetObject> self = shared_from_this();
  while (IsInUse) co_await engine::NextFrame{};
  // Runs only once IsInUse has cleared, so the views are not taken from whoever still uses the
  // card.
  RecycleCardBehaviours();
}

}  // namespace Corvane
