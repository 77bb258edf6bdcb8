#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/PlayerDataBinder.h"
#include "battle/scene/ReactionPlayer.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class RectTransform;
class Transform;
}  // namespace engine

namespace Corvane {

class ClientCard;
class ClientPlayer;
class DeckInspect;
class Hand;
class PawnLayout;
class ArtifactLayout;
class CardBehaviour;
class CharacterBehaviour;
class AuraUIHandler;
class CardBehaviourTree;
class CharacterEventID;
class CharacterEventReciever;
class ClientPawn;
class ResolutionMonitor;
class Wayrider;
class WayriderInfo;
class WayriderRoot;
class WayriderHover;
class IBoardInputLink;

// The view root of one side of the board: its hand, pawn row and deck
// tooltip, bound to the side's battle object. It holds no game state.
// Main thread only.
class Player : public PlayerDataBinder {
 public:
  // (attacking pawns, legendary attackers as text or none).
  engine::Event<int32_t, const std::optional<std::string>&> OnAttackerUpdated;
  engine::Ref<Hand> PlayerHand;
  engine::Ref<PawnLayout> PawnGround;
  engine::Ref<ArtifactLayout> Artifacts;
  engine::Ref<DeckInspect> DeckTooltip;
  engine::Ref<engine::Transform> PortraitTrans;
  // Named points of the side: where drawn cards start (the deck's centre and
  // edge), the graveyard, the portrait's edge and the health frame, where
  // effects aimed at the hero land, and the bottom, middle and top of the
  // mana bar.
  engine::Ref<engine::Transform> DeckCenter, DeckEdge, GraveyardSlot, EdgeOfPortrait, HealthFrame,
      PlayerVfxTarget;
  engine::Ref<engine::Transform> ManaBottom, ManaMiddle, ManaTop;
  // Holder of the hero power widget.
  engine::Ref<Corvane::AuraUIHandler> AuraUIHandler;
  // The side's animated hero, which looks at the points of interest; none:
  // nobody looks.
  engine::Ref<CharacterBehaviour> _characterBehaviour;
  // The hero avatar's input (its emotes are the hero's once set up) and the
  // touch collider of the hero power input; both set by the battle input,
  // none without one.
  WayriderHover* WRHover = nullptr;
  engine::Ref<engine::Collider> WayriderAuraCollider;
  // The battle input's side of the board (its tap handler, attack slides and
  // mulligan rows), on the local side only; set by the battle input, none
  // without one.
  IBoardInputLink* InputLink = nullptr;

  // ---- the hero: its board view and its portrait model ----
  engine::Ref<Corvane::Wayrider> Wayrider;
  // The screen area the portrait model is drawn in, and markers put on its
  // two corners (may be absent).
  engine::Ref<engine::RectTransform> CharacterAttach;
  engine::Ref<engine::Transform> _portraitMin, _portraitMax;
  // The last portrait fit: the corners in viewport points of the battle
  // camera, and whether either lies off its screen.
  bool _portraitIsClipped = false;
  engine::Vector3 _pDiffMin, _pDiffMax;
  engine::Ref<engine::Camera> _topDownCamera;
  engine::Ref<engine::Animator> FaceAnimator;
  engine::Ref<Corvane::ResolutionMonitor> _resolutionMonitor;
  // The card-draw sound's event name.
  std::string _cardDraw;
  // The portrait model, made by InitializeWayrider, and the event receiver
  // on its face animator's object.
  engine::Ref<WayriderRoot> _modelRoot;
  engine::Ref<CharacterEventReciever> _portraitCharReceiver;
  engine::Ref<WayriderInfo> _wayriderInfo;

  const std::shared_ptr<ClientPlayer>& BoundPlayer() const { return _clientPlayer; }
  // No side bound, or the bound side is the hub's local player.
  bool IsLocal() const;
  // Pairs this side's portrait brain and receiver with the other side's.
  void PairWithOtherSide();
  engine::Vector3 WorldPosition() const;
  // Where the hero power widget stands: its drag, else its rest position;
  // without a widget the hero's effect target.
  engine::Ref<engine::Transform> HeroPowerAnchor() const;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  // Asserted when another side is bound.
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;

  void MoveCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view);
  void UpdateAttackerCallback(int32_t numberOfAttackingPawns, int32_t numberOfAttackingLegendaryPawns);
  void ShowDeckTooltip();
  void HideDeckTooltip();
  void ToggleDeckTooltip();
  // Entries of the side's "TargetNightmareCards" list; 0 without one.
  int32_t GetNightmareCountCreatedByPlayer() const;
  void CleanupHandsAndPawns();
  // Posts the card-draw sound through the application's sound player.
  void PlayCardDrawSound();
  // Each pawn of the side in turn (the list read again at every step) snaps
  // back to its slot, then its status effects run (status) and are waited
  // for before the next pawn.
  engine::Routine PawnsStartOfTurnCleanup(std::function<engine::Routine(ClientPawn&)> status);

  // ---- the hero ----
  const engine::Ref<WayriderRoot>& ModelRoot() const { return _modelRoot; }
  const engine::Ref<CharacterEventReciever>& PortraitCharReceiver() const { return _portraitCharReceiver; }
  // The hero's record once the side began to show it; none before.
  const engine::Ref<WayriderInfo>& HeroInfo() const { return _wayriderInfo; }
  // Copies the bound side's hero board view under this view and starts the
  // portrait model's set-up; asserted when the hero's template or record is
  // missing (no view is made without the template, no model without the
  // record).
  void AssignWayrider();
  // Loads the portrait model (inactive, at the scene's top) and the hero
  // power widget, then puts the model on its side's layer with its side's
  // lights and objects. A widget that does not load is left out.
  engine::Routine InitializeWayrider(engine::Ref<WayriderInfo> wrInfo);
  // The portrait model is drawn by cam, on its side's layer only.
  void SetCamera(engine::Ref<engine::Camera> cam);
  // Fits the portrait camera to CharacterAttach's rectangle as the battle
  // camera sees it, clamped to the screen's clip rectangle, with an
  // off-centre projection that keeps the model at the rectangle's pivot.
  // Nothing without the model or its camera.
  void ResetWayriderTransform();
  void DisableWayriderRoot();
  // Sets the face animator's trigger once the animator exists.
  void TriggerWayriderReact(std::string animTrigger);
  // Plays the character event on the portrait when friendly is this side's
  // locality.
  void OnTimeline(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                  std::function<void(const engine::Ref<CharacterEventID>&)> finished);
  // The hero's graphs of the trigger's kind, one added to the hero's view
  // first when it has none; asserted and empty for an unknown trigger.
  std::vector<engine::Ref<CardBehaviourTree>> GetPlayerGraphs(std::string_view trigger);
  engine::Routine RunWayriderBehaviourTree(std::string trigger);
  void StopBehaviourTree(std::string_view trigger);

  // Glows of the local side only. Cards glow (a) in the active player's
  // turn outside Defense while its board is enabled, or (b) for the waiting
  // player while the active player's board is disabled; never while the
  // side is choosing. Artifacts glow in case (a) whether or not the side is
  // choosing.
  void EnableCardGlow();
  void DisableCardGlow();
  void EnableArtifactGlow();
  void DisableArtifactGlow();
  // The local side's permission to activate artifacts.
  void ToggleArtifactInteraction(bool activate);
  // The local side's hero power input takes touches (or not); nothing
  // without the input's collider.
  void ToggleWayriderAuraInteraction(bool activate);
  // Every artifact of the bound side, in the side's order, ends its
  // activation as at the end of a turn.
  void ResetArtifacts();
  // The reaction a change of standard mana by `amountChanged` plays for a
  // side with `unreserved` mana left.
  static ReactionPlayer::Events ManaReaction(int32_t amountChanged, int32_t unreserved, bool local);
  // Look-at targets of the side's hero (forwarded to it when there is one).
  void AddPointOfInterest(const engine::Ref<engine::Component>& target);
  void RemovePointOfInterest(const engine::Ref<engine::Component>& target);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  enum class GlowCase { None, OwnTurn, Waiting };
  GlowCase CardGlowCase() const;
  void OnManaChanged();
  void OnStandardManaChanged(int32_t amountChanged);
  void DetachMana();

  engine::Routine StartRoutine();
  engine::Routine WhenFaceAnimatorExists(std::string animTrigger);
  engine::Routine AfterThisFrame();
  void OnDimensionsChange();

  std::shared_ptr<ClientPlayer> _clientPlayer;
  // The sides are read from it on the per-effect paths.
  engine::SceneRegistry<Player> _registered{this};
};

}  // namespace Corvane
