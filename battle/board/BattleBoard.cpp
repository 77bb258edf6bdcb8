/*
 * Builds and drives the battle's scene: two mirrored sides with rows, hands and decks, the camera
 * and the mulligan rows. Callers pass player, card and pawn ids; a method turns the id into a view
 * through the hub's net state or the bound players and passes the call on, and does nothing or
 * gives a neutral value when there is no view. The loading routines fill caches that the later
 * create and portrait calls read, so loads come first. A side can be found by player id once
 * BindPlayer has run.
 */
#include "battle/board/BattleBoard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "app/AssetLoader.h"
#include "app/ResolutionMonitor.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/BaseContainer.h"
#include "battle/board/BoardInputLink.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/BoardVisibility.h"
#include "battle/board/ChangeColorUtil.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckExhaustion.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/DisplayMultipleCardLayout.h"
#include "battle/board/Glow.h"
#include "battle/board/Hand.h"
#include "battle/board/HighlightVignette.h"
#include "battle/board/LandBehaviour.h"
#include "battle/board/MaterialUnloader.h"
#include "battle/board/PawnHighlight.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerBinder.h"
#include "battle/board/PlayerStatusPlacement.h"
#include "battle/board/Popup.h"
#include "battle/board/PortraitMaterials.h"
#include "battle/board/RowSize.h"
#include "battle/board/SpringFollow.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattleSound.h"
#include "battle/scene/PhaseButton.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/KeywordExtensions.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CardPreview.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/ICardPools.h"
#include "cards/view/PawnDesignProperties.h"
#include "cards/view/ViewShapes.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/Camera.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioBank.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// The rows stand this far in front of and behind the board's centre; the
// camera looks down on them from behind the local side, at the centre.
constexpr float kRowDepth = 3.0f;
// The height equals the distance back, so a pitch of 45 degrees aims exactly at the board's
// centre: from (0, 10, -10) the line of sight falls 10 while it goes 10 forward. A change to one
// of the three numbers needs the others to follow.
constexpr engine::Vector3 kCameraPosition{0.0f, 10.0f, -10.0f};
constexpr float kCameraPitch = 45.0f;
// The local hand is held up to the camera below its middle, at this
// distance and this far under the line of sight; the opponent's lies on the
// table behind their row.
constexpr float kHandDistance = 6.0f, kHandDrop = 2.4f;
// The mulligan rows: how far in front of the camera, how many world units a
// unit of the row's slots spans, and how far up the screen the opponent's
// row stands.
constexpr float kMulliganRowDistance = 8.0f, kMulliganRowScale = 1.0f, kRemoteRowRise = 3.0f;
// Paired rows: each holds two lines of cards within this part of the
// screen's height, the player's centred this far below the screen's middle
// and the opponent's this far above it (parts of the screen's height), which
// leaves the mulligan's instructions room between them and its confirm
// below.
constexpr float kPairedRowShare = 0.3f, kPairedLocalDrop = 0.2f, kPairedRemoteRise = 0.3f;
// The container choice's three lines of cards fill this part of the
// screen's height, which leaves its instruction text room above them and its
// buttons below.
constexpr float kContainerRowShare = 0.7f;
// A card row alone fits this part of the screen's height, and any card row
// this part of its width.
constexpr float kSingleRowShare = 0.85f, kRowWidthShare = 0.9f;
// In the remote side's own space, whose root stands at z = 3, so the hand lies at z = 6 in the
// world.
constexpr engine::Vector3 kRemoteHandAt{0.0f, 0.0f, 3.0f};
// The area a side's hero portrait is drawn in, in world units at its place.
constexpr engine::Vector2 kPortraitArea{1.5f, 1.0f};
// The side's hero-power widget, in the side's own space (mirrored for the
// remote side as its named points are).
constexpr engine::Vector3 kHeroPowerAt{-4.0f, 0.0f, -1.5f};
// A pawn's (and an artifact's) portrait fills the row's slot, in the view's
// own units; its numbers stand in its lower corners, in front of it.
constexpr float kPawnSize = 0.45f, kPawnNumberSize = 0.16f;
constexpr engine::Vector3 kPawnPowerAt{-0.16f, -0.16f, -0.01f}, kPawnHealthAt{0.16f, -0.16f, -0.01f};

// The false keeps the child's local placement, so a new child starts exactly at its parent's
// place, rotation and scale.
engine::Ref<engine::GameObject> Child(const std::string& name, engine::GameObject& parent) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

template <class T>
engine::Ref<T> ChildWith(const std::string& name, engine::GameObject& parent) {
  return Child(name, parent)->AddComponent<T>();
}

constexpr const char* kBoardTag = "BattleBoard";

// A pawn's frame animator as the board's blank pawn view carries it: idle
// after its spawn scale (sped up by the spawn-speed float), excited (the
// remote side's attack pose, the local side's selection) until it calms down; a
// combat clears its combat-end trigger before the blows.
constexpr const char* kPawnFrameController = R"({"parameters": [{"name": "IsLocal", "type": "Bool"},
  {"name": "Excited", "type": "Trigger"}, {"name": "CalmDown", "type": "Trigger"},
  {"name": "CombatEnd", "type": "Trigger"}, {"name": "SpawnSpeedMultipler", "type": "Float", "default": 1}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "transitions": [
      {"to": "Pawn_Excited_Remote", "conditions": [{"parameter": "Excited", "mode": "If"},
                                                  {"parameter": "IsLocal", "mode": "IfNot"}]},
      {"to": "Pawn_Excited_Local", "conditions": [{"parameter": "Excited", "mode": "If"},
                                                 {"parameter": "IsLocal", "mode": "If"}]}]},
    {"name": "SpawnScale", "speedParameter": "SpawnSpeedMultipler",
     "transitions": [{"to": "Scale_Up_Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Scale_Up_Idle", "transitions": [
      {"to": "Pawn_Excited_Remote", "conditions": [{"parameter": "Excited", "mode": "If"},
                                                  {"parameter": "IsLocal", "mode": "IfNot"}]},
      {"to": "Pawn_Excited_Local", "conditions": [{"parameter": "Excited", "mode": "If"},
                                                 {"parameter": "IsLocal", "mode": "If"}]}]},
    {"name": "Pawn_Excited_Remote", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "CalmDown", "mode": "If"}]}]},
    {"name": "Pawn_Excited_Local", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "CalmDown", "mode": "If"}]}]}]}]})";

// The variables of a pawn template a transformed pawn takes its voice from.
constexpr const char* kPawnVoiceVariables[] = {"CombatVoiceEvent", "SpawnVoiceEvent", "DeathVoiceEvent"};

// The layer a pawn's animations play on: "Flying" for a flying pawn, else
// the base layer.
int32_t PawnAnimationLayer(const engine::Animator& animator, const ClientPawn& pawn) {
  const bool flying =
      pawn.BBVariables && KeywordExtensions::HasKeyword(*pawn.BBVariables, SharedConstants::KeyWords::Flying);
  // An animator without a "Flying" layer, such as the board's own controller with its single
  // "Base" layer, reports a negative index. The max turns that into the base layer, so a flying
  // pawn still animates.
  return flying ? std::max(animator.GetLayerIndex("Flying"), 0) : 0;
}

// The board's colliders of a view on (true) or off.
void SetViewColliders(engine::GameObject& view, bool on) {
  // Inactive children are included, so a part that is shown later does not come back with the old
  // setting.
  for (const engine::Ref<engine::Collider>& collider : view.GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(on);
}

// Text compared without regard to case.
bool SameKind(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts to unsigned char are needed since tolower is undefined for negative values, which a
  // plain char can hold.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The order of the steps counts. The camera and the screen come before the sides, because MakeSide
// hands both to the rows and displays. Both sides come before PlaceMulliganRows, which moves the
// rows they own, and before the decks, which take the sides' tooltips. A screen given in the setup
// is used as it is; otherwise the board makes its own.
BattleBoard::BattleBoard(ClientStateBehaviour& hub, Setup setup)
    : _hub(hub),
      _screen(setup.Screen),
      _inspector(setup.Inspector),
      _pawnTemplates(setup.PawnTemplates),
      _statusTuning(setup.StatusTuning),
      _statusMarkers(setup.StatusMarkers) {
  _root = engine::GameObject::Create("BattleBoard");
  _camera = Child("MainCamera", *_root);
  _camera->transform().SetPositionAndRotation(kCameraPosition, engine::Quaternion::Euler(kCameraPitch, 0, 0));
  // The battle's camera: the input's touches and the inspect read the board
  // through it.
  _camera->SetTag("MainCamera");
  _camera->AddComponent<engine::Camera>();
  if (!_screen) {
    // The screen's own shape: a screen higher than wide lays the rows out
    // for portrait.
    _screen = ChildWith<ResolutionMonitor>("Screen", *_root);
    // Computed at once, as the pawn rows are set up with this screen a few lines further on,
    // before a frame has passed.
    _screen->ComputeValues();
  }
  _local = MakeSide(true, setup.LocalHand, setup.Status);
  _remote = MakeSide(false, setup.RemoteHand, setup.Status);
  // No card has joined a row yet, so this puts the rows at their places for a lone local row.
  PlaceMulliganRows(false);
  _decks = ChildWith<DeckExhaustion>("Decks", *_root);
  _decks->_localDeckTooltip = _local.View->DeckTooltip;
  _decks->_opponentDeckTooltip = _remote.View->DeckTooltip;
  // Without an application, or without pawn layout preferences in it, no frame meshes are
  // installed and the board goes on.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
    if (auto prefs = app->Preferences->GetPreference<PawnLayoutPreferences>()) prefs->InstallFrameMeshes();
}

BattleBoard::~BattleBoard() = default;

// Makes one side's objects under a root of its own and wires them together. The remote root is not
// turned; its named points are mirrored instead, by multiplying x and z with facing. The deck
// point (7, 0, -1) becomes (-7, 0, 1) for the opponent: with the roots at z = -3 and z = 3, the
// two decks lie at z = -4 and z = 4, diagonally across the centre.
BattleBoard::SideViews BattleBoard::MakeSide(bool local, const engine::Ref<HandLayoutTweaker>& handTuning,
                                             const engine::Ref<engine::GameObject>& status) {
  SideViews side;
  engine::Ref<engine::GameObject> root = Child(local ? "LocalPlayer" : "RemotePlayer", *_root);
  root->transform().SetPositionAndRotation({0.0f, 0.0f, local ? -kRowDepth : kRowDepth},
                                           engine::Quaternion::identity());
  side.View = root->AddComponent<Player>();
  // The side's named points, mirrored for the remote side (x to the right
  // of the local player, z toward the opponent).
  const float facing = local ? 1.0f : -1.0f;
  const auto anchor = [&](const char* name, engine::Vector3 at) {
    engine::Ref<engine::GameObject> point = Child(name, *root);
    point->transform().SetLocalPosition({at.x * facing, at.y, at.z * facing});
    return engine::Ref<engine::Transform>(&point->transform(), point->cell());
  };
  Player& view = *side.View;
  view.PortraitTrans = anchor("Portrait", {-7.0f, 0.0f, -1.5f});
  view.EdgeOfPortrait = anchor("PortraitEdge", {-6.0f, 0.0f, -1.5f});
  view.PlayerVfxTarget = anchor("VfxTarget", {-7.0f, 0.5f, -1.5f});
  view.HealthFrame = anchor("HealthFrame", {-7.0f, 0.0f, -2.5f});
  view.DeckCenter = anchor("Deck", {7.0f, 0.0f, -1.0f});
  view.DeckEdge = anchor("DeckEdge", {6.0f, 0.0f, -1.0f});
  view.GraveyardSlot = anchor("Graveyard", {7.0f, 0.0f, 1.0f});
  view.ManaBottom = anchor("ManaBottom", {8.0f, 0.0f, -2.0f});
  view.ManaMiddle = anchor("ManaMiddle", {8.0f, 0.0f, -1.0f});
  view.ManaTop = anchor("ManaTop", {8.0f, 0.0f, 0.0f});
  // The hero-power widget stands beside the hero's name, on the portrait's
  // line, clear of the pawn row.
  view.AuraUIHandler = ChildWith<AuraUIHandler>("HeroPower", *root);
  // Mirrored like the anchors: (-4, 0, -1.5) on the local side and (4, 0, 1.5) on the remote one.
  view.AuraUIHandler->transform().SetLocalPosition(
      {kHeroPowerAt.x * facing, kHeroPowerAt.y, kHeroPowerAt.z * facing});
  // The summoning widgets count the side's attackers.
  view.AuraUIHandler->Player = &view;
  view._cardDraw = "combatShared_CardDraw";
  engine::Ref<engine::Camera> camera = _camera->GetComponent<engine::Camera>();
  // The portrait model is drawn in the screen area of a rectangle at the
  // portrait's place, facing the battle's camera.
  engine::Ref<engine::GameObject> attach = Child("CharacterAttach", view.PortraitTrans->gameObject());
  view.CharacterAttach = attach->AddComponent<engine::RectTransform>();
  view.CharacterAttach->SetSizeDelta(kPortraitArea);
  // Set in world space, so that the rectangle faces the camera squarely whatever the rotation of
  // its parents.
  attach->transform().SetPositionAndRotation(view.PortraitTrans->position(), camera->transform().rotation());
  view._topDownCamera = camera;
  // The mulligan rows (placed once both sides are made); a row's slots are
  // in its own units, scaled so that the cards of a row stand side by side.
  for (auto [name, row] :
       {std::pair{"CardClickMulligan", &side.ClickRow}, std::pair{"ContainerMulligan", &side.ContainerRow}}) {
    // Under the board's root and not the side's, since PlaceMulliganRows stands the rows in front
    // of the camera and not on the table.
    engine::Ref<engine::GameObject> object = Child(name, *_root);
    object->transform().SetLocalScale(engine::Vector3::one() * kMulliganRowScale);
    *row = engine::Ref<engine::Transform>(&object->transform(), object->cell());
  }

  engine::Ref<Hand> hand = local ? ChildWith<Hand>("Hand", *root) : ChildWith<Hand_Opponent>("Hand", *root);
  hand->_prefs = handTuning;
  hand->Cam = camera;
  if (local) {
    // Worked out from the camera in world space: 6 forward and 2.4 down along the tilted view.
    // From (0, 10, -10) at 45 degrees that comes to about (0, 4.1, -7.5). If the camera constants
    // move, the hand follows.
    const engine::Transform& eye = camera->transform();
    hand->transform().SetPositionAndRotation(
        eye.position() + eye.forward() * kHandDistance - eye.up() * kHandDrop, eye.rotation());
  } else {
    hand->transform().SetLocalPosition(kRemoteHandAt);
  }
  side.View->PlayerHand = hand;

  if (local) {
    side.Row = ChildWith<PlayerGround>("PawnGround", *root);
  } else {
    side.Row = ChildWith<OpponentGround>("PawnGround", *root);
  }
  side.Row->_camera = camera;
  side.Row->SetUp(_screen);
  side.View->PawnGround = side.Row;

  if (local) {
    side.ArtifactRow = ChildWith<PlayerArtifacts>("Artifacts", *root);
  } else {
    side.ArtifactRow = ChildWith<OpponentArtifacts>("Artifacts", *root);
  }
  for (int i = 0; i < ArtifactLayout::kArtifactLimit; ++i) {
    engine::Ref<engine::GameObject> slot =
        Child("ArtifactSlot" + std::to_string(i), side.ArtifactRow->gameObject());
    slot->transform().SetPositionAndRotation({-4.0f + static_cast<float>(i), 0.0f, 0.0f},
                                             engine::Quaternion::identity());
    side.ArtifactRow->ArtifactTransforms.push_back(
        engine::Ref<engine::Transform>(&slot->transform(), slot->cell()));
  }
  side.View->Artifacts = side.ArtifactRow;

  side.Display = ChildWith<DisplayMultipleCardLayout>("Display", *root);
  side.Display->_camera = camera;
  side.Display->_resolutionMonitor = _screen;

  engine::Ref<DeckInspect> tooltip = ChildWith<DeckInspect>("DeckTooltip", *root);
  tooltip->_deckInspectParent = Child("Panel", tooltip->gameObject());
  tooltip->_deckCount = ChildWith<engine::Text>("Count", *tooltip->_deckInspectParent);
  side.View->DeckTooltip = tooltip;

  side.Enchantments = ChildWith<EnchantmentCounter>("Enchantments", *root);
  side.Enchantments->_text = ChildWith<engine::Text>("Count", side.Enchantments->gameObject());
  side.Enchantments->_text->gameObject().SetActive(false);

  // BindPlayer reaches a side's parts through this list. A part that is left out does not learn
  // which player it shows.
  engine::Ref<PlayerBinder> binder = root->AddComponent<PlayerBinder>();
  binder->_binders = {side.View, side.Row, side.ArtifactRow, side.Enchantments};
  for (engine::Ref<PlayerDataBinder>& shown : PlacePlayerStatus(status, *side.View, local))
    binder->_binders.push_back(std::move(shown));
  return side;
}

engine::Ref<Player> BattleBoard::Side(bool local) const { return local ? _local.View : _remote.View; }

engine::Ref<ArtifactLayout> BattleBoard::Artifacts(bool local) const {
  return local ? _local.ArtifactRow : _remote.ArtifactRow;
}

engine::Ref<DisplayMultipleCardLayout> BattleBoard::Display(bool local) const {
  return local ? _local.Display : _remote.Display;
}

// The same search as SideViewsOf, with a warning when nothing is found. It serves the calls that
// place pawns or their effects, where a silent miss would be hard to trace.
const BattleBoard::SideViews* BattleBoard::RowSideOf(int32_t playerId) const {
  const SideViews* side = SideViewsOf(playerId);
  if (!side)
    Tolvar::Log::Warn("BattleBoard", "No side of player " + std::to_string(playerId) + " holds a pawn row");
  return side;
}

// A side is known by the player bound to it, so before BindPlayer has run an id finds nothing and
// the result is null. The pointer leads to a member of the board: it is good for as long as the
// board lives and must not be kept longer.
const BattleBoard::SideViews* BattleBoard::SideViewsOf(int32_t playerId) const {
  for (const SideViews* side : {&_local, &_remote}) {
    if (!side->View) continue;
    const std::shared_ptr<ClientPlayer>& bound = side->View->BoundPlayer();
    if (bound && bound->LivingID() == playerId) return side;
  }
  return nullptr;
}

engine::Ref<Player> BattleBoard::SideOf(int32_t playerId) const {
  const SideViews* side = SideViewsOf(playerId);
  return side ? side->View : engine::Ref<Player>();
}

// Gives none for an unknown id and for an id that belongs to another kind of object.
// ObjectFollower and PlayFizzle rely on the second case to tell kinds apart by trying one after
// another.
std::shared_ptr<ClientCard> BattleBoard::Card(int32_t cardId) const {
  std::shared_ptr<ClientCard> card;
  if (!_hub.NetState().TryFindNetObject<ClientCard>(cardId, card)) return {};
  return card;
}

// The lookup is a function held by the board. Until it is set, no card has a view here and callers
// take the path for an absent view.
engine::Ref<CardBehaviour> BattleBoard::CardView(int32_t cardId) const {
  return _cardViews ? _cardViews(cardId) : engine::Ref<CardBehaviour>();
}

std::shared_ptr<ClientPawn> BattleBoard::FindPawn(int32_t pawnId) const {
  std::shared_ptr<ClientPawn> pawn;
  if (!_hub.NetState().TryFindNetObject<ClientPawn>(pawnId, pawn)) return {};
  return pawn;
}

// Needs three things: the pawn in the state, its behaviour in the scene and a CreaturePawn on that
// object, which PawnViewCreated adds. If one is absent the handle is empty, and the pawn calls of
// this class then do nothing.
engine::Ref<CreaturePawn> BattleBoard::PawnView(int32_t pawnId) const {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn || !pawn->PawnBehavior) return {};
  return pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>();
}

// The player's attackers are taken from the state and not from the row. Those without a view are
// passed over, so act is given a view that exists at the time of the call.
void BattleBoard::ForEachAttacker(int32_t playerId, const std::function<void(CreaturePawn&)>& act) const {
  std::shared_ptr<ClientPlayer> player;
  if (!_hub.NetState().TryFindNetObject<ClientPlayer>(playerId, player)) return;
  // A copy: the views change the set.
  const auto attackers = player->AttackingPawns;
  for (const auto& pawn : attackers) {
    if (!pawn) continue;
    if (engine::Ref<CreaturePawn> view = PawnView(pawn->LivingID())) act(*view);
  }
}

// ---- sides ----

void BattleBoard::BindPlayer(int32_t playerId, bool local) {
  // Once this has run, SideViewsOf finds the side by the player's id. The binder passes the player
  // on to the side's view, its rows, its enchantment counter and its status displays.
  std::shared_ptr<ClientPlayer> player;
  if (!_hub.NetState().TryFindNetObject<ClientPlayer>(playerId, player)) {
    Tolvar::Log::Warn("BattleBoard", "No player " + std::to_string(playerId) + " to bind a side to");
    return;
  }
  const SideViews& side = local ? _local : _remote;
  if (engine::Ref<PlayerBinder> binder = side.View->gameObject().GetComponent<PlayerBinder>())
    binder->BindTheBinders(player);
}

engine::Ref<engine::Transform> BattleBoard::MulliganRow(bool local, bool container) const {
  const SideViews& side = local ? _local : _remote;
  return container ? side.ContainerRow : side.ClickRow;
}

// Null while no input is attached to the local side, so the callers test it first. The remote
// side's link is not consulted.
IBoardInputLink* BattleBoard::InputLink() const { return _local.View ? _local.View->InputLink : nullptr; }

void BattleBoard::EnableBoard(int32_t playerId) {
  std::shared_ptr<ClientPlayer> player;
  if (!_hub.NetState().TryFindNetObject<ClientPlayer>(playerId, player)) return;
  // The player's glows and its pawns' attack readiness.
  player->EnableBoard();
}

void BattleBoard::SetBoardInput(bool enabled) {
  if (IBoardInputLink* input = InputLink()) input->SetBoardInput(enabled);
}

void BattleBoard::LocalGlowsOff() {
  // Used without a test, because the constructor makes both sides and their views.
  engine::Ref<Player> side = Side(true);
  side->DisableCardGlow();
  side->DisableArtifactGlow();
}
// The pawn views and the input each have sliders to turn off, so both are told. The input is told
// even when no local player is bound and there is no pawn to walk over.
void BattleBoard::DisableLocalAttackSliders() {
  if (const std::shared_ptr<ClientPlayer>& local = _local.View->BoundPlayer())
    for (const auto& pawn : local->PawnGround)
      if (engine::Ref<CreaturePawn> view = pawn ? PawnView(pawn->LivingID()) : nullptr)
        view->DisableAttackSlide();
  if (IBoardInputLink* input = InputLink()) input->DisableAttackSliders();
}

void BattleBoard::HighlightVignetteOff() {
  if (engine::Ref<HighlightVignette> vignette = DynamicRef<>::FindByType<HighlightVignette>())
    vignette->SetVignetteEnabled(false);
}

void BattleBoard::SetHandInteraction(int32_t playerId, bool enabled) {
  engine::Ref<Player> side = SideOf(playerId);
  if (!side || !side->PlayerHand) return;
  if (enabled)
    side->PlayerHand->EnableInteraction();
  else
    side->PlayerHand->DisableInteraction();
}

void BattleBoard::CleanupHandsAndPawns(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId)) {
    side->CleanupHandsAndPawns();
    if (side->PlayerHand) side->PlayerHand->ResetCards();
  }
}

void BattleBoard::RefreshPawnSlots() {
  for (const SideViews* side : {&_local, &_remote})
    if (side->Row) side->Row->UpdateAllPawnSlots(true);
}

// ---- pawns ----

void BattleBoard::PawnsStartOfTurnCleanup(int32_t playerId) {
  // The routine runs on the side's view and calls back into this board to check a pawn's status.
  // The lambda holds a plain pointer to the board, so the board has to outlive the routine.
  if (engine::Ref<Player> side = SideOf(playerId))
    side->StartCoroutine(
        side->PawnsStartOfTurnCleanup([this](ClientPawn& pawn) { return CheckPawnStatus(pawn); }));
}

void BattleBoard::ResetPawn(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ResetPawn();
}

void BattleBoard::PreparePawnAttack(int32_t pawnId) {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!view) return;
  view->PrepareAttack();
  // Ready: the local pawn's slide starts again.
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  // Owners are compared by address with the player bound to the local side. An opponent's pawn is
  // prepared in the same way but gets no slide, and neither does a pawn prepared before a local
  // player is bound.
  if (pawn && _local.View->BoundPlayer() && pawn->Player() == _local.View->BoundPlayer().get())
    _hub.Presentation().Input().EnableAttackSlide(pawnId);
}

void BattleBoard::ToggleAttack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ToggleAttack();
}

void BattleBoard::ResetAttackingPawns(int32_t playerId) {
  ForEachAttacker(playerId, [](CreaturePawn& view) { view.ResetPawn(); });
}

void BattleBoard::ResumeAttackingPawns(int32_t playerId) {
  // The same two steps as PawnAttackStance, in the same order, for the player's attackers.
  ForEachAttacker(playerId, [](CreaturePawn& view) {
    view.SetToAttack();
    view.GetExcitedToAttack();
  });
}

void BattleBoard::HardDefenseGlowOff(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->UpdateDefenseGlow(true);
}

// Looks the pawn up by id first to share ownership of it. The reference in the parameter owns
// nothing, and the pawn can leave the state while the effects run. A pawn without a view or
// without a status component ends the routine at once.
engine::Routine BattleBoard::CheckPawnStatus(ClientPawn& pawn) {
  std::shared_ptr<ClientPawn> keep = FindPawn(pawn.LivingID());
  if (!keep || !keep->PawnBehavior) co_return;
  engine::Ref<PawnStatusVFX> status = keep->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>();
  if (!status) co_return;
  KeywordList keywords;
  if (keep->BBVariables) keywords = *KeywordExtensions::GetKeywords(*keep->BBVariables);
  const auto* owner = dynamic_cast<const ClientPlayer*>(keep->Player());
  // The mark shows on the pawns of the player whose turn it is. During the other player's turn the
  // flag is false, even for a pawn that has just been summoned.
  status->UpdateSummoningSickness(owner && owner->IsCurrentPlayer &&
                                  keep->HasSummoningSickness(_hub.NetState()));
  // Named before it is awaited, so that the inner routine lives in this coroutine's frame until it
  // has ended. The other routines here that wait for a nested one keep the same form.
  engine::Routine update = status->CheckPawnStatusAndRunVFX(std::move(keywords), true);
  co_await update;
}

namespace {
engine::Ref<PawnStatusVFX> StatusOf(const ClientPawn& pawn) {
  return pawn.PawnBehavior ? pawn.PawnBehavior->gameObject().GetComponent<PawnStatusVFX>()
                           : engine::Ref<PawnStatusVFX>();
}
}  // namespace

// The first pawn that has a status component decides, the local row being looked at first. With no
// such pawn on either row the answer is false.
bool BattleBoard::UsesMultiKeywordIcons() const {
  // The pawns' status icons share their preferences' material: a pawn on
  // either row tells for all.
  for (const SideViews* side : {&_local, &_remote})
    if (side->Row)
      for (const auto& pawn : side->Row->PawnsOnTheBoard)
        if (engine::Ref<PawnStatusVFX> status = pawn ? StatusOf(*pawn) : nullptr)
          return status->IsUsingMultiKeywordIcon();
  return false;
}

void BattleBoard::RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  if (engine::Ref<PawnStatusVFX> status = StatusOf(pawn)) status->RunStatusIconActivateVFX(keyword);
}
void BattleBoard::RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  if (engine::Ref<PawnStatusVFX> status = StatusOf(pawn)) status->RunStatusIconTriggerVFX(keyword);
}

// ---- decks and mulligan ----

void BattleBoard::ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) {
  if (engine::Ref<DeckInspect> tooltip = Side(localDeck)->DeckTooltip)
    tooltip->UpdateSpecialUICount(count, std::string(heroId));
}

int32_t BattleBoard::NightmareCountCreatedBy(int32_t playerId) const {
  engine::Ref<Player> side = SideOf(playerId);
  return side ? side->GetNightmareCountCreatedByPlayer() : 0;
}

void BattleBoard::StopMulliganTimer() {
  if (IBoardInputLink* input = InputLink()) input->StopMulliganTimer();
}

// The local rows are cleaned through the input, which lays them out; the remote layouts belong to
// the board. _rowCards is emptied before the rows are placed, so that they return to the distance
// of a lone row and not to one fitted to cards that are leaving.
void BattleBoard::CleanUpMulliganSelection() {
  if (IBoardInputLink* input = InputLink()) input->CleanUpMulliganRows();
  _remoteClickRow.CleanupAfterMulligan();
  _remoteContainerRow.CleanupAfterMulligan();
  _rowCards.clear();
  if (_mulliganRowsPaired) PlaceMulliganRows(false);
}

void BattleBoard::MulliganFinished() {
  engine::Ref<PhaseButton> pass = engine::SceneRegistry<PhaseButton>::First(true);
  // The scene object takes over when there is one and is handed the button, which can be null.
  // Without a scene object the button is updated directly.
  if (const engine::Ref<BattleSceneUIEnabler>& scene = BattleSceneUIEnabler::Instance())
    scene->MulliganFinished(pass.get());
  else if (pass)
    pass->UpdatePassButton(std::nullopt);
}

// ---- hands, rows and sounds ----

void BattleBoard::RemoveCardFromHand(int32_t playerId, int32_t cardId) {
  engine::Ref<Player> side = SideOf(playerId);
  std::shared_ptr<ClientCard> card = Card(cardId);
  if (side && side->PlayerHand && card) side->PlayerHand->RemoveCard(card);
}

void BattleBoard::AddCardToHand(int32_t playerId, int32_t cardId) {
  engine::Ref<Player> side = SideOf(playerId);
  std::shared_ptr<ClientCard> card = Card(cardId);
  if (!side || !card) {
    Tolvar::Log::Warn("BattleBoard", "Card " + std::to_string(cardId) + " has no hand of player " +
                                         std::to_string(playerId) + " to join");
    return;
  }
  // A second call for the same card changes nothing. The hand may already show the card, or it may
  // list it while its view is still to come, and for that second case the list is searched as
  // well.
  if (side->PlayerHand && side->PlayerHand->ViewOf(*card)) return;
  const auto& cards = side->PlayerHand->Cards();
  if (std::find(cards.begin(), cards.end(), card) != cards.end()) return;
  side->MoveCardToHand(card, CardView(cardId));
}

void BattleBoard::EnableCardGlow(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId)) side->EnableCardGlow();
}

void BattleBoard::EnableArtifactGlow(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId)) side->EnableArtifactGlow();
}

void BattleBoard::GlowArtifactUsable(int32_t artifactId) {
  std::shared_ptr<ClientArtifact> artifact;
  if (!_hub.NetState().TryFindNetObject<ClientArtifact>(artifactId, artifact) || !artifact->ArtifactBehavior)
    return;
  engine::Ref<ArtifactView> view = artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
  if (view && view->GlowDriver) view->GlowDriver->GlowUsable();
}

void BattleBoard::UpdateHandGlow(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId); side && side->PlayerHand)
    side->PlayerHand->UpdateCardGlow();
}
// Lays out a card with the board's own layouts. A hand count sends the card to the container row;
// without one it goes to the click row. The layout takes the card first and is then searched for
// the slot it chose. The result is nullopt when the layout turned the card away, and the caller
// then leaves the card where it is.
std::optional<IBoardInputLink::MulliganSlot> BattleBoard::PlaceRemoteMulliganCard(
    int32_t cardId, int32_t index, int32_t total, std::optional<int32_t> handCount) {
  const bool portrait = _screen && _screen->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  // Tall means at least twice as high as wide: an area of 1080 by 2160 counts, one of 1080 by 1920
  // does not.
  const bool tall = _screen && _screen->TrimmedRect().height >= 2.0f * _screen->TrimmedRect().width;
  const bool placed =
      handCount
          ? _remoteContainerRow.AddCardToContainer(_remoteMulliganTuning, cardId, index, *handCount, total, 3)
          : _remoteClickRow.AddCardToCardClick(_remoteRowSizes, cardId, index, total, portrait, tall);
  if (!placed) return std::nullopt;
  for (const MulliganCardLayout::Placed& at : (handCount ? _remoteContainerRow : _remoteClickRow).Cards())
    if (at.CardLivingID == cardId) return IBoardInputLink::MulliganSlot{at.Slot.x, at.Slot.y};
  return std::nullopt;
}

// Puts a card's view under its row and sends it to the slot the layout gave it. If the card
// changes how the rows have to stand, for example as the first remote card, PlaceMulliganRows
// moves the rows and sends the recorded cards to their slots, the new one among them. Otherwise
// this card alone is moved. Without a slot or a view the routine stops early and plays no sound.
void BattleBoard::AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                    std::optional<int32_t> handCount) {
  const SideViews* side = SideViewsOf(playerId);
  if (!side) {
    Tolvar::Log::Warn(kBoardTag, "Card " + std::to_string(cardId) + " has no mulligan row of player " +
                                     std::to_string(playerId) + " to join");
    return;
  }
  // A local card with no input attached falls through to the board's own layout below, so it still
  // gets a slot.
  IBoardInputLink* input = side == &_local ? InputLink() : nullptr;
  const std::optional<IBoardInputLink::MulliganSlot> slot =
      input ? input->AddCardToMulligan(cardId, index, total, handCount)
            : PlaceRemoteMulliganCard(cardId, index, total, handCount);
  engine::Ref<CardBehaviour> view = CardView(cardId);
  if (!slot || !view) return;
  // The card's view goes under the row and springs to its slot.
  engine::Transform& row = *(handCount ? side->ContainerRow : side->ClickRow);
  // The true keeps the world placement, so the card starts its flight from where it is seen now
  // and does not jump into the row.
  view->transform().SetParent(&row, true);
  // The cards that have left their rows since are forgotten.
  std::erase_if(_rowCards, [&](const RowCard& placed) {
    const SideViews& of = placed.Local ? _local : _remote;
    const engine::Ref<CardBehaviour> placedView = CardView(placed.CardID);
    // The card's own earlier entry is dropped too. A card that is added again is thus recorded
    // once, with its new slot, and does not stretch the row by its old one.
    return placed.CardID == cardId || !placedView ||
           placedView->transform().parent() != (placed.Container ? of.ContainerRow : of.ClickRow).get();
  });
  // Recorded before the test below, since MulliganRowPlacement measures the rows from _rowCards
  // and has to count this card.
  _rowCards.push_back({cardId, side == &_local, handCount.has_value(), *slot});
  const bool paired =
      std::any_of(_rowCards.begin(), _rowCards.end(), [](const RowCard& c) { return !c.Local; });
  // The placement is compared as well as the pairing, because a card that widens its row can push
  // the rows further away while the pairing stays the same.
  if (paired != _mulliganRowsPaired || MulliganRowPlacement(paired) != _rowPlacement) {
    PlaceMulliganRows(paired);
  } else {
    const engine::Vector3 at = row.TransformPoint({slot->x, slot->y, 0.0f});
    // A view with a spring flies to its slot; one without is put there at once. The target is a
    // world point, so it holds just as long as the row stays where it is.
    if (view->Spring)
      view->Spring->MoveTo(at, row.rotation(), false, false, nullptr);
    else
      view->transform().SetPositionAndRotation(at, row.rotation());
  }
  PostBattleSound(DeckToMulliganSound, {});
}

// Works out how far from the camera the rows stand so that their cards fit, and how far each is
// raised. At distance d the screen shows 2 * d * tan(fov / 2) units of height, so the distance
// needed is the cards' extent divided by the share they may fill times 2 * tan(fov / 2). With a
// field of view of 60 degrees, 4 units of cards in a share of 0.3 need 4 / (0.3 * 1.155), about
// 11.5. Nothing is moved here, so the result can be compared first.
BattleBoard::RowPlacement BattleBoard::MulliganRowPlacement(bool paired) const {
  const engine::Ref<engine::Camera> camera = _camera->GetComponent<engine::Camera>();
  const float tangent = std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
  // The height is held at 1 or more, so that a screen that reports no height does not divide by
  // zero.
  const float aspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(engine::Screen::height(), 1));
  // The extent of each side's card row, a card's step around its slots
  // (two lines at least, as a pair of rows is made for).
  struct Extent {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
  } extents[2];
  for (const RowCard& card : _rowCards) {
    // Container cards have no say in the distance. PlaceMulliganRows gives a lone container row a
    // distance of its own.
    if (card.Container) continue;
    Extent& e = extents[card.Local ? 0 : 1];
    // The first card sets the four bounds itself. Starting from the zeros of the struct would
    // stretch a row that lies to one side as far as the middle.
    if (!e.any) e = {card.Slot.x, card.Slot.x, card.Slot.y, card.Slot.y, true};
    e.minX = std::min(e.minX, card.Slot.x), e.maxX = std::max(e.maxX, card.Slot.x);
    e.minY = std::min(e.minY, card.Slot.y), e.maxY = std::max(e.maxY, card.Slot.y);
  }
  const auto fit = [&](const Extent& e, float heightShare, float lines) {
    // Slots are card centres, so a step is added to reach the outer edges: one line of cards has
    // an extent of 0 but is one step high. The lines argument sets a least height, so that a pair
    // of rows is sized for two lines before the second one has a card. Slot units are taken as
    // world units, which holds while kMulliganRowScale is 1.
    const float height = std::max(e.maxY - e.minY + kBoardMulliganStep.y, lines * kBoardMulliganStep.y);
    const float width = e.maxX - e.minX + kBoardMulliganStep.x;
    // The larger of the two distances is taken, since both the height and the width have to fit.
    // Width comes into play on a narrow screen, where the aspect makes the second quotient grow.
    return std::max(height / (heightShare * 2.0f * tangent),
                    width / (kRowWidthShare * 2.0f * tangent * aspect));
  };
  RowPlacement placement;
  if (paired) {
    // Both rows stand at the distance that the larger one needs, which keeps the cards of the two
    // sides the same size on the screen.
    placement.Distance =
        std::max(fit(extents[0], kPairedRowShare, 2.0f), fit(extents[1], kPairedRowShare, 2.0f));
    // Where the screen spans 10 units at this distance, the local row is centred 2 below the
    // middle and the remote row 3 above it.
    const float screenHeight = 2.0f * placement.Distance * tangent;
    placement.LocalRise = -kPairedLocalDrop * screenHeight;
    placement.RemoteRise = kPairedRemoteRise * screenHeight;
  } else {
    // The cards come no closer than kMulliganRowDistance, and a large row pushes the distance out
    // from there. The remote extent is not looked at, because an unpaired placement means that no
    // remote card is in a row.
    placement.Distance = std::max(kMulliganRowDistance, fit(extents[0], kSingleRowShare, 1.0f));
    placement.RemoteRise = kRemoteRowRise;
  }
  // Each row centred on its place.
  if (extents[0].any) placement.LocalRise -= (extents[0].minY + extents[0].maxY) / 2.0f;
  // Shifts the row by the middle of its cards, as the line above does for the local side. Slots at
  // y = 0 and y = 2 have their middle at 1, so the row goes down by 1 and the cards, not the row's
  // origin, stand at the chosen height.
  if (extents[1].any) placement.RemoteRise -= (extents[1].minY + extents[1].maxY) / 2.0f;
  return placement;
}

// Stores the pairing and the placement first, since AddCardToMulligan compares later cards with
// them. It then moves the click and container rows of both sides, and last sends the recorded
// cards to their slots. The last step has to follow the move: the springs aim at world points, and
// those are read from the rows in their new places.
void BattleBoard::PlaceMulliganRows(bool paired) {
  _mulliganRowsPaired = paired;
  _rowPlacement = MulliganRowPlacement(paired);
  const engine::Ref<engine::Camera> camera = _camera->GetComponent<engine::Camera>();
  const engine::Transform& sight = camera->transform();
  const float tangent = std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
  // The same fit as in MulliganRowPlacement, solved for three lines of cards. With a step of 2
  // units and a field of view of 60 degrees this gives 6 / (0.7 * 1.155), about 7.4.
  const float containerDistance = 3.0f * kBoardMulliganStep.y / (kContainerRowShare * 2.0f * tangent);
  for (const bool local : {true, false}) {
    const SideViews& side = local ? _local : _remote;
    const float rise = local ? _rowPlacement.LocalRise : _rowPlacement.RemoteRise;
    if (side.ClickRow)
      side.ClickRow->SetPositionAndRotation(
          sight.position() + sight.forward() * _rowPlacement.Distance + sight.up() * rise, sight.rotation());
    const float screenHeight = 2.0f * _rowPlacement.Distance * tangent;
    // Paired containers share the distance and the height shares of the click rows but are not
    // shifted by the extent of their cards. Alone, the local one stands on the line of sight and
    // the remote one kRemoteRowRise above it.
    const float containerRise = paired ? (local ? -kPairedLocalDrop : kPairedRemoteRise) * screenHeight
                                       : (local ? 0.0f : kRemoteRowRise);
    if (side.ContainerRow)
      side.ContainerRow->SetPositionAndRotation(
          sight.position() + sight.forward() * (paired ? _rowPlacement.Distance : containerDistance) +
              sight.up() * containerRise,
          sight.rotation());
  }
  for (const RowCard& placed : _rowCards) {
    const engine::Ref<CardBehaviour> view = CardView(placed.CardID);
    const SideViews& side = placed.Local ? _local : _remote;
    const engine::Ref<engine::Transform>& row = placed.Container ? side.ContainerRow : side.ClickRow;
    // A card that has left its row since it was recorded, for the hand or the deck, keeps its
    // place and is not pulled back.
    if (!view || !row || view->transform().parent() != row.get()) continue;
    const engine::Vector3 at = row->TransformPoint({placed.Slot.x, placed.Slot.y, 0.0f});
    if (view->Spring)
      view->Spring->MoveTo(at, row->rotation(), false, false, nullptr);
    else
      view->transform().SetPositionAndRotation(at, row->rotation());
  }
}

void BattleBoard::RemoveCardFromDisplay(int32_t playerId, int32_t cardId) {
  const SideViews* side = SideViewsOf(playerId);
  std::shared_ptr<ClientCard> card = Card(cardId);
  if (side && card) side->Display->RemoveCard(*card);
}

void BattleBoard::ClearDisplayLayout(int32_t playerId) {
  if (const SideViews* side = SideViewsOf(playerId)) side->Display->ClearLayout();
}

void BattleBoard::AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                   bool ownerLocal) {
  const SideViews* side = SideViewsOf(playerId);
  std::shared_ptr<ClientCard> card = Card(cardId);
  if (!side || !card) return;
  // The layout is set for the full total before the card joins it. The call is repeated for each
  // card, so the cards of one display have to be passed with the same total and owner.
  side->Display->SetLayout(total, ownerLocal);
  side->Display->AddCard(card, CardView(cardId), index, total);
}

// The click-card and container rows play the same sounds.
void BattleBoard::PlaySideSound(int32_t playerId, std::string_view sound, std::string_view) {
  engine::Ref<Player> side = SideOf(playerId);
  if (!side) return;
  if (sound == "CardDraw") {
    side->PlayCardDrawSound();
  } else if (sound == "MoveToHand" || sound == "MoveToDeck") {
    PostBattleSound(sound == "MoveToHand" ? MulliganToHandSound : MulliganToDeckSound, {});
  } else {
    Tolvar::Log::Warn(kBoardTag, "No side sound is called \"" + std::string(sound) + "\"");
  }
}

void BattleBoard::RemovePawnSlot(int32_t playerId) {
  if (const SideViews* side = SideViewsOf(playerId)) side->Row->RemovePawnSlot();
}

void BattleBoard::OpenPawnSlot(int32_t playerId) {
  const SideViews* side = RowSideOf(playerId);
  // A full row opens nothing: the pawn it cannot take is turned away (and
  // said) when it is added.
  if (!side || side->Row->SlotCount() >= RowSize::kMaxSlots) return;
  side->Row->AddPawnSlot();
  side->Row->UpdateAllPawnSlots(true);
}

namespace {
// The row forgets a slot's effect once it is destroyed (an absent handle
// matches the first entry whose effect is gone).
engine::Routine ForgetSlotEffectOnceDestroyed(engine::Ref<PawnLayout> row,
                                              engine::Ref<engine::ParticleSystem> effect) {
  while (effect) co_await engine::NextFrame{};
  if (row) row->RemoveVFX(effect);
}
}  // namespace

void BattleBoard::AddPawnSlotEffect(int32_t playerId, int32_t index,
                                    engine::Ref<engine::ParticleSystem> effect) {
  const SideViews* side = RowSideOf(playerId);
  if (!side || !effect) return;
  side->Row->AddVFXAtSlot(index, effect);
  // Started on the row, so the watch stops with the row whose list it looks after.
  side->Row->StartCoroutine(ForgetSlotEffectOnceDestroyed(side->Row, effect));
}

engine::Vector3 BattleBoard::PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                              bool isPerformingUndead) const {
  const SideViews* side = RowSideOf(playerId);
  // Without a side the answer is the origin. The caller cannot tell that from a slot at the
  // board's centre; the warning from RowSideOf is the sign of it.
  if (!side) return engine::Vector3::zero();
  return world ? side->Row->GetBoardWorldPosition(index, isPerformingUndead)
               : side->Row->GetBoardPosition(index, isPerformingUndead);
}

// ---- pawn stances ----

void BattleBoard::VisuallyPreparePawnAttack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->VisuallyPrepareAttack();
}

bool BattleBoard::PawnSelectedToAttack(int32_t pawnId) const {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  return view && view->SelectedToAttack;
}

// Sets the animator's trigger and nothing else. CalmPawnView also clears the chevrons, the glow
// and the colour.
void BattleBoard::CalmPawn(int32_t pawnId) { PawnAnimatorTrigger(pawnId, "CalmDown"); }

void BattleBoard::DisableAttackingEffects(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->DisableAttackingEffects();
}

void BattleBoard::SetPawnToAttack(int32_t pawnId) { PawnAttackStance(pawnId); }

void BattleBoard::DisableAttackSlide(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->DisableAttackSlide();
}

void BattleBoard::PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                                std::vector<int32_t> attackers) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId))
    view->PrepareDefend(std::move(undefendable), std::move(attackers));
}

void BattleBoard::UpdateDefenseGlow(int32_t pawnId, bool hardDisable) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->UpdateDefenseGlow(hardDisable);
}

std::vector<int32_t> BattleBoard::UndefendablePawnIDs(int32_t pawnId) const {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  return view ? view->UndefendablePawnIDs : std::vector<int32_t>{};
}

std::vector<int32_t> BattleBoard::DefenceAttackers(int32_t pawnId) const {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  return view ? view->AttackingPawns : std::vector<int32_t>{};
}

// ---- board objects ----

engine::Vector3 BattleBoard::BoardWorldPosition(int32_t playerId, int32_t fieldIndex,
                                                bool isPerformingUndead) {
  const SideViews* side = RowSideOf(playerId);
  return side ? side->Row->GetBoardWorldPosition(fieldIndex, isPerformingUndead) : engine::Vector3::zero();
}

engine::Vector3 BattleBoard::PawnRowPosition(int32_t playerId) {
  const SideViews* side = RowSideOf(playerId);
  return side ? side->Row->transform().position() : engine::Vector3::zero();
}

engine::Quaternion BattleBoard::PawnRowRotation(int32_t playerId) {
  const SideViews* side = RowSideOf(playerId);
  return side ? side->Row->transform().rotation() : engine::Quaternion::identity();
}

engine::Vector3 BattleBoard::MainCameraPosition() { return _camera->transform().position(); }

std::optional<engine::Vector3> BattleBoard::CardDetailPosition(int32_t cardId) {
  // Gives nullopt when the card has no detail view or no lookup is set, so that the caller can
  // tell this from a view that stands at the origin.
  engine::Ref<CardBehaviour> view = _cardDetails ? _cardDetails(cardId) : engine::Ref<CardBehaviour>();
  if (!view) return std::nullopt;
  return view->transform().position();
}

float BattleBoard::CardStiffness() { return CardTweaker::Active().Stiffness; }

// Loads a card through the pools and keeps the result under its id. The portrait and sound bank
// calls read it later and do without when it is not there, so this has to finish before them. The
// id is taken by value because the coroutine goes on after the call's argument is gone. The result
// is shared with the load and stored once it reports that it is done.
engine::Routine BattleBoard::LoadCardObject(std::string cardId) {
  ICardPools* pools = ICardPools::Current();
  if (!pools) co_return;
  auto result = std::make_shared<CardLoadResult>();
  engine::Routine load = pools->TryGetCard(cardId, result);
  co_await load;
  // Kept for the portraits and sound banks of the objects made from it.
  if (result->Done) _cardObjects[cardId] = result;
}

std::shared_ptr<CardLoadResult> BattleBoard::LoadedCardObject(std::string_view cardId) const {
  auto it = _cardObjects.find(std::string(cardId));
  return it == _cardObjects.end() ? nullptr : it->second;
}

bool BattleBoard::HasPawnTemplates() const {
  if (_pawnTemplates) return true;
  // The application's container, once its bundle holds any template.
  if (!_containerHasTemplates) {
    // GetList loads the templates of the whole bundle, so the answer is worked out on the first
    // call and then kept, a no included. The container has to be in the scene by the time of that
    // call.
    engine::Ref<PawnContainer> pawns = DynamicRef<>::FindByType<PawnContainer>();
    _containerHasTemplates = pawns && !pawns->GetList().empty();
  }
  return *_containerHasTemplates;
}

// A lookup given in the setup takes the place of the application's container altogether: an id
// that it does not know is not looked for in the bundle afterwards.
engine::Ref<AgentProxy> BattleBoard::PawnTemplate(std::string_view definition) const {
  if (_pawnTemplates) return _pawnTemplates(definition);
  if (!HasPawnTemplates()) return {};
  engine::Ref<PawnContainer> pawns = DynamicRef<>::FindByType<PawnContainer>();
  return pawns ? pawns->TryGet(definition) : engine::Ref<AgentProxy>();
}

// A pawn's graph host is an instance of its template; a battle shown
// without pawn templates gives each pawn a plain one with a blackboard.
bool BattleBoard::HasPawnTemplate(std::string_view definition) {
  // In a battle without pawn templates each definition passes, since CreatePawnProxy then gives a
  // plain host. Once there are templates, a definition has to have one of its own.
  return !HasPawnTemplates() || PawnTemplate(definition);
}

template <class P>
engine::Ref<P> BattleBoard::MakeProxy(std::string_view definition, engine::Transform* parent) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(std::string(definition));
  // Without a parent the host stays at the scene's root, which happens to an enchantment whose
  // owner has no bound side.
  if (parent) object->transform().SetParent(parent, false);
  object->AddComponent<platform::graph::Blackboard>();
  engine::Ref<P> proxy = object->AddComponent<P>();
  SceneVisibility::ApplyBattleSceneVisibility(object->transform());
  return proxy;
}

bool BattleBoard::BattleSceneVisible() { return BattleSceneUIEnabler::IsVisible(); }

// Has three outcomes: a plain host when the battle has no pawn templates, a plain host with one
// warning per definition when this creature alone lacks one, and otherwise a copy of the template.
// The parent takes the copy's name in the last case and keeps its own in the other two.
engine::Ref<AgentProxy> BattleBoard::CreatePawnProxy(std::string_view definition, engine::Transform& parent) {
  if (!HasPawnTemplates()) return MakeProxy<AgentProxy>(definition, &parent);
  engine::Ref<AgentProxy> found = PawnTemplate(definition);
  if (!found) {
    // A creature the content gives no template still runs its graphs, on a
    // plain host; said once per definition.
    if (_untemplated.insert(std::string(definition)).second)
      Tolvar::Log::Warn(kBoardTag, std::string(definition) +
                                       " has no pawn template: its pawn runs its graphs on a plain host");
    return MakeProxy<AgentProxy>(definition, &parent);
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(found->gameObject(), &parent);
  parent.gameObject().SetName(copy->name());
  SceneVisibility::ApplyBattleSceneVisibility(copy->transform());
  return copy->GetComponent<AgentProxy>();
}

engine::Ref<AgentProxy> BattleBoard::CreateArtifactProxy(std::string_view definition,
                                                         engine::Transform& parent) {
  return MakeProxy<AgentProxy>(definition, &parent);
}

namespace {
// Waits for a bundle load and gives its object; none when the bundle is not
// open (with a warning) or lacks the object.
engine::Routine LoadFromBundle(std::shared_ptr<AssetLoader::Request<engine::GameObject>> request,
                               std::shared_ptr<engine::Ref<engine::GameObject>> into) {
  while (request && request->keepWaiting()) co_await engine::NextFrame{};
  // The request can be null: LoadLandPreview passes one on when the preview could not be read. The
  // handle in into then stays empty.
  if (request) *into = request->Result();
}
}  // namespace

engine::Routine BattleBoard::LoadEnchantmentTemplate(std::string definition) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // Without the application's loader an enchantment's graph host is a plain
  // object with a blackboard.
  if (!loader) co_return;
  std::shared_ptr<AssetLoader::Request<engine::GameObject>> request;
  try {
    request =
        loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::Enchantments, definition);
  } catch (const std::exception& e) {
    // A content set without the enchantments' bundle gives every
    // enchantment a plain graph host, as a battle without a loader does:
    // its graphs still run.
    Tolvar::Log::Warn(kBoardTag, "No enchantment template can be read: " + std::string(e.what()));
    co_return;
  }
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Routine wait = LoadFromBundle(std::move(request), loaded);
  co_await wait;
  // Stored even when it is empty. CreateEnchantmentProxy reads an empty entry as a template that
  // the bundle does not have and reports it, while no entry means that there was no bundle to ask
  // and gives a plain host.
  _enchantmentTemplates[definition] = *loaded;
}

engine::Ref<EnchantmentProxy> BattleBoard::CreateEnchantmentProxy(std::string_view definition,
                                                                  int32_t ownerId) {
  // Under the owner's enchantment holder.
  const SideViews* side = SideViewsOf(ownerId);
  // An owner who is not bound to a side leaves the holder null, and the enchantment's host is then
  // made without a parent.
  engine::Transform* holder = side && side->Enchantments ? &side->Enchantments->transform() : nullptr;
  auto loaded = _enchantmentTemplates.find(std::string(definition));
  if (loaded == _enchantmentTemplates.end()) return MakeProxy<EnchantmentProxy>(definition, holder);
  if (!loaded->second) {
    Tolvar::Log::Assert(false, std::string(definition) + " ID doesn't exist in the database.");
    return {};
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*loaded->second, holder);
  SceneVisibility::ApplyBattleSceneVisibility(copy->transform());
  return copy->GetComponent<EnchantmentProxy>();
}

engine::Routine BattleBoard::LoadLandPreview(std::string cardId, std::string variantId) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // Without the application's loader a land's view shows no preview.
  if (!loader) co_return;
  std::shared_ptr<AssetLoader::Request<engine::GameObject>> request;
  try {
    request = CardPreview::LoadCardPreview(*loader, cardId, variantId, CardPreview::Mode::Icon);
  } catch (const std::exception& e) {
    // The routine goes on with a null request, where LoadEnchantmentTemplate returns. The wait
    // ends at once and an empty entry is stored, which InitializeLandView treats as no preview.
    Tolvar::Log::Warn(kBoardTag, "No land preview can be read: " + std::string(e.what()));
  }
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Routine wait = LoadFromBundle(std::move(request), loaded);
  co_await wait;
  // Kept under the card id alone, so a second load of the same card in another variant replaces
  // the first. InitializeLandView looks it up by its definition argument, which has to be this id.
  _landPreviews[cardId] = *loaded;
}

engine::Ref<AgentProxy> BattleBoard::CreateLandProxy(std::string_view definition, engine::Transform& parent) {
  return MakeProxy<AgentProxy>(definition, &parent);
}

// ---- a pawn's view ----

void BattleBoard::PawnViewCreated(int32_t pawnId, engine::Vector3) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn || !pawn->PawnBehavior) return;
  engine::GameObject& object = pawn->PawnBehavior->gameObject();
  // Calling again changes nothing: an object that already carries a CreaturePawn keeps the parts
  // it has.
  if (object.GetComponent<CreaturePawn>()) return;
  engine::Ref<CreaturePawn> view = object.AddComponent<CreaturePawn>();
  // The pawn template's parts: its numbers, its chevrons, its portrait and
  // its frame animator.
  view->HealthTextMesh = ChildWith<engine::MeshText>("Health", object);
  view->PowerTextMesh = ChildWith<engine::MeshText>("Power", object);
  view->_homeChevron = Child("HomeChevron", object);
  view->_attackChevron = Child("AttackChevron", object);
  view->ToggleChevrons(false);
  view->TargetMarker = Child("TargetMarker", object);
  view->TargetMarker->SetActive(false);
  view->GlowDriver = object.AddComponent<Glow>();
  view->GlowDriver->_usable = ChildWith<engine::MeshRenderer>("UsableGlow", object);
  view->GlowDriver->_selected = ChildWith<engine::MeshRenderer>("SelectedGlow", object);
  // Called after both renderers are set, so that the driver knows them when it turns the glows off
  // for the start.
  view->GlowDriver->DisableGlow();
  view->PortraitRenderer = ChildWith<engine::MeshRenderer>("Portrait", object);
  // The frame, whose mesh follows the pawn's legendary flag.
  engine::Ref<engine::MeshRenderer> frame = ChildWith<engine::MeshRenderer>("Pawn_Creature_Frame", object);
  frame->gameObject().AddComponent<PawnFrameMeshIdentifier>();
  view->ColorRenderers = {view->PortraitRenderer, frame};
  // The portrait fills the pawn's slot, its numbers in its lower corners.
  GiveFlatShape(view->PortraitRenderer->gameObject(), {kPawnSize, kPawnSize});
  PlaceText(*view->PowerTextMesh, kPawnPowerAt, kPawnNumberSize);
  PlaceText(*view->HealthTextMesh, kPawnHealthAt, kPawnNumberSize);
  view->FrameElementsAnimator = object.AddComponent<engine::Animator>();
  // The triggers and bools that other calls set by name, such as "CalmDown", are parameters of
  // this controller. A name that is changed in one place has to be changed in the other.
  view->FrameElementsAnimator->SetRuntimeAnimatorController(
      engine::RuntimeAnimatorController::Parse(kPawnFrameController, "PawnFrameElements"));
  object.AddComponent<SpringFollow>()->Cam = _camera->GetComponent<engine::Camera>();
  ShowStatusEffects(object);
  // The numbers' change popups, under the pawn, and its hover look.
  object.AddComponent<HealthPopup>();
  object.AddComponent<PowerPopup>();
  object.AddComponent<PawnHighlight>()->_scaleType = PawnHighlight::ScaleType::Pawn;
}

void BattleBoard::ShowStatusEffects(engine::GameObject& pawnView) {
  engine::Ref<PawnStatusVFX> status = pawnView.AddComponent<PawnStatusVFX>();
  status->Preferences = _statusTuning;
  // Without marker objects the status component is still there with its tuning. Keyword checks go
  // on running and simply have no icon fields to work with.
  if (!_statusMarkers) return;
  engine::Ref<engine::GameObject> markers = engine::Instantiate(*_statusMarkers, &pawnView.transform());
  markers->SetName("StatusMarkers");
  // The copy's root is switched on whatever the template's own state, and the parts are then
  // hidden one by one. That way a single marker can be shown later without the rest.
  markers->SetActive(true);
  // Each marker starts hidden; the status effects show what the keywords call for.
  const auto part = [&markers](const char* name) {
    // The search does not stop at a match, so among several objects of one name the last one found
    // is used and hidden. A name that the template lacks gives an empty handle and leaves that
    // icon unset.
    engine::Ref<engine::GameObject> found;
    for (const engine::Ref<engine::Transform>& t : markers->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == name) found = engine::Ref<engine::GameObject>(&t->gameObject());
    if (found) found->SetActive(false);
    return found;
  };
  const auto renderer = [&part](const char* name) {
    const engine::Ref<engine::GameObject> found = part(name);
    return found ? found->GetComponent<engine::MeshRenderer>() : engine::Ref<engine::MeshRenderer>();
  };
  status->_pawnStatusIcon = renderer("StatusIcon");
  status->_pawnFlyingIcon = part("FlyingIcon");
  status->_leftTrampleIcon = renderer("LeftTrampleIcon");
  status->_rightTrampleIcon = renderer("RightTrampleIcon");
  status->_leftDeathtouchIcon = renderer("LeftDeathtouchIcon");
  status->_rightDeathtouchIcon = renderer("RightDeathtouchIcon");
  status->_ezmarSwordIcon = renderer("SwordIcon");
}

void BattleBoard::InitializePawnView(ClientPawn& pawn) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawn.LivingID()))
    view->Initialize(std::static_pointer_cast<ClientPawn>(pawn.shared_from_this()));
}

void BattleBoard::PlayPawnSpawnScale(int32_t pawnId, float speed) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!pawn || !view || !view->FrameElementsAnimator) return;
  engine::Animator& animator = *view->FrameElementsAnimator;
  // Set before the fade starts, because the "SpawnScale" state takes its speed from a parameter
  // and would otherwise begin at the previous one.
  animator.SetFloat(kSpawnSpeedParameter, speed);
  // Blended over a quarter second of the state it leaves.
  const int32_t layer = PawnAnimationLayer(animator, *pawn);
  // CrossFade takes the blend as a part of the current state's length and not in seconds. A state
  // of 2 s gives 0.25 / 2 = 0.125, while a state without a length would mean a division by zero
  // and gets no blend.
  const float length = animator.GetCurrentAnimatorStateInfo(layer).length;
  animator.CrossFade("SpawnScale", length > 0.0f ? 0.25f / length : 0.0f, layer);
}

void BattleBoard::SetPawnPortrait(int32_t pawnId, std::string_view variantId, bool foil) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!pawn || !view) return;
  // The picture comes from the card kept by LoadCardObject. If that card has not been loaded, the
  // portrait stays as it is, while the foil flag and the colours below are still brought up to
  // date.
  std::shared_ptr<CardLoadResult> card = LoadedCardObject(pawn->BoundCard);
  if (card && card->Materials && view->PortraitRenderer) {
    engine::GameObject* owner = pawn->ProxyObject ? &pawn->ProxyObject->gameObject() : nullptr;
    const CardMaterialSets::Level quality = CardMaterialSets::CurrentQualityLevel();
    SetPawnPortraitMaterial(*view->PortraitRenderer, owner,
                            card->Materials->PawnMaterialSet(variantId, quality), foil, quality);
  }
  // The finish follows the variant.
  if (pawn->ProxyObject) {
    // Written before UpdatePawnAppearance, which is handed the proxy and not the foil argument.
    pawn->ProxyObject->Foil = foil;
    std::vector<engine::Ref<engine::MeshRenderer>> colours;
    for (const auto& r : view->ColorRenderers)
      if (r) colours.push_back(r);
    if (!colours.empty())
      PawnDesignProperties::UpdatePawnAppearance(PawnDesignProperties::PawnType::Creature, colours,
                                                 *pawn->ProxyObject);
  }
}

void BattleBoard::PawnSpawnLookAt(int32_t pawnId) {
  // The last step before the pawn joins its owner's board: the row takes it.
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn) return;
  const NetPlayer* owner = pawn->Player();
  const SideViews* side = owner ? SideViewsOf(owner->LivingID()) : nullptr;
  if (!side) {
    Tolvar::Log::Warn("BattleBoard", "Pawn " + std::to_string(pawnId) + " has no side to stand on");
    return;
  }
  auto& row = side->Row->PawnsOnTheBoard;
  // A pawn that the row has already taken is not added again, so it does not get a second slot
  // when this step is repeated.
  if (std::find(row.begin(), row.end(), pawn) == row.end())
    side->Row->AddPawnToGround(*pawn, pawn->FieldIndex);
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) {
    // Asked for after the row has taken the pawn, since the row can then name its place, and set
    // on the view before IKWhenSpawning runs. A pawn for which the row has no home keeps the one
    // it had.
    if (std::optional<engine::Vector3> home = side->Row->HomePosition(*pawn)) view->SetHomePositon(*home);
    view->IKWhenSpawning();
  }
}

void BattleBoard::UpdatePawnStatText(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->UpdateHealthPowerText();
}

void BattleBoard::PawnAttackStance(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) {
    view->SetToAttack();
    view->GetExcitedToAttack();
  }
}

void BattleBoard::PawnToggleAttack(int32_t pawnId, bool attacking) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ToggleAttack(attacking);
}

void BattleBoard::PawnAnimatorBool(int32_t pawnId, std::string_view name, bool value) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId); view && view->FrameElementsAnimator)
    view->FrameElementsAnimator->SetBool(name, value);
}

void BattleBoard::PawnAnimatorTrigger(int32_t pawnId, std::string_view name) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId); view && view->FrameElementsAnimator)
    view->FrameElementsAnimator->SetTrigger(name);
}

void BattleBoard::PawnAnimatorResetTrigger(int32_t pawnId, std::string_view name) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId); view && view->FrameElementsAnimator)
    view->FrameElementsAnimator->ResetTrigger(name);
}

namespace {
// Ends once the view's animator plays the state on its layer, or the view
// goes; checked at once and then once a frame.
engine::Routine WaitUntilPawnAnimatorPlays(engine::Ref<CreaturePawn> view,
                                           engine::Ref<engine::Animator> animator, int32_t layer,
                                           std::string state) {
  while (view && animator && animator->currentStateName(layer) != state) co_await engine::NextFrame{};
}
}  // namespace

engine::Routine BattleBoard::WaitForPawnAnimatorState(int32_t pawnId, std::string state) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  engine::Ref<engine::Animator> animator = view ? view->FrameElementsAnimator : nullptr;
  if (!pawn || !animator) co_return;
  // Chosen once, from the keywords the pawn has now. If it gains or loses Flying during the wait,
  // the wait goes on watching the layer it began with.
  const int32_t layer = PawnAnimationLayer(*animator, *pawn);
  // A state the controller lacks is never reached: the wait would hold its
  // caller for good.
  if (!animator->HasState(layer, engine::Animator::StringToHash(state))) {
    Tolvar::Log::Warn(kBoardTag, "The animator of pawn " + std::to_string(pawnId) + " has no state \"" +
                                     state + "\" to wait for");
    co_return;
  }
  engine::Routine wait = WaitUntilPawnAnimatorPlays(view, animator, layer, std::move(state));
  co_await wait;
}

void BattleBoard::ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ShowOrHideChevron(chevron);
}

void BattleBoard::PawnSnapBack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->SnapBack();
}

void BattleBoard::CalmPawnView(int32_t pawnId) {
  PawnAnimatorTrigger(pawnId, "CalmDown");
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) {
    view->ClearChevrons();
    view->GlowOff();
    view->DesaturatePawn(true);
  }
}

namespace {
// Ends once the spring has brought the view where it goes (or the view or
// its spring is gone).
engine::Routine WaitForPawnSpring(engine::Ref<CreaturePawn> view, engine::Ref<SpringFollow> spring) {
  while (view && spring && !spring->IsAtDestination()) co_await engine::NextFrame{};
}
}  // namespace

// Sends a pawn's view to the bench of the player's hero-power widget and ends when it has arrived.
// The colliders go off before the bench is tested, so a pawn that finds no bench cannot be touched
// on the board either. UnbenchPawn turns them on again and brings the pawn back. Without a spring
// on the view the move is made in one step and nothing is waited for.
engine::Routine BattleBoard::BenchPawn(int32_t pawnId, int32_t playerId) {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  engine::Ref<Player> side = SideOf(playerId);
  IAuraUI* widget = side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
  auto* user = dynamic_cast<IPawnOnTheBenchUser*>(widget);
  engine::Ref<PawnOnTheBench> bench = user ? user->PawnOnTheBench() : engine::Ref<PawnOnTheBench>();
  if (!view) co_return;
  SetViewColliders(view->gameObject(), false);
  if (!bench) {
    // The pawn leaves the row all the same; it waits where it stood.
    Tolvar::Log::Warn(kBoardTag, "Pawn " + std::to_string(pawnId) + " has no bench of player " +
                                     std::to_string(playerId) + " to go to");
    co_return;
  }
  const engine::Ref<engine::Transform> reset = widget->ResetPosition();
  const engine::Vector3 target = reset ? reset->position() : bench->transform().position();
  // Noted before the view is scaled down the line, because UnbenchPawn gives this size back to it.
  _benchedScale[pawnId] = view->transform().localScale();
  engine::Ref<SpringFollow> spring = view->SpringFollow;
  if (!spring) {
    view->transform().SetPosition(target);
    view->transform().SetLocalScale(bench->transform().lossyScale());
    co_return;
  }
  spring->MoveTo(target, nullptr);
  // Given the same target as the move above, so that the pawn has the bench's size when it gets
  // there. The pawn keeps its own parent, which is why the bench's world scale is used.
  spring->ScaleOverDistance(view->transform(), bench->transform().lossyScale(), target);
  engine::Routine arrive = WaitForPawnSpring(view, spring);
  co_await arrive;
}

void BattleBoard::UnbenchPawn(int32_t pawnId, int32_t) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  const NetPlayer* owner = pawn ? pawn->Player() : nullptr;
  const SideViews* side = owner ? RowSideOf(owner->LivingID()) : nullptr;
  if (!pawn || !view || !side) return;
  PawnLayout& row = *side->Row;
  row.UpdateAllPawnSlots(false);
  SetViewColliders(view->gameObject(), true);
  view->DesaturatePawn(false);
  // At the end of the row, whatever its old slot; back at its row scale.
  const int32_t index = row.PawnCount();
  row.AddPawnToGround(*pawn, index);
  auto scale = _benchedScale.find(pawnId);
  // A pawn that has no noted scale, because it did not go through BenchPawn, gets a scale of one.
  // A noted scale is erased after use, so it does not turn up at a later return.
  const engine::Vector3 rowScale = scale != _benchedScale.end() ? scale->second : engine::Vector3::one();
  if (scale != _benchedScale.end()) _benchedScale.erase(scale);
  if (view->SpringFollow)
    view->SpringFollow->ScaleOverDistance(view->transform(), rowScale,
                                          row.GetBoardWorldPosition(index, false));
  else
    view->transform().SetLocalScale(rowScale);
}

void BattleBoard::UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) {
  if (engine::Ref<Player> side = SideOf(playerId))
    side->UpdateAttackerCallback(attackers, legendaryAttackers);
}

void BattleBoard::PawnDying(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->IsPawnDying = true;
}

void BattleBoard::DisablePawnStatusIcons(int32_t pawnId) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (engine::Ref<PawnStatusVFX> status = pawn ? StatusOf(*pawn) : nullptr)
    status->DisableStatusIconAfterDestroy();
}
engine::Routine BattleBoard::DetachPawnEffects(int32_t pawnId) {
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!view) co_return;
  // On the view, so that it stops with the view.
  engine::RoutineHandle handOver = view->StartCoroutine(view->UnparentAllVFX());
  while (view && handOver.running()) co_await engine::NextFrame{};
}
void BattleBoard::TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn || !pawn->PawnBehavior) return;
  if (engine::Ref<PawnStatusVFX> status = pawn->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>())
    status->TogglePawnMesh(active, type);
}
void BattleBoard::PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction, float maxDistance,
                                float minDistance, int32_t pawnCount) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId))
    view->TriggerShockWave(distance, direction, maxDistance, minDistance, pawnCount);
}
void BattleBoard::TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) {
  // An effect without a ChangeColorUtil on its own object keeps its colours; children are not
  // searched.
  if (!effect) return;
  if (engine::Ref<ChangeColorUtil> changer = effect->gameObject().GetComponent<ChangeColorUtil>())
    changer->ChangePropertyColor(color);
}

namespace {
// The widget flies up to the point and, once there, goes back.
engine::Routine FlyAndReturn(engine::Ref<TamselAuraUI> widget, float seconds, engine::Vector3 to) {
  engine::Routine move = widget->MoveAuraToPosition(seconds, to);
  co_await move;
  // The widget can be destroyed during the flight, so its handle is tested again after the wait.
  if (widget) widget->ResetAuraPosition();
}
// Ends without waiting. It stands in where a routine is expected but there is nothing to fly.
engine::Routine AtOnce() { co_return; }
}  // namespace

// The caller can tell three cases apart: nullopt when the player has no hero-power widget, a
// routine that ends at once when the widget cannot fly or the pawn has no view, and otherwise the
// flight there and back.
std::optional<engine::Routine> BattleBoard::MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                                float seconds) {
  engine::Ref<Player> side = SideOf(playerId);
  IAuraUI* widget = side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
  if (!widget) return std::nullopt;
  auto* movable = dynamic_cast<TamselAuraUI*>(widget);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!movable || !view) return AtOnce();
  // The point 1.5 units above the pawn is taken now, and the flight is not corrected if the pawn
  // moves on meanwhile.
  return FlyAndReturn(engine::Ref<TamselAuraUI>(movable), seconds,
                      view->transform().position() + engine::Vector3{0.0f, 1.5f, 0.0f});
}

namespace {
// The bench pawn shows the template pawn first (unless it shows one), then
// the target pawn when there is one, then the buffs.
engine::Routine RefreshBench(engine::Ref<PawnOnTheBench> bench, engine::Ref<AgentProxy> made,
                             engine::Ref<platform::graph::Blackboard> target, bool local, int32_t health,
                             int32_t power) {
  if (made) {
    engine::Ref<platform::graph::Blackboard> bb =
        made->gameObject().GetComponent<platform::graph::Blackboard>();
    if (bb) bb->AddVariable("VariantId", std::string());
    engine::Routine first = bench->Initialize(bb, local);
    co_await first;
  }
  // The bench is tested again because it can go while the first part is being waited for.
  if (target && bench) {
    engine::Routine again = bench->Initialize(target, local);
    co_await again;
  }
  // Comes last, so that the buffs are put on top of what the steps above have shown.
  if (bench) bench->UpdateText(health, power);
}
}  // namespace

std::optional<engine::Routine> BattleBoard::UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                            std::optional<int32_t> targetPawnId,
                                                            int32_t healthBuff, int32_t powerBuff) {
  engine::Ref<Player> side = SideOf(playerId);
  IAuraUI* widget = side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
  auto* user = dynamic_cast<IPawnOnTheBenchUser*>(widget);
  engine::Ref<PawnOnTheBench> bench = user ? user->PawnOnTheBench() : engine::Ref<PawnOnTheBench>();
  if (!bench) return std::nullopt;
  engine::Ref<AgentProxy> made;
  // A host for the definition is made just for a bench that shows nothing yet, and hangs under
  // that bench. Later calls bring the target pawn's data and new buffs and leave the first host in
  // place.
  if (!bench->Initialized()) made = MakeProxy<AgentProxy>(pawnDefinition, &bench->transform());
  engine::Ref<platform::graph::Blackboard> target;
  if (targetPawnId)
    if (std::shared_ptr<ClientPawn> pawn = FindPawn(*targetPawnId);
        pawn && pawn->PawnBehavior && pawn->ProxyObject)
      target = engine::Ref<platform::graph::Blackboard>(pawn->ProxyObject->Blackboard());
  return RefreshBench(bench, made, target, side->IsLocal(), healthBuff, powerBuff);
}

// Tries the id as a pawn with a view first and as a card after that. An id that fits neither, or a
// view without a spring, gives an empty handle.
engine::Ref<SpringFollow> BattleBoard::ObjectFollower(int32_t livingId) {
  if (engine::Ref<CreaturePawn> view = PawnView(livingId)) return view->SpringFollow;
  if (std::shared_ptr<ClientCard> card = Card(livingId)) {
    engine::Ref<CardBehaviour> view = _cardViews ? _cardViews(livingId) : engine::Ref<CardBehaviour>();
    return view ? view->Spring : engine::Ref<SpringFollow>();
  }
  return {};
}

// Names are read from the given player's point of view: the plain ones mean that player's side and
// the opponent ones the other side. For the remote player PlayerDeck is therefore the remote deck,
// and OpponentDeck the local one. A player without a bound side gives nullopt, which is apart from
// the origin used for a place that is not set.
std::optional<engine::Vector3> BattleBoard::BattleScenePosition(
    SharedConstants::BattleSceneComponents component, int32_t playerId) {
  using C = SharedConstants::BattleSceneComponents;
  const SideViews* own = SideViewsOf(playerId);
  if (!own) return std::nullopt;
  const SideViews& other = own == &_local ? _remote : _local;
  const Player& mine = *own->View;
  const Player& theirs = *other.View;
  // A named point the scene lacks stands at the origin.
  const auto at = [](const auto& point) -> std::optional<engine::Vector3> {
    if (!point) return engine::Vector3::zero();
    // The points are transforms in some cases and row components in others; transform() serves
    // both, so one lambda is enough.
    return point->transform().position();
  };
  switch (component) {
    case C::ManaBar:
      return at(mine.ManaBottom);
    case C::OpponentManaBar:
      return at(theirs.ManaBottom);
    case C::ManaBar_Top:
      return at(mine.ManaTop);
    case C::OpponentManaBar_Top:
      return at(theirs.ManaTop);
    case C::ManaBar_Center:
      return at(mine.ManaMiddle);
    case C::OpponentManaBar_Center:
      return at(theirs.ManaMiddle);
    case C::WayriderPortrait:
      return at(mine.PortraitTrans);
    case C::OpponentWayriderPortrait:
      return at(theirs.PortraitTrans);
    case C::WayriderPortrait_Edge:
      return at(mine.EdgeOfPortrait);
    case C::OpponentWayriderPortrait_Edge:
      return at(theirs.EdgeOfPortrait);
    case C::WayriderPortrait_Center:
      return at(mine.PlayerVfxTarget);
    case C::OppoWayriderPortrait_Center:
      return at(theirs.PlayerVfxTarget);
    case C::PlayerDeck:
      return at(mine.DeckCenter);
    case C::OpponentDeck:
      return at(theirs.DeckCenter);
    case C::PlayerDeck_Edge:
      return at(mine.DeckEdge);
    case C::OpponentDeck_Edge:
      return at(theirs.DeckEdge);
    case C::Graveyard:
      return at(mine.GraveyardSlot);
    case C::ArenaCenter:
      return _root->transform().position();
    case C::WRPower:
      return at(mine.HeroPowerAnchor());
    case C::OpponentWRPower:
      return at(theirs.HeroPowerAnchor());
    case C::PlayerFieldCenter:
      return at(own->Row);
    case C::OpponentFieldCenter:
      return at(other.Row);
    case C::PlayerHealthFrame:
      return at(mine.HealthFrame);
    case C::OpponentHealthFrame:
      return at(theirs.HealthFrame);
    case C::MiddleOfHand:
      // Hands differ from the named points: a side without a hand gives nullopt and not the
      // origin, and the hand itself may have no centre to give.
      return mine.PlayerHand ? mine.PlayerHand->CentreOfHand() : std::nullopt;
    case C::MiddleOfOpponentHand:
      return theirs.PlayerHand ? theirs.PlayerHand->CentreOfHand() : std::nullopt;
    case C::ArtifactGround:
      if (own->ArtifactRow) return own->ArtifactRow->CenterOfArtifactBoard();
      return engine::Vector3::zero();
    case C::None:
    case C::Target:
    default:
      return engine::Vector3::zero();
  }
}
// The view leaves its placeholder itself as it goes (CreaturePawn), and the
// row let the pawn go when it left its owner's lists: nothing is left here.
void BattleBoard::PawnViewDestroyed(int32_t) {}

// Gives a pawn's view the look of another creature: first the portrait, colour and foil of its
// template, then the finish of the new card on top, then the status icons. SetPawnPortrait reads
// the pawn's BoundCard, so that has to name the new card, and the card has to be loaded, before
// this runs. The pawn is held in keep across the wait at the end.
engine::Routine BattleBoard::TransformPawnView(ClientPawn& pawn, std::string targetDefinition) {
  const int32_t id = pawn.LivingID();
  std::shared_ptr<ClientPawn> keep = FindPawn(id);
  engine::Ref<CreaturePawn> view = PawnView(id);
  if (!keep || !view) co_return;
  // The new template's portrait, on the view and in the pawn's blackboard.
  engine::Ref<AgentProxy> shape = PawnTemplate(targetDefinition);
  engine::Ref<platform::graph::Blackboard> shapeBoard =
      shape ? shape->gameObject().GetComponent<platform::graph::Blackboard>() : nullptr;
  const engine::Ref<engine::Material>* portrait =
      shapeBoard ? shapeBoard->GetValue<engine::Ref<engine::Material>>("PortraitImage") : nullptr;
  if (!portrait) {
    // Without a template a pawn has none of its data to miss.
    if (shape) Tolvar::Log::Assert(false, targetDefinition + " is missing portrait Image");
  } else {
    if (view->PortraitRenderer) view->PortraitRenderer->SetSharedMaterial(*portrait);
    if (engine::Ref<platform::graph::Blackboard> bb = keep->Blackboard()) {
      // SetValue reports false when the pawn's blackboard has no such variable, and the variable
      // is then added. AddPawnSoundBanks copies the voices in the same way.
      if (!bb->SetValue("PortraitImage", std::any(*portrait))) bb->AddVariable("PortraitImage", *portrait);
    }
  }
  if (shape && keep->ProxyObject) {
    keep->ProxyObject->Color = shape->Color;
    keep->ProxyObject->Foil = shape->Foil;
  }
  // The finish of the new card, then the status icons of the new keywords.
  const std::string variant = BoardObjectSupport::VariantIdOf(keep->BBVariables.get());
  // Replaces the foil flag that was copied from the template just above: in the end the variant
  // decides it.
  SetPawnPortrait(id, variant, variant == CardMaterialSets::FoilName);
  engine::Routine status = CheckPawnStatus(*keep);
  co_await status;
}

void BattleBoard::AddPawnSoundBanks(int32_t pawnId, std::string_view cardId) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!pawn || !view) return;
  // The voice of the pawn's new template.
  engine::Ref<AgentProxy> shape = PawnTemplate(pawn->Definition());
  engine::Ref<platform::graph::Blackboard> shapeBoard =
      shape ? shape->gameObject().GetComponent<platform::graph::Blackboard>() : nullptr;
  engine::Ref<platform::graph::Blackboard> own = pawn->Blackboard();
  for (const char* name : kPawnVoiceVariables) {
    // Without a template there is nothing to compare with, so the loop ends before it would report
    // the voices as absent.
    if (!shape) break;
    platform::graph::Variable* voice = shapeBoard ? shapeBoard->FindVariable(name) : nullptr;
    if (!voice) {
      Tolvar::Log::Assert(false, pawn->Definition() + " is missing blackboard variable " + name);
      continue;
    }
    if (own && !own->SetValue(name, voice->value())) own->AddVariable(name, voice->value());
  }
  // The new card's banks join the ones the view has.
  std::shared_ptr<CardLoadResult> card = LoadedCardObject(cardId);
  if (!card || !card->Template) return;
  for (const engine::Ref<engine::AudioBank>& bank : card->Template->GetComponents<engine::AudioBank>())
    view->gameObject().AddComponent<engine::AudioBank>()->SetBankName(bank->bankName());
}

// ---- artifacts, lands and enchantments ----

void BattleBoard::ArtifactViewCreated(ClientArtifact& artifact, bool visible) {
  // The view and the row are handled apart. An artifact without a behaviour in the scene gets no
  // view parts here but still joins its owner's row below.
  if (artifact.ArtifactBehavior) {
    engine::GameObject& object = artifact.ArtifactBehavior->gameObject();
    engine::Ref<ArtifactView> view = object.GetComponent<ArtifactView>();
    if (!view) {
      view = object.AddComponent<ArtifactView>();
      view->DurabilityTextMesh = ChildWith<engine::MeshText>("Durability", object);
      view->PortraitRenderer = ChildWith<engine::MeshRenderer>("Portrait", object);
      GiveFlatShape(view->PortraitRenderer->gameObject(), {kPawnSize, kPawnSize});
      PlaceText(*view->DurabilityTextMesh, kPawnHealthAt, kPawnNumberSize);
    }
    // Tested apart from the view: an ArtifactView that was on the object already keeps its own
    // number and portrait and is given a glow if it has none.
    if (!view->GlowDriver) {
      view->GlowDriver = object.AddComponent<Glow>();
      view->GlowDriver->_usable = ChildWith<engine::MeshRenderer>("UsableGlow", object);
      view->GlowDriver->_selected = ChildWith<engine::MeshRenderer>("SelectedGlow", object);
      view->GlowDriver->DisableGlow();
    }
    // A hidden artifact is on the board without being drawn.
    for (const engine::Ref<engine::Renderer>& renderer :
         object.GetComponentsInChildren<engine::Renderer>(true))
      renderer->SetEnabled(visible);
    view->Initialize(std::static_pointer_cast<ClientArtifact>(artifact.shared_from_this()));
  }
  const NetPlayer* owner = artifact.Player();
  // An artifact whose owner is not bound to a side is set up above but joins no row.
  if (const SideViews* side = owner ? SideViewsOf(owner->LivingID()) : nullptr)
    side->ArtifactRow->AddArtifactToGround(artifact);
}

void BattleBoard::ArtifactDurability(int32_t artifactId, int32_t delta, bool first) {
  std::shared_ptr<ClientArtifact> artifact;
  if (!_hub.NetState().TryFindNetObject<ClientArtifact>(artifactId, artifact) || !artifact->ArtifactBehavior)
    return;
  if (engine::Ref<ArtifactView> view = artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>())
    view->UpdateDurability(delta, first);
}

void BattleBoard::SetArtifactPortrait(int32_t artifactId, std::string_view variantId, bool foil) {
  std::shared_ptr<ClientArtifact> artifact;
  if (!_hub.NetState().TryFindNetObject<ClientArtifact>(artifactId, artifact) || !artifact->ArtifactBehavior)
    return;
  engine::GameObject& object = artifact->ArtifactBehavior->gameObject();
  engine::Ref<ArtifactView> view = object.GetComponent<ArtifactView>();
  // Found if LoadCardObject has finished for this card. Without it the picture stays, and the foil
  // flag and colours below are still set.
  std::shared_ptr<CardLoadResult> card = LoadedCardObject(artifact->BoundCard);
  // A card without material sets changes nothing.
  if (view && view->PortraitRenderer && card && card->Materials)
    if (engine::Ref<engine::Material> material = CopyPortraitMaterial(
            card->Materials->VariantOrDefault(variantId, CardMaterialSets::CurrentQualityLevel()), &object))
      view->PortraitRenderer->SetSharedMaterial(material);
  if (artifact->ArtifactBehavior->Proxy) {
    // Set before the colours are updated, since the update is handed the proxy that carries the
    // flag.
    artifact->ArtifactBehavior->Proxy->Foil = foil;
    if (view && view->PortraitRenderer)
      PawnDesignProperties::UpdatePawnAppearance(PawnDesignProperties::PawnType::Artifact,
                                                 {view->PortraitRenderer},
                                                 *artifact->ArtifactBehavior->Proxy);
  }
}

// The row lets the artifact go on its own destroy event, and the battle
// input ends its activation once it leaves its owner's ground: nothing is
// left here.
void BattleBoard::ArtifactViewDestroyed(int32_t) {}

// The enchantment counters learn of the end through the counting player's
// events (the enchantment tells it): nothing is left here.
void BattleBoard::EnchantmentProxyDestroyed(int32_t) {}
namespace {
// Effects on a land play for at most this long before they are put away.
constexpr float kManaRefreshSeconds = 10.0f;

engine::Routine PutAwayOnceDone(engine::Ref<engine::GameObject> effect) {
  engine::Ref<engine::ParticleSystem> ps = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  float waited = 0.0f;
  // Waits a frame before the first look, so an effect that was started just now is not taken for
  // one that has ended. An effect that goes on playing is cut off at kManaRefreshSeconds, and an
  // object without a particle system is put away after the first frame.
  do {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  } while (ps && ps->IsAlive(true) && waited < kManaRefreshSeconds);
  // Kept for the next turn's refresh.
  if (effect) effect->SetActive(false);
}
}  // namespace

void BattleBoard::InitializeLandView(int32_t landId, std::string_view definition) {
  std::shared_ptr<ClientLand> land;
  if (!_hub.NetState().TryFindNetObject<ClientLand>(landId, land) || !land->LandBehaviour) {
    Tolvar::Log::Warn("BattleBoard", "Land " + std::to_string(landId) + " has no view to show");
    return;
  }
  engine::GameObject& object = land->LandBehaviour->gameObject();
  // The loaded preview of the card the land shows, in place of the one it
  // showed.
  if (auto preview = _landPreviews.find(std::string(definition));
      preview != _landPreviews.end() && preview->second) {
    // Destroyed at once and not at the end of the frame, because the search for a CardPreview
    // further down would otherwise still find the old one. A preview that sits on the land's own
    // object is spared, as destroying its object would take the land's view with it.
    for (const engine::Ref<CardPreview>& old : object.GetComponentsInChildren<CardPreview>(true))
      if (&old->gameObject() != &object)
        engine::DestroyImmediate(engine::Ref<engine::Object>(&old->gameObject()));
    engine::Ref<engine::GameObject> shown = engine::Instantiate(*preview->second, &object.transform());
    shown->SetName("Preview");
  }
  engine::Ref<LandBehaviour> view = object.GetComponent<LandBehaviour>();
  if (!view) view = object.AddComponent<LandBehaviour>();
  view->Initialize(land, land->ProxyAgent, object.GetComponentInChildren<CardPreview>(true), _inspector);
  // Comes last, so that the preview and the view added above are hidden with the rest when the
  // battle scene is hidden.
  SceneVisibility::ApplyBattleSceneVisibility(object.transform());
}

void BattleBoard::PlayManaRefresh(int32_t landId, bool) {
  std::shared_ptr<ClientLand> land;
  if (!_hub.NetState().TryFindNetObject<ClientLand>(landId, land) || !land->ManaRefreshVfx) return;
  engine::Ref<engine::GameObject> effect = land->ManaRefreshVfx;
  // The same effect object serves turn after turn: it is shown and played here, and
  // PutAwayOnceDone hides it again without destroying it.
  effect->SetActive(true);
  if (auto ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play(true);
  // The board's own routines run on its deck piles, which live as long as it.
  _decks->StartCoroutine(PutAwayOnceDone(effect));
}

// Picks an effect and a place by the kind's name, in upper or lower case, and plays a copy there.
// For "pawn" and "artifact" the id is looked up as that kind. "land" and "card" share one branch,
// which tries the id as a land first and as a card second, so either word works for both. A card
// plays its own effect and needs no copy.
void BattleBoard::PlayFizzle(std::string_view kind, int32_t livingId) {
  const CardTweaker& tuning = CardTweaker::Active();
  engine::Ref<engine::ParticleSystem> effect;
  engine::Transform* at = nullptr;
  std::shared_ptr<ClientLand> land;
  std::shared_ptr<ClientCard> card;
  std::shared_ptr<ClientArtifact> artifact;
  if (SameKind(kind, "pawn")) {
    engine::Ref<CreaturePawn> view = PawnView(livingId);
    effect = tuning.PawnFizzleVFX;
    at = view ? &view->transform() : nullptr;
  } else if (SameKind(kind, "artifact")) {
    if (_hub.NetState().TryFindNetObject<ClientArtifact>(livingId, artifact) && artifact->ArtifactBehavior)
      at = &artifact->ArtifactBehavior->transform();
    effect = tuning.ArtifactFizzleVFX;
  } else if (SameKind(kind, "land") || SameKind(kind, "card")) {
    if (_hub.NetState().TryFindNetObject<ClientLand>(livingId, land)) {
      at = land->LandBehaviour ? &land->LandBehaviour->transform() : nullptr;
      effect = tuning.CardFizzleVFX;
    } else if (_hub.NetState().TryFindNetObject<ClientCard>(livingId, card)) {
      // A card fizzles on its own view.
      card->PlayFizzleEffects();
      return;
    }
  } else {
    Tolvar::Log::Warn(kBoardTag, "No fizzle effect of a \"" + std::string(kind) + "\"");
    return;
  }
  // Also reached by an id that the state does not know and by an object without a view. Both end
  // here without a sound or a warning.
  if (!effect || !at) return;
  // Made without a parent, at the object's place and with the effect's own rotation, so it plays
  // on when the object that fizzled is removed.
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(effect->gameObject(), at->position(), effect->transform().rotation());
  SceneVisibility::ApplyBattleSceneVisibility(copy->transform());
  engine::Ref<engine::ParticleSystem> shown = copy->GetComponent<engine::ParticleSystem>();
  if (!shown) return;
  shown->Play(true);
  // Put away once it has played.
  Presentation::KillOnceDone(shown);
}

void BattleBoard::ForgetModifiedPawnDescription(int32_t pawnId) {
  CardInspect::ForgetModifiedDescription(pawnId);
}

void BattleBoard::UpdatePassButton() {
  if (engine::Ref<PhaseButton> pass = engine::SceneRegistry<PhaseButton>::First(true))
    pass->UpdatePassButton(std::nullopt);
}

void BattleBoard::LocalGlowsOn() {
  engine::Ref<Player> side = Side(true);
  side->EnableCardGlow();
  side->EnableArtifactGlow();
}

void BattleBoard::ReturnCardsToHand(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId); side && side->PlayerHand) side->PlayerHand->ResetCards();
}

void BattleBoard::UpdateDeckCount(int32_t, int32_t deckSize, int32_t prevDeckSize, bool isLocalPlayer,
                                  bool isLocalPlayersTurn) {
  // The tooltip first: the pile's warning shows it with the new count.
  if (engine::Ref<DeckInspect> tooltip = Side(isLocalPlayer)->DeckTooltip) tooltip->UpdateDeckCount(deckSize);
  _decks->OnPlayerDeckUpdated(deckSize, prevDeckSize, isLocalPlayer, isLocalPlayersTurn);
}

// True for a widget of the EzmarAuraUI class, and also for a widget of another class whose
// container carries the Ezmar type. A player without a side or without a widget gives false.
bool BattleBoard::AuraObjectAlwaysShown(int32_t playerId) {
  engine::Ref<Player> side = SideOf(playerId);
  IAuraUI* widget = side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
  if (!widget) return false;
  if (dynamic_cast<EzmarAuraUI*>(widget)) return true;
  const engine::Ref<IAuraUIContainer> container = widget->AuraContainer();
  return container && container->AuraUiType == SharedConstants::AuraUIType::Ezmar;
}

}  // namespace Corvane
