#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/presentation/ICardViews.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetCard.h"
#include "common/BattleEnums.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

class AgentProxy;
class ClientProxy;

// The client's kind of battle card: the battle card bound to what the player
// sees of it and to its graphs. A card is seen through one of two views of
// the hub's card views (ICardViews, named by the card's living id): the
// empty view, only a card back, while the face is unknown or hidden, and
// the detail view, the face, which carries the card's graph proxy. A card
// starts with neither; CreateEmpty gives it the empty view, PopulateCard the
// detail view (recycling the empty one), RecycleCardBehaviours takes both.
//
// The card's graph proxy (ProxyObject) lives as long as its detail view: a
// scene object of its own with the proxy and its blackboard, bound to the
// card, so the card's graphs and their synchronised tasks run on it.
//
// The presentation routines (presenting, playing, destroying a card) are
// members too; each ends at once where the card lacks the view it needs.
// Main thread only.
class ClientCard final : public NetCard, public IPlayable {
 public:
  using CardLocation = SharedConstants::CardLocation;

  ClientCard() = default;
  ~ClientCard() override;

  // The graph proxy of the detail view; absent without one.
  engine::Ref<ClientProxy> ProxyObject;
  // Set while the mulligan selection shows the card: recycling waits.
  bool IsInUse = false;
  // Present the card when played although it is no trick (the play-card
  // message and the replacing drags set it; the presentation task clears it).
  bool PresentForReplacement = false;
  // Raised by SelectCard; server choice requests subscribe while they run.
  engine::Event<ClientCard&> CardSelected;
  // A candidate of a server choice from the hand: a drag selects it.
  bool HandSelectMode = false;
  // The running play action; set when it starts, cleared by the play-card
  // handler when it ends.
  std::optional<engine::RoutineHandle> PlayCardRoutine;

  // ---- views ----
  bool HasCardDetail() const { return _cardDetail; }
  bool HasEmptyCard() const { return _emptyCard; }
  // The view shown: the detail view, else the empty view; none without.
  std::optional<CardViewKind> CardBehaviour() const;
  bool IsCardBackNull() const { return !_cardDetail && !_emptyCard; }
  // Binds (true) or drops the detail view; a new one copies the state of
  // the view shown so far.
  void SetCardDetail(bool present);
  // Gives a card without any view an empty view at the place; nothing when
  // it has either view. scaleToDeck: scaled to the deck slot's scale.
  void CreateEmpty(CardPlace place, bool scaleToDeck = false);
  // Both views back to their pools (the detail view first), the graph proxy
  // destroyed with the detail view.
  void RecycleCardBehaviours();
  // Must the card show its back: in the deck or the graveyard always,
  // otherwise only the opponent's card in the hand.
  bool ShowCardBack(const ClientStateBehaviour& state) const;
  // False without a view; else whether the view shown is flipped.
  bool IsShowingBack() const;
  // A card that must show its back gets an empty view when it has none (at
  // the graveyard or deck slot, scaled to the deck; else in the hand), and
  // its view's frame is turned face down unless it shows its back already.
  // side: the player whose slots a new view starts at.
  void ShowFaceDown(const ClientStateBehaviour& state, int32_t side);
  // A card in the Lands zone with a detail view: the view is hidden and
  // moved under its owner's land placement.
  engine::Routine PlaceOnLand();
  // Builds the detail view from `card`'s data (the handlers pass the card
  // itself), then writes the card's map into its blackboard and refreshes
  // its description. `draft` is accepted and not used.
  engine::Routine PopulateCard(std::shared_ptr<ClientCard> card, bool draft);
  // PopulateCard's view-building step. std::logic_error when the definition
  // would change (the assertion "CardInfo attempted to change one card into
  // another, unsupported" is logged first).
  engine::Routine AddInfo(std::shared_ptr<ClientCard> card, bool draft);
  // The detail view refreshes its description; nothing without one.
  void UpdateStatusText();
  // Raises CardSelected.
  void SelectCard() { CardSelected(*this); }

  // ---- castability ----
  // Can the local player play the card now; in order: mana, the owner's
  // side is local, the local player acts and is not choosing, the detail
  // view has targets or needs none, the phase is neither Defense nor Warmup,
  // the tutorial lets it.
  bool CanBeCast() const;
  // An armed trick of the owner always; otherwise the local player's
  // available mana reaches the card's cost (whoever owns the card).
  bool HasEnoughMana() const;
  bool NueCanCastCard() const;

  // ---- zones and ownership ----
  // Between the owner's zones, leaving or joining the hand view.
  void MoveToZone(CardLocation zone);
  // Out of the old owner's hand view and zone, to the end of the new
  // owner's list of `location`; no hand view receives it.
  void SwapPlayers(const std::shared_ptr<ClientPlayer>& player, CardLocation location);

  // ---- presentation and removal ----
  float GetPresentationTime() const;
  // delayTime: whole seconds at the presentation point; absent: the
  // presentation time.
  engine::Routine PresentCard(engine::Ref<ClientStateBehaviour> state, bool hasFactor,
                              std::optional<int32_t> delayTime, bool forceCenter);
  engine::Routine PresentOpponentCardFromHand(engine::Ref<ClientStateBehaviour> state, bool hasFactor);
  engine::Routine PresentCardFromHand(engine::Ref<ClientStateBehaviour> state, bool userChoice,
                                      bool moveToLocalPlayerPos);
  void PrepareCardFromRemoval();
  // Runs the card's play graphs on its detail view, kept in PlayCardRoutine.
  engine::Routine PlayCardAction(engine::Ref<ClientStateBehaviour> state);
  void PlayDestructionEffects();
  void PlayFizzleEffects();
  // Moves the card to newZone, hides it and waits for its play action and
  // graphs (a countered card's graphs are stopped instead), then recycles
  // its views on the hub unless it is in the hand.
  engine::Routine CardDestroy(engine::Ref<ClientStateBehaviour> state, CardLocation newZone, bool isPlayed,
                              bool addDelay);
  engine::Routine CardDestroyInternal();

  // ---- other ----
  // The localized names of the artifact kind: the key holds the member's
  // position in the kind's list ("ArtifactType_0_Name" for Countdown, 1).
  static std::vector<std::string> GetListOfArtifactType(int32_t artifactType);
  std::string ToString() const override;

  // ---- battle object and interfaces ----
  int32_t LivingID() const override { return NetCard::LivingID(); }
  ClientPlayer* Player() const override;
  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  // The detail view's graphs of the trigger; ends at once without one.
  using IPlayable::RunBehaviourTree;
  engine::Routine RunBehaviourTree(std::string trigger) override;
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  // The detail view's blackboard; absent without one.
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }

 private:
  // The hub's card views, or none without a hub.
  ICardViews* Views() const;
  // The player view side of the card's owner (0 without one).
  int32_t OwnerId() const;
  bool OwnerIsLocal() const;
  // A new graph proxy for the detail view, bound to this card.
  void CreateProxy();
  void DestroyProxy();

  engine::Ref<ClientStateBehaviour> _clientState;
  bool _cardDetail = false;
  bool _emptyCard = false;
};

}  // namespace Corvane
