#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/BoardInputLink.h"
#include "battle/board/CardContainer.h"
#include "battle/input/ActivationDrag.h"
#include "battle/input/BattleInput.h"
#include "battle/input/BoardInputHandler.h"
#include "battle/input/CardDrag.h"
#include "battle/input/CardHover.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/input/CardOverlayForSelection.h"
#include "battle/input/ClientStateInputHost.h"
#include "battle/input/InputBoard.h"
#include "battle/input/InputEffects.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PawnDefendDrag.h"
#include "battle/input/PointerBridges.h"
#include "battle/input/WayriderAuraDrag.h"
#include "battle/input/WayriderHover.h"
#include "battle/presentation/IBattleInput.h"
#include "common/BattleEnums.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace engine

namespace Corvane {

class ArtifactPointerInput;
class ArtifactView;
class BattleHud;
class CardInspect;
class ClientArtifact;
class ClientPawn;
class HoldCounter;
class ClientStateBehaviour;
class HeadlessBattle;
class PawnHighlight;
class Player;

// The player's side of a battle as the hub's handlers reach it, over the
// battle input: the mulligan and choice rows and their timer go to the
// mulligan states, a choice's asker to its selection drag, combat marks and
// the artifact and hero power answers to the input model.
//
// It also keeps the pointer's way in: a rig of scene objects, one per
// battle object the local player may touch, each with a collider, the tag
// of its battle object and the pointer bridge of its gesture, in a plane 10
// units in front of the main camera (a camera of its own when the scene has
// none). The touch objects of hand cards, pawns, artifacts and heroes lie on
// the line from the camera to where their views are drawn and cover them as
// the camera shows them, the hand's area its drawn cards, so a finger on a
// drawn object reaches that object; without a drawn view they keep a layout
// of the plane's own. A mulligan row's cards are covered where their faces
// rest in the row's slots, the confirm below them and only while the row
// shows it. The objects are named for scripts: "hand-<id>", "pawn-<id>",
// "artifact-<id>", "hero-<player id>", "hero-power", "mulligan-<id>",
// "mulligan-confirm", "container-<index>", "choice-<asker id>", "board",
// "hand". The hand cards' objects lie in the hand's area and take no
// pointer events of their own: the board's local hand reads the touches on
// the area and hands an upward swipe to the card's drag. Once a frame the rig and the input model are brought
// in step with the battle state: a gesture's local effects (attack marks, blocks, hand picks) are written
// back first, then the state is read again, so the state and the model never disagree for more than one
// frame.
//
// Lifetime: make it before the battle and keep it past the battle's end,
// as the other views. Main thread only.
class BattleInputViews final : public IBattleInput, public IBoardInputLink {
 public:
  BattleInputViews();
  ~BattleInputViews() override;
  BattleInputViews(const BattleInputViews&) = delete;
  BattleInputViews& operator=(const BattleInputViews&) = delete;

  // Before the battle is entered.
  void ShowOn(HeadlessBattle& battle);
  // Binds to a hub and sets itself as the hub's input view.
  void Bind(ClientStateBehaviour& hub);
  // Null before Bind.
  BattleInput* Input() { return _input.get(); }
  // One frame's sync of the input model and the rig with the battle state.
  void Sync();
  // After the frame's gestures: their local effects onto the battle's
  // objects. Null before Bind.
  void ShowEffects();
  InputEffects* Effects() { return _effects.get(); }
  // The board's tap handler; null before Bind.
  const BoardInputHandler* BoardHandler() const { return _boardHandler.get(); }
  // The input's model of a local pawn on the board; null without one.
  // Every drawn card of the local hand stands in the fan (none on its way
  // to or from it), as of the last sync.
  bool HandAtRest() const { return _handAtRest; }
  const InputPawn* PawnModel(int32_t pawnId) const {
    auto it = _pawns.find(pawnId);
    return it == _pawns.end() ? nullptr : it->second.model.get();
  }
  // The card-view pool the battle installed on the scene's card container
  // (views given back during the battle wait under the rig); none without a
  // container. The container's own pool is in force again once these views
  // go, unless another pool was installed meanwhile.
  const std::shared_ptr<CardContainer::NonPool>& CardPool() const { return _cardPool; }
  // The faces a server choice shows its pawn or artifact source on (made
  // from the scene's card container, else from the card pools in force;
  // without either none is made).
  engine::Ref<CardOverlayForSelection> OverlayFaces() const { return _overlayFaces; }
  // The HUD whose mulligan interface the rows show: while the local
  // player's card-click row is open, its header and instruction line stand
  // above the row's cards; the confirm and the hide-or-show button are drawn
  // where their touch objects lie, while they take taps, with their labels; the countdown stands beside it
  // while its background shows (else low in the middle of the screen). All
  // of it goes when the row closes. Without a HUD the rows show none of it.
  void ShowMulliganOn(engine::Ref<BattleHud> hud);
  // The dark tint over the whole screen behind the open row: drawn over the
  // board and under the cards of the mulligan rows (both sides'), which are
  // raised in the sorting order while it shows; shown exactly while the
  // open row shows its tint.
  engine::Ref<engine::MeshRenderer> MulliganTint() const { return _rowTint; }

  // Where a view is drawn: a screen rectangle in pixels, turned as the view
  // is drawn, and how far in front of the camera its middle lies.
  struct ScreenArea {
    engine::Vector2 Middle;
    engine::Vector2 Across{1.0f, 0.0f};  // unit: the view's own width direction on screen
    engine::Vector2 Half;                // half its width (along Across) and height
    float Distance = 0.0f;
    // Unit: the height direction, Across turned a quarter left.
    engine::Vector2 Up() const { return {-Across.y, Across.x}; }
    // The screen rectangle that bounds it, upright.
    ScreenArea Upright() const;
    // The upright rectangle that bounds both; the nearer distance.
    ScreenArea Joined(const ScreenArea& other) const;
  };

  // ---- IBattleInput ----
  void StartMulliganTimer(float secondsLeft, SharedConstants::MulliganType kind) override;
  engine::Routine ShowCardChoiceRow(CardChoiceRow row) override;
  engine::Routine ShowContainerRow(int32_t playerId, bool local, std::vector<int32_t> cards) override;
  void CloseCardChoiceRow(std::vector<int32_t> chosen, bool clear, bool destroy) override;
  void CloseContainerRow(bool clear) override;
  void StartUserChoice(float seconds) override;
  void EndUserChoice() override;
  void SetTargetHighlight(int32_t livingId, bool on) override;
  engine::Routine PresentChoiceAsker(int32_t livingId, SharedConstants::SelectionDisplayType displayType,
                                     bool handTarget) override;
  void SetTargetableSet(std::vector<int32_t> ids) override;
  void HideChoiceTimeline(int32_t askerId) override;
  engine::Routine DeleteOverlays(std::optional<int32_t> ofObject) override;
  void SetHandSelectMode(int32_t cardId, bool on) override;
  void ForceEnableCardGlow(int32_t playerId, std::vector<int32_t> targets) override;
  void ShowCustomMessage(std::string key, std::optional<int32_t> argument, float seconds) override;
  void LockForChoice(int32_t playerId, bool locked) override;
  engine::Routine MoveBlockerReticle(int32_t defenderId, int32_t attackerId, float seconds) override;
  void HideBlockerReticle(int32_t defenderId) override;
  void ShowTargetMarker(int32_t livingId, bool on) override;
  void EnableAttackSlide(int32_t pawnId) override;
  void HideChevrons(int32_t pawnId) override;
  void PassButtonOffScreen() override;
  void ReturnHeroPowerDrag() override;
  bool IsTrickView(int32_t cardId) const override;
  engine::Routine AnimatePresentTrick(int32_t cardId, bool arming,
                                      std::function<void()> atManaMoment) override;
  void EnableArtifactCollider(int32_t artifactId) override;

  // ---- IBoardInputLink ----
  void SetBoardInput(bool enabled) override;
  void DisableAttackSliders() override;
  std::optional<MulliganSlot> AddCardToMulligan(int32_t cardId, int32_t index, int32_t total,
                                                std::optional<int32_t> handCount) override;
  void StopMulliganTimer() override;
  void CleanUpMulliganRows() override;

 private:
  // A pawn or artifact row of the local player over the battle state.
  class StateRow;
  struct HandCard {
    std::unique_ptr<InputCard> model;
    std::unique_ptr<CardDrag> drag;
    // In a server's hand choice the card is picked by the plain card drag,
    // whatever its kind.
    std::unique_ptr<CardDrag> pick;
    std::unique_ptr<CardHover> hover;
    // What the hand's gesture hands the card's drag through.
    std::unique_ptr<HandCardDrag> handDrag;
    // The card view's input roles; the view (while it shows this card)
    // points at them and at the hover.
    std::unique_ptr<CardInputBehaviour> roles;
    engine::Ref<CardBehaviour> view;
    engine::Ref<engine::GameObject> object;
  };
  struct Pawn {
    std::shared_ptr<InputPawn> model;
    std::unique_ptr<PawnAttackSlide> slide;
    std::unique_ptr<PawnDefendDrag> defend;
    std::unique_ptr<PawnHover> hover;
    engine::Ref<engine::GameObject> object;
    // The touch point's place in the world and its size on the plane; over
    // the pawn's drawn view or at the plane's own place.
    engine::Vector3 at;
    engine::Vector2 size;
    bool drawn = false;
  };
  struct Artifact {
    std::unique_ptr<InputArtifact> model;
    std::unique_ptr<ActivationDrag> drag;
    engine::Ref<engine::GameObject> object;
    // The artifact's board view, pointing at the drag as its activation input.
    engine::Ref<ArtifactView> view;
    engine::Ref<ArtifactPointerInput> pointer;
    engine::Ref<HoldCounter> counter;
  };

  void BuildRig();
  // The board's local hand takes the rig's hand area for its touches and
  // hands its gestures to the hand cards' drags; the board's side views
  // reach the heroes' avatar inputs and the hero power's collider.
  void HookBoard(engine::Camera& camera);
  void InstallCardPool();
  // The pointer entered (or left) a hand card: its view's visual part grows
  // toward the camera by the card tuning's hover values (or shrinks back),
  // and the battle's inspector shows the card's tooltips beside it (or
  // stops); nothing without a view.
  void HoverCard(int32_t cardId, bool entered);
  // The card's hover is off: no longer the hovered card, its visual part at
  // rest at once.
  void DropHover(HandCard& entry);
  // Points the card's view (when it has one) at the entry's input roles and
  // hover; Unhook takes them back from the view.
  void HookView(int32_t cardId, HandCard& entry);
  void Unhook(HandCard& entry);
  void Unhook(Artifact& entry);
  // The card's view (its face) among the hub's card views; none without one.
  engine::Ref<CardBehaviour> ViewOf(int32_t cardId) const;
  engine::Ref<CardDetail> FaceOf(int32_t cardId) const;
  // The battle's inspector (the scene's), found when first needed.
  engine::Ref<CardInspect> Inspector();
  // Ends the in-hand inspect the hover started, if any.
  void EndInHandInspect();
  // The hover look of the pawn's view; none without one.
  engine::Ref<PawnHighlight> HighlightOf(int32_t pawnId) const;
  // Opens the battle inspector (the scene's) on the pawn; nothing without one.
  void InspectPawn(int32_t pawnId);
  // A collider of this size at (x, y) of the touch plane, `depth` behind it.
  engine::Ref<engine::GameObject> Touch(const std::string& name, float x, float y, float width, float height,
                                        float depth = 0.0f);
  // A point of the touch plane in the world.
  engine::Vector3 PlanePoint(float x, float y, float depth) const;
  // The place, turn and size on the touch plane (`depth` behind it) that
  // cover the screen area, seen from the camera.
  struct Covering {
    engine::Vector3 At;
    engine::Quaternion Rotation;
    engine::Vector2 Size;
  };
  Covering CoveringOf(const ScreenArea& area, float depth) const;
  // The touch object lies over the area, at that depth, turned as it; its
  // collider takes the area's size.
  void Cover(engine::GameObject& touch, const ScreenArea& area, float depth) const;
  // Where the pawn's (or the artifact's) portrait is drawn; none without a
  // drawn view.
  std::optional<ScreenArea> PawnArea(const ClientPawn& pawn) const;
  std::optional<ScreenArea> ArtifactArea(const ClientArtifact& artifact) const;
  // Where the card's face is drawn in the hand; none without a drawn face.
  std::optional<ScreenArea> CardArea(const HandCard& entry) const;
  // Half the width of the touch plane that the camera shows (the screen's
  // edges at the plane's distance).
  float PlaneHalfWidth() const;
  void WriteBack();
  void SyncHand();
  // The mulligan row's touch objects over their cards as drawn.
  void SyncRowTouches();
  void SyncMulliganInterface();
  // The hide-or-show button of the row whose state is given, beside its
  // confirm.
  void AddRowHide(MulliganState& state);
  // The row's cards and their touches in view or out of it.
  void ShowRowCards(bool shown);
  // The tint behind the row, and the cards drawn over it.
  void SyncRowTint();
  void RaiseCardOverTint(int32_t cardId, bool raised);
  // A hand card no drag holds: its place in the plane's own layout, where
  // its face is drawn (if it is) and whether it stands in the fan.
  struct RestingCard {
    HandCard* Entry = nullptr;
    float X = 0.0f;
    std::optional<ScreenArea> Area;
    bool AtHome = false;
    // The board's hand holds its view (a battle without a board lays none).
    bool Held = false;
  };
  void PlaceHandTouches(const std::vector<RestingCard>& resting);
  void SyncPawns();
  // The pawn's touch point moves to its new place in its row (and takes its
  // width there), its attack slide with it; not while a finger holds it.
  void MovePawnTouch(Pawn& entry, engine::Vector3 at, engine::Vector2 size);
  void SyncArtifacts();
  void SyncHeroes();
  // The hero power's touch object and gesture for the power's kind (none
  // for a passive power), at the plane's own place until a widget is drawn.
  void MakeHeroPowerTouch(SharedConstants::WayriderAuraType type);
  void ClearRow(std::vector<engine::Ref<engine::GameObject>>& objects);
  // A dragger about to go is cancelled first when it holds the current drag,
  // so the controller never keeps a dragger that is gone.
  void Release(Battle::IBattleDragger* dragger);
  InputSide& SideOf(int32_t playerId) {
    return playerId == _localSide.PlayerLivingID ? _localSide : _remoteSide;
  }

  engine::Ref<ClientStateBehaviour> _hub;  // absent once the battle has ended
  std::unique_ptr<ClientStateInputHost> _host;
  std::unique_ptr<BattleInput> _input;
  std::unique_ptr<StateRow> _pawnRow, _artifactRow;
  std::unique_ptr<InputEffects> _effects;
  engine::Ref<CardContainer> _cardContainer;
  std::shared_ptr<CardContainer::NonPool> _cardPool;
  engine::Ref<CardOverlayForSelection> _overlayFaces;
  CardDragContext _cardContext;
  ActivationContext _activationContext;
  InputSide _localSide, _remoteSide;
  // The local side's attackers and blocks as last read from the state.
  std::vector<int32_t> _readAttackers;
  std::map<int32_t, int32_t> _readDefenders;
  std::unique_ptr<BoardInputHandler> _boardHandler;
  InputHeroPower _heroPower;
  std::unique_ptr<WayriderAuraDrag> _aura;
  std::optional<SharedConstants::WayriderAuraType> _auraType;
  std::optional<MainStatePhase> _phase;

  // The board's local hand, whose touch gesture drags the hand cards, and
  // the board's side views, which reach the heroes' inputs.
  engine::Ref<Hand> _boardHand;
  engine::Ref<Player> _localSideView, _remoteSideView;
  engine::Ref<HoldCounter> _heroPowerCounter;
  engine::Ref<engine::GameObject> _root, _camera, _heroPowerObject, _handObject, _boardObject;
  engine::Ref<engine::Transform> _eye;  // the main camera's, which the plane faces
  std::map<int32_t, HandCard> _hand;
  std::map<int32_t, Pawn> _pawns;
  std::map<int32_t, Artifact> _artifacts;
  std::map<int32_t, engine::Ref<engine::GameObject>> _heroes;
  // Each blocker's reticle toward its attacker, until it is hidden.
  std::map<int32_t, engine::Ref<engine::GameObject>> _blockerReticles;
  std::vector<engine::Ref<engine::GameObject>> _rowObjects, _choiceObjects;
  // The touch objects of the shown row with the cards each covers: a card
  // of the card row, the cards of a container.
  struct RowCover {
    engine::Ref<engine::GameObject> Touch;
    std::vector<int32_t> Cards;
  };
  std::vector<RowCover> _rowCovers;
  engine::Ref<engine::GameObject> _rowConfirm;
  // The row's hide-or-show button, and whether the row's cards are out of
  // view (hidden by it).
  engine::Ref<engine::GameObject> _rowHide;
  bool _rowHidden = false;
  engine::Ref<engine::MeshRenderer> _rowTint;
  // The renderers of each card drawn over the tint, with the sorting order
  // each had before.
  std::map<int32_t, std::vector<std::pair<engine::Ref<engine::Renderer>, int32_t>>> _overTint;
  engine::Ref<BattleHud> _hud;
  // The shown row is the container row (else the card row).
  bool _rowOfContainers = false;
  // Cards asking a choice without an overlay, glowing on their own faces
  // until their choice ends.
  std::map<int32_t, engine::Ref<CardDetail>> _glowingAskers;
  engine::Ref<CardInspect> _inspector;
  // The hand card whose tooltips the inspector shows from its hover.
  std::optional<int32_t> _inHandInspect;
  bool _handAtRest = true;
};

}  // namespace Corvane
