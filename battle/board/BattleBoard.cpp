#include "battle/board/BattleBoard.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Log.h"
#include "app/Preferences.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/BoardVisibility.h"
#include "battle/board/ChangeColorUtil.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckExhaustion.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/DisplayMultipleCardLayout.h"
#include "battle/board/Glow.h"
#include "battle/board/Hand.h"
#include "battle/board/LandBehaviour.h"
#include "battle/board/PawnHighlight.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerBinder.h"
#include "battle/board/PlayerStatusPlacement.h"
#include "battle/board/Popup.h"
#include "battle/board/RowSize.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/ResolutionMonitor.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/KeywordExtensions.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardPreview.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/ICardPools.h"
#include "engine/Camera.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// The rows stand this far in front of and behind the board's centre; the
// camera looks down on them from behind the local side.
constexpr float kRowDepth = 3.0f;
constexpr engine::Vector3 kCameraPosition{0.0f, 10.0f, -10.0f};

engine::Ref<engine::GameObject> Child(const std::string& name, engine::GameObject& parent) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

template <class T>
engine::Ref<T> ChildWith(const std::string& name, engine::GameObject& parent) {
  return Child(name, parent)->AddComponent<T>();
}

}  // namespace

BattleBoard::BattleBoard(ClientStateBehaviour& hub, Setup setup)
    : _hub(hub), _screen(setup.Screen), _inspector(setup.Inspector) {
  _root = engine::GameObject::Create("BattleBoard");
  _camera = Child("MainCamera", *_root);
  _camera->transform().SetPositionAndRotation(kCameraPosition, engine::Quaternion::identity());
  _camera->AddComponent<engine::Camera>();
  if (!_screen) {
    _screen = ChildWith<ResolutionMonitor>("Screen", *_root);
    _screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
  }
  _local = MakeSide(true, setup.LocalHand, setup.Status);
  _remote = MakeSide(false, setup.RemoteHand, setup.Status);
  _decks = ChildWith<DeckExhaustion>("Decks", *_root);
  _decks->_localDeckTooltip = _local.View->DeckTooltip;
  _decks->_opponentDeckTooltip = _remote.View->DeckTooltip;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
    if (auto prefs = app->Preferences->GetPreference<PawnLayoutPreferences>()) prefs->InstallFrameMeshes();
}

BattleBoard::~BattleBoard() = default;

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
  view.AuraUIHandler = ChildWith<AuraUIHandler>("HeroPower", *root);
  engine::Ref<engine::Camera> camera = _camera->GetComponent<engine::Camera>();

  engine::Ref<Hand> hand = local ? ChildWith<Hand>("Hand", *root) : ChildWith<Hand_Opponent>("Hand", *root);
  hand->_prefs = handTuning;
  hand->Cam = camera;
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

const BattleBoard::SideViews* BattleBoard::RowSideOf(int32_t playerId) const {
  const SideViews* side = SideViewsOf(playerId);
  if (!side)
    Tolvar::Log::Warn("BattleBoard", "No side of player " + std::to_string(playerId) + " holds a pawn row");
  return side;
}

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

std::shared_ptr<ClientCard> BattleBoard::Card(int32_t cardId) const {
  std::shared_ptr<ClientCard> card;
  if (!_hub.NetState().TryFindNetObject<ClientCard>(cardId, card)) return {};
  return card;
}

engine::Ref<CardBehaviour> BattleBoard::CardView(int32_t cardId) const {
  return _cardViews ? _cardViews(cardId) : engine::Ref<CardBehaviour>();
}

std::shared_ptr<ClientPawn> BattleBoard::FindPawn(int32_t pawnId) const {
  std::shared_ptr<ClientPawn> pawn;
  if (!_hub.NetState().TryFindNetObject<ClientPawn>(pawnId, pawn)) return {};
  return pawn;
}

engine::Ref<CreaturePawn> BattleBoard::PawnView(int32_t pawnId) const {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn || !pawn->PawnBehavior) return {};
  return pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>();
}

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
  std::shared_ptr<ClientPlayer> player;
  if (!_hub.NetState().TryFindNetObject<ClientPlayer>(playerId, player)) {
    Tolvar::Log::Warn("BattleBoard", "No player " + std::to_string(playerId) + " to bind a side to");
    return;
  }
  const SideViews& side = local ? _local : _remote;
  if (engine::Ref<PlayerBinder> binder = side.View->gameObject().GetComponent<PlayerBinder>())
    binder->BindTheBinders(player);
}

// Needs the board's input handler and the pawns' and artifacts' glows.
void BattleBoard::EnableBoard(int32_t) {}
// Needs the board's input handler.
void BattleBoard::SetBoardInput(bool) {}
// Needs the cards' and artifacts' glows.
void BattleBoard::LocalGlowsOff() {
  engine::Ref<Player> side = Side(true);
  side->DisableCardGlow();
  side->DisableArtifactGlow();
}
// Needs the pawns' attack sliders.
void BattleBoard::DisableLocalAttackSliders() {}
// Needs the vignette.
void BattleBoard::HighlightVignetteOff() {}
// Needs the hand's drag input.
void BattleBoard::SetHandInteraction(int32_t, bool) {}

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

// Needs the pawns' board views (their turn marks).
void BattleBoard::PawnsStartOfTurnCleanup(int32_t playerId) {
  if (engine::Ref<Player> side = SideOf(playerId))
    side->StartCoroutine(
        side->PawnsStartOfTurnCleanup([this](ClientPawn& pawn) { return CheckPawnStatus(pawn); }));
}

void BattleBoard::ResetPawn(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ResetPawn();
}

void BattleBoard::PreparePawnAttack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->PrepareAttack();
}

void BattleBoard::ToggleAttack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ToggleAttack();
}

void BattleBoard::ResetAttackingPawns(int32_t playerId) {
  ForEachAttacker(playerId, [](CreaturePawn& view) { view.ResetPawn(); });
}

void BattleBoard::ResumeAttackingPawns(int32_t playerId) {
  ForEachAttacker(playerId, [](CreaturePawn& view) {
    view.SetToAttack();
    view.GetExcitedToAttack();
  });
}

void BattleBoard::HardDefenseGlowOff(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->UpdateDefenseGlow(true);
}

engine::Routine BattleBoard::CheckPawnStatus(ClientPawn& pawn) {
  std::shared_ptr<ClientPawn> keep = FindPawn(pawn.LivingID());
  if (!keep || !keep->PawnBehavior) co_return;
  engine::Ref<PawnStatusVFX> status = keep->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>();
  if (!status) co_return;
  KeywordList keywords;
  if (keep->BBVariables) keywords = *KeywordExtensions::GetKeywords(*keep->BBVariables);
  const auto* owner = dynamic_cast<const ClientPlayer*>(keep->Player());
  // A pawn the match began with may carry no spawn turn: it is not new.
  int32_t spawned = 0;
  status->UpdateSummoningSickness(owner && owner->IsCurrentPlayer && keep->BBVariables &&
                                  keep->BBVariables->TryGetValue(SharedConstants::TurnSpawned, spawned) &&
                                  keep->HasSummoningSickness(_hub.NetState()));
  engine::Routine update = status->CheckPawnStatusAndRunVFX(std::move(keywords), true);
  co_await update;
}

bool BattleBoard::UsesMultiKeywordIcons() const { return false; }
// Needs the pawns' status icons.
namespace {
engine::Ref<PawnStatusVFX> StatusOf(const ClientPawn& pawn) {
  return pawn.PawnBehavior ? pawn.PawnBehavior->gameObject().GetComponent<PawnStatusVFX>()
                           : engine::Ref<PawnStatusVFX>();
}
}  // namespace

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

// Needs the mulligan's timer and rows.
void BattleBoard::StopMulliganTimer() {}
void BattleBoard::CleanUpMulliganSelection() {}
void BattleBoard::MulliganFinished() {}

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
// Needs the mulligan's rows.
void BattleBoard::AddCardToMulligan(int32_t, int32_t, int32_t, int32_t, std::optional<int32_t>) {}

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
  side->Display->SetLayout(total, ownerLocal);
  side->Display->AddCard(card, CardView(cardId), index, total);
}

// Needs the sides' sound events.
void BattleBoard::PlaySideSound(int32_t, std::string_view, std::string_view) {}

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
  side->Row->StartCoroutine(ForgetSlotEffectOnceDestroyed(side->Row, effect));
}

engine::Vector3 BattleBoard::PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                              bool isPerformingUndead) const {
  const SideViews* side = RowSideOf(playerId);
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
  engine::Ref<CardBehaviour> view = _cardDetails ? _cardDetails(cardId) : engine::Ref<CardBehaviour>();
  if (!view) return std::nullopt;
  return view->transform().position();
}

float BattleBoard::CardStiffness() { return CardTweaker::Active().Stiffness; }

engine::Routine BattleBoard::LoadCardObject(std::string cardId) {
  ICardPools* pools = ICardPools::Current();
  if (!pools) co_return;
  auto result = std::make_shared<CardLoadResult>();
  engine::Routine load = pools->TryGetCard(std::move(cardId), result);
  co_await load;
}

// The board objects' templates: each object gets a plain instance with a
// blackboard until the pawn, artifact, enchantment and land containers
// exist.
bool BattleBoard::HasPawnTemplate(std::string_view) { return true; }

template <class P>
engine::Ref<P> BattleBoard::MakeProxy(std::string_view definition, engine::Transform* parent) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(std::string(definition));
  if (parent) object->transform().SetParent(parent, false);
  object->AddComponent<platform::graph::Blackboard>();
  engine::Ref<P> proxy = object->AddComponent<P>();
  SceneVisibility::ApplyBattleSceneVisibility(object->transform());
  return proxy;
}

bool BattleBoard::BattleSceneVisible() { return BattleSceneUIEnabler::IsVisible(); }

engine::Ref<AgentProxy> BattleBoard::CreatePawnProxy(std::string_view definition, engine::Transform& parent) {
  return MakeProxy<AgentProxy>(definition, &parent);
}

engine::Ref<AgentProxy> BattleBoard::CreateArtifactProxy(std::string_view definition,
                                                         engine::Transform& parent) {
  return MakeProxy<AgentProxy>(definition, &parent);
}

engine::Routine BattleBoard::LoadEnchantmentTemplate(std::string) { co_return; }

engine::Ref<EnchantmentProxy> BattleBoard::CreateEnchantmentProxy(std::string_view definition, int32_t) {
  return MakeProxy<EnchantmentProxy>(definition, nullptr);
}

engine::Routine BattleBoard::LoadLandPreview(std::string, std::string) { co_return; }

engine::Ref<AgentProxy> BattleBoard::CreateLandProxy(std::string_view definition, engine::Transform& parent) {
  return MakeProxy<AgentProxy>(definition, &parent);
}

// ---- a pawn's view ----

void BattleBoard::PawnViewCreated(int32_t pawnId, engine::Vector3) {
  std::shared_ptr<ClientPawn> pawn = FindPawn(pawnId);
  if (!pawn || !pawn->PawnBehavior) return;
  engine::GameObject& object = pawn->PawnBehavior->gameObject();
  if (object.GetComponent<CreaturePawn>()) return;
  engine::Ref<CreaturePawn> view = object.AddComponent<CreaturePawn>();
  // The pawn template's parts: its numbers and its chevrons (its animator
  // comes with the pawn templates).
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
  view->GlowDriver->DisableGlow();
  object.AddComponent<PawnStatusVFX>();
  // The numbers' change popups, under the pawn, and its hover look.
  object.AddComponent<HealthPopup>();
  object.AddComponent<PowerPopup>();
  object.AddComponent<PawnHighlight>()->_scaleType = PawnHighlight::ScaleType::Pawn;
}

void BattleBoard::InitializePawnView(ClientPawn& pawn) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawn.LivingID()))
    view->Initialize(std::static_pointer_cast<ClientPawn>(pawn.shared_from_this()));
}

// Needs the pawn's spawn animation.
void BattleBoard::PlayPawnSpawnScale(int32_t, float) {}
// Needs the pawn's portrait materials.
void BattleBoard::SetPawnPortrait(int32_t, std::string_view, bool) {}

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
  if (std::find(row.begin(), row.end(), pawn) == row.end())
    side->Row->AddPawnToGround(*pawn, pawn->FieldIndex);
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) {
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

// Needs the pawn template's animator controller (its states).
engine::Routine BattleBoard::WaitForPawnAnimatorState(int32_t, std::string) { co_return; }

void BattleBoard::ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->ShowOrHideChevron(chevron);
}

// Needs the pawns' attack slides.
void BattleBoard::PawnSnapBack(int32_t pawnId) {
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) view->SnapBack();
}

void BattleBoard::CalmPawnView(int32_t pawnId) {
  PawnAnimatorTrigger(pawnId, "CalmDown");
  if (engine::Ref<CreaturePawn> view = PawnView(pawnId)) {
    view->ClearChevrons();
    view->GlowOff();
  }
}

// Needs the aura widget's bench slot.
engine::Routine BattleBoard::BenchPawn(int32_t, int32_t) { co_return; }
void BattleBoard::UnbenchPawn(int32_t, int32_t) {}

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
  if (!effect) return;
  if (engine::Ref<ChangeColorUtil> changer = effect->gameObject().GetComponent<ChangeColorUtil>())
    changer->ChangePropertyColor(color);
}

namespace {
// The widget flies up to the point and, once there, goes back.
engine::Routine FlyAndReturn(engine::Ref<TamselAuraUI> widget, float seconds, engine::Vector3 to) {
  engine::Routine move = widget->MoveAuraToPosition(seconds, to);
  co_await move;
  if (widget) widget->ResetAuraPosition();
}
engine::Routine AtOnce() { co_return; }
}  // namespace

std::optional<engine::Routine> BattleBoard::MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                                float seconds) {
  engine::Ref<Player> side = SideOf(playerId);
  IAuraUI* widget = side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
  if (!widget) return std::nullopt;
  auto* movable = dynamic_cast<TamselAuraUI*>(widget);
  engine::Ref<CreaturePawn> view = PawnView(pawnId);
  if (!movable || !view) return AtOnce();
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
  if (target && bench) {
    engine::Routine again = bench->Initialize(target, local);
    co_await again;
  }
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
  if (!bench->Initialized()) made = MakeProxy<AgentProxy>(pawnDefinition, &bench->transform());
  engine::Ref<platform::graph::Blackboard> target;
  if (targetPawnId)
    if (std::shared_ptr<ClientPawn> pawn = FindPawn(*targetPawnId);
        pawn && pawn->PawnBehavior && pawn->ProxyObject)
      target = engine::Ref<platform::graph::Blackboard>(pawn->ProxyObject->Blackboard());
  return RefreshBench(bench, made, target, side->IsLocal(), healthBuff, powerBuff);
}

engine::Ref<SpringFollow> BattleBoard::ObjectFollower(int32_t livingId) {
  if (engine::Ref<CreaturePawn> view = PawnView(livingId)) return view->SpringFollow;
  if (std::shared_ptr<ClientCard> card = Card(livingId)) {
    engine::Ref<CardBehaviour> view = _cardViews ? _cardViews(livingId) : engine::Ref<CardBehaviour>();
    return view ? view->Spring : engine::Ref<SpringFollow>();
  }
  return {};
}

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
// The view's placeholder needs the pawns' viewables.
void BattleBoard::PawnViewDestroyed(int32_t) {}
// Needs the pawn container's templates.
engine::Routine BattleBoard::TransformPawnView(ClientPawn&, std::string) { co_return; }
// Needs the pawns' sound banks.
void BattleBoard::AddPawnSoundBanks(int32_t, std::string_view) {}

// ---- artifacts, lands and enchantments ----

void BattleBoard::ArtifactViewCreated(ClientArtifact& artifact, bool) {
  if (artifact.ArtifactBehavior) {
    engine::GameObject& object = artifact.ArtifactBehavior->gameObject();
    engine::Ref<ArtifactView> view = object.GetComponent<ArtifactView>();
    if (!view) {
      view = object.AddComponent<ArtifactView>();
      view->DurabilityTextMesh = ChildWith<engine::MeshText>("Durability", object);
    }
    if (!view->GlowDriver) {
      view->GlowDriver = object.AddComponent<Glow>();
      view->GlowDriver->_usable = ChildWith<engine::MeshRenderer>("UsableGlow", object);
      view->GlowDriver->_selected = ChildWith<engine::MeshRenderer>("SelectedGlow", object);
      view->GlowDriver->DisableGlow();
    }
    view->Initialize(std::static_pointer_cast<ClientArtifact>(artifact.shared_from_this()));
  }
  const NetPlayer* owner = artifact.Player();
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

// Needs the artifacts' portrait materials.
void BattleBoard::SetArtifactPortrait(int32_t, std::string_view, bool) {}

// The row lets the artifact go on its own destroy event; needs the
// artifacts' board views.
void BattleBoard::ArtifactViewDestroyed(int32_t) {}

// Needs the enchantment counters and the land views.
void BattleBoard::EnchantmentProxyDestroyed(int32_t) {}
namespace {
// Effects on a land play for at most this long before they are put away.
constexpr float kManaRefreshSeconds = 10.0f;

engine::Routine PutAwayOnceDone(engine::Ref<engine::GameObject> effect) {
  engine::Ref<engine::ParticleSystem> ps = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  float waited = 0.0f;
  do {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  } while (ps && ps->IsAlive(true) && waited < kManaRefreshSeconds);
  // Kept for the next turn's refresh.
  if (effect) effect->SetActive(false);
}
}  // namespace

void BattleBoard::InitializeLandView(int32_t landId, std::string_view) {
  std::shared_ptr<ClientLand> land;
  if (!_hub.NetState().TryFindNetObject<ClientLand>(landId, land) || !land->LandBehaviour) {
    Tolvar::Log::Warn("BattleBoard", "Land " + std::to_string(landId) + " has no view to show");
    return;
  }
  engine::GameObject& object = land->LandBehaviour->gameObject();
  engine::Ref<LandBehaviour> view = object.GetComponent<LandBehaviour>();
  if (!view) view = object.AddComponent<LandBehaviour>();
  view->Initialize(land, land->ProxyAgent, object.GetComponentInChildren<CardPreview>(true), _inspector);
  SceneVisibility::ApplyBattleSceneVisibility(object.transform());
}

void BattleBoard::PlayManaRefresh(int32_t landId, bool) {
  std::shared_ptr<ClientLand> land;
  if (!_hub.NetState().TryFindNetObject<ClientLand>(landId, land) || !land->ManaRefreshVfx) return;
  engine::Ref<engine::GameObject> effect = land->ManaRefreshVfx;
  effect->SetActive(true);
  if (auto ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play(true);
  // The board's own routines run on its deck piles, which live as long as it.
  _decks->StartCoroutine(PutAwayOnceDone(effect));
}

// Needs the board objects' fizzle effects.
void BattleBoard::PlayFizzle(std::string_view, int32_t) {}
// Needs the inspector.
void BattleBoard::ForgetModifiedPawnDescription(int32_t) {}
// Needs the pass button.
void BattleBoard::UpdatePassButton() {}
// Needs the cards' and artifacts' glows.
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

// Needs the aura widget.
bool BattleBoard::AuraObjectAlwaysShown(int32_t) { return false; }

}  // namespace Corvane
