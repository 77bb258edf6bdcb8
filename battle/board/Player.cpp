/*
 * Ties one side of the battle board to its client player: it follows the player's mana, switches
 * card and artifact glow, and loads and frames the hero's portrait. BindToPlayer subscribes to the
 * mana events and starts the hero; InitializeWayrider then loads portrait and power widget and
 * fills in the face animator, character behaviour and event receiver that later calls use. Until
 * those exist, calls that need them either do nothing or, for a reaction, wait. The camera is
 * handed in through SetCamera once the model is there, and its rectangle is worked out again after
 * each change of screen size. Further methods clean up hand, artifacts and pawns between turns and
 * run the hero's behaviour graphs.
 */
#include "battle/board/Player.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/ResolutionMonitor.h"
#include "app/WayriderContainer.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnLayout.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/input/ActivationDrag.h"
#include "battle/input/WayriderHover.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/presentation/IHeroViews.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleSound.h"
#include "battle/scene/character/BattleSituation.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "common/Wayrider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// A side with no player bound counts as local, so code that needs a real local player has to test
// _clientPlayer as well.
bool Player::IsLocal() const { return !_clientPlayer || IsHubLocalPlayer(*_clientPlayer); }

engine::Vector3 Player::WorldPosition() const {
  return PortraitTrans ? PortraitTrans->position() : transform().position();
}

// Prefers the widget's drag handle, then the widget's rest position; without a widget it falls
// back to the general effect target.
engine::Ref<engine::Transform> Player::HeroPowerAnchor() const {
  const IAuraUI* widget = AuraUIHandler ? AuraUIHandler->CurrAuraUI : nullptr;
  if (!widget) return PlayerVfxTarget;
  if (engine::Ref<engine::Behaviour> drag = widget->AuraDrag())
    return engine::Ref<engine::Transform>(&drag->transform());
  return widget->ResetPosition();
}

// Detaches first, so that binding again neither leaves handlers on the old player nor adds them
// twice to the same one. A null player just clears the binding.
void Player::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  DetachMana();
  _clientPlayer = player;
  if (!_clientPlayer) return;
  _clientPlayer->Mana().OnManaChanged.Add(this, &Player::OnManaChanged);
  _clientPlayer->Mana().OnStandardManaChanged.Add(this, &Player::OnStandardManaChanged);
  AssignWayrider();
}

void Player::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  Tolvar::Log::Assert(player == _clientPlayer, "Unbinding from player with a different PlayerBehaviour");
  // Keeps the current binding when a different player is passed and the assertion lets execution
  // continue.
  if (player != _clientPlayer) return;
  DetachMana();
  _clientPlayer.reset();
}

// Works on the stored player, so it must run before _clientPlayer is replaced or reset.
void Player::DetachMana() {
  if (!_clientPlayer) return;
  _clientPlayer->Mana().OnManaChanged.Remove(this, &Player::OnManaChanged);
  _clientPlayer->Mana().OnStandardManaChanged.Remove(this, &Player::OnStandardManaChanged);
}

void Player::Start() { StartCoroutine(StartRoutine()); }

// The hand's back reference and the resolution monitor are set only after the app has finished
// starting its children; before that, size changes do not reach this object.
engine::Routine Player::StartRoutine() {
  engine::Routine started = Tolvar::App::IsDoneStartingChildren();
  co_await started;
  if (PlayerHand) PlayerHand->Player = engine::Ref<Player>(this);
  _resolutionMonitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.Add(this, &Player::OnDimensionsChange);
}

void Player::OnDimensionsChange() { StartCoroutine(AfterThisFrame()); }

// Waits for the end of the frame so that the portrait rectangle is read after that frame's own
// updates.
engine::Routine Player::AfterThisFrame() {
  co_await engine::EndOfFrame{};
  ResetWayriderTransform();
}

void Player::OnDestroy() {
  // The monitor and the mana events hold handlers bound to this object, so both must be released
  // before it goes.
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.RemoveAll(this);
  _resolutionMonitor = {};
  DetachMana();
  _clientPlayer.reset();
}

// Sorts the turn into the cases the glow depends on. OwnTurn needs the local side to be active
// with its board enabled outside the defense phase; Waiting needs it to be inactive with the board
// disabled. Mixed states, such as being active during defense, give None.
Player::GlowCase Player::CardGlowCase() const {
  if (!_clientPlayer || !IsLocal()) return GlowCase::None;
  const engine::Ref<ClientStateBehaviour> hub = _clientPlayer->ClientState();
  if (!hub) return GlowCase::None;
  const bool boardEnabled = hub->ActivePlayersBoardEnabled;
  if (_clientPlayer->IsActivePlayer && boardEnabled &&
      hub->MainPhase() != SharedConstants::MainStatePhase::Defense)
    return GlowCase::OwnTurn;
  if (!_clientPlayer->IsActivePlayer && !boardEnabled) return GlowCase::Waiting;
  return GlowCase::None;
}

void Player::EnableCardGlow() {
  // The order of the tests matters: without a client player the case is None, so the player is not
  // dereferenced.
  if (CardGlowCase() == GlowCase::None || _clientPlayer->IsChoosing) return;
  if (Hand* hand = PlayerHand.get()) hand->UpdateCardGlow();
}

void Player::DisableCardGlow() {
  // Does not ask for the glow case, so the glow can be cleared in any phase.
  if (!IsLocal()) return;
  if (Hand* hand = PlayerHand.get()) hand->DisableCardGlow();
}

void Player::EnableArtifactGlow() {
  // Stricter than the cards, which may also glow in the Waiting case.
  if (CardGlowCase() != GlowCase::OwnTurn) return;
  if (ArtifactLayout* row = Artifacts.get()) row->EnableArtifactGlow();
}

void Player::DisableArtifactGlow() {
  if (!IsLocal()) return;
  if (ArtifactLayout* row = Artifacts.get()) row->DisableArtifactGlow();
}

void Player::ToggleArtifactInteraction(bool activate) {
  if (!_clientPlayer || !IsLocal()) return;
  if (const engine::Ref<ClientStateBehaviour> hub = _clientPlayer->ClientState())
    hub->SetCanActivateArtifacts(activate);
}

void Player::OnManaChanged() {
  // Mana changes refresh the glow during the own turn only; in the Waiting case it is left as it
  // was.
  if (CardGlowCase() != GlowCase::OwnTurn || _clientPlayer->IsChoosing) return;
  if (Hand* hand = PlayerHand.get()) hand->UpdateCardGlow();
}

// A gain is tested first, so +1 with nothing unreserved is still a plus. A change of -3 that
// leaves 0 gives the empty reaction, and -1 that leaves 4 gives the used one. A change of 0 is
// treated like spending.
ReactionPlayer::Events Player::ManaReaction(int32_t amountChanged, int32_t unreserved, bool local) {
  using E = ReactionPlayer::Events;
  if (amountChanged >= 1) return local ? E::ManaPlus : E::OpponentManaPlus;
  if (unreserved < 1) return local ? E::ManaEmpty : E::OpponentManaEmpty;
  return local ? E::ManaUsed : E::OpponentManaUsed;
}

void Player::OnStandardManaChanged(int32_t amountChanged) {
  if (!_clientPlayer) return;
  const engine::Ref<ClientStateBehaviour> hub = _clientPlayer->ClientState();
  if (!hub) return;
  // The battle's heroes play it on the reaction player its views were given.
  hub->Presentation().Heroes().TriggerReaction(
      ReactionPlayer::NameOf(ManaReaction(amountChanged, _clientPlayer->Mana().Unreserved(), IsLocal())));
}

void Player::MoveCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view) {
  if (Hand* hand = PlayerHand.get()) hand->AddCardToHand(drawnCard, std::move(view));
}

void Player::UpdateAttackerCallback(int32_t numberOfAttackingPawns, int32_t numberOfAttackingLegendaryPawns) {
  // Stays empty when no legendary pawn attacks, so a listener can tell that from a number; two of
  // them give "2".
  std::optional<std::string> legendary;
  if (numberOfAttackingLegendaryPawns >= 1) legendary = std::to_string(numberOfAttackingLegendaryPawns);
  OnAttackerUpdated(numberOfAttackingPawns, legendary);
}

void Player::ShowDeckTooltip() {
  // Opening is refused while the player is choosing. Closing has no such condition, so a tooltip
  // opened earlier can still be put away.
  if (_clientPlayer && !_clientPlayer->IsChoosing && DeckTooltip) DeckTooltip->ShowDeckInspect(true);
}

void Player::HideDeckTooltip() {
  if (DeckTooltip) DeckTooltip->ShowDeckInspect(false);
}

void Player::ToggleDeckTooltip() {
  if (DeckTooltip && DeckTooltip->IsActive()) {
    HideDeckTooltip();
  } else {
    ShowDeckTooltip();
  }
}

// Counts the entries in the player's variable list. A missing player, variable set or list counts
// as 0.
int32_t Player::GetNightmareCountCreatedByPlayer() const {
  if (!_clientPlayer) return 0;
  const std::shared_ptr<BBVariables> vars = _clientPlayer->GetBBVariables();
  if (!vars) return 0;
  std::shared_ptr<std::vector<int32_t>> list;
  if (!vars->TryGetValue("TargetNightmareCards", list) || !list) return 0;
  return static_cast<int32_t>(list->size());
}

void Player::ToggleWayriderAuraInteraction(bool activate) {
  if (IsLocal() && WayriderAuraCollider) WayriderAuraCollider->SetEnabled(activate);
}

void Player::ResetArtifacts() {
  if (!_clientPlayer) return;
  // A copy: an activation's end may touch the side's list.
  const auto artifacts = _clientPlayer->ArtifactGround;
  for (const auto& a : artifacts) {
    const auto* artifact = dynamic_cast<const ClientArtifact*>(a.get());
    if (!artifact || !artifact->ArtifactBehavior) continue;
    if (const engine::Ref<ArtifactView> view =
            artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
        view && view->ActivationInput)
      view->ActivationInput->ForceDisableOnEndTurn();
  }
}

void Player::CleanupHandsAndPawns() {
  // A card still being dragged is sent back before the artifacts and pawn slots are reset. Each
  // part has its own guard, so a side without a hand or pawn ground still gets the rest.
  if (Hand* hand = PlayerHand.get(); hand && hand->IsDraggingCard()) hand->ReturnCardsToHand(nullptr);
  ResetArtifacts();
  if (PawnLayout* ground = PawnGround.get()) ground->UpdateAllPawnSlots(true);
  if (_clientPlayer) _clientPlayer->ResetAttackingPawns();
}

engine::Routine Player::PawnsStartOfTurnCleanup(std::function<engine::Routine(ClientPawn&)> status) {
  // Holds the side by its own pointer because the binding may change while a status routine is
  // awaited.
  std::shared_ptr<ClientPlayer> side = _clientPlayer;
  // Goes by index and reads the size on each pass, since the awaited routine may change the list
  // and iterators would not survive that.
  for (std::size_t i = 0; side && i < side->PawnGround.size(); ++i) {
    std::shared_ptr<ClientPawn> pawn = std::dynamic_pointer_cast<ClientPawn>(side->PawnGround[i]);
    if (!pawn) continue;
    // The view snaps back before the pawn's status routine runs, and does so even when no routine
    // was passed.
    if (pawn->PawnBehavior)
      if (engine::Ref<CreaturePawn> view = pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>())
        view->SnapBack();
    if (!status) continue;
    engine::Routine run = status(*pawn);
    co_await run;
  }
}

// ---- the hero ----

void Player::AssignWayrider() {
  if (!_clientPlayer) return;
  const std::string& id = _clientPlayer->Definition();
  // A side whose hero the server has not named yet has no hero to show.
  if (id.empty()) return;
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) {
    // A battle run without the game's hero content (no hero container).
    Tolvar::Log::Warn("Board", "No hero container: hero " + id + " is shown without its views");
    return;
  }
  // A hero whose bundle is not open has neither.
  const engine::Ref<Corvane::Wayrider> heroTemplate = heroes->OpenWayrider(id);
  const engine::Ref<WayriderInfo> info = heroes->OpenWayriderInfo(id);
  if (heroTemplate) Wayrider = engine::Instantiate(*heroTemplate, &transform());
  // A hero the content lacks is shown without its views: the battle goes on
  // (an assertion would raise the error dialog over the whole battle).
  if (!Wayrider || !info)
    Tolvar::Log::Warn("Board", "Hero " + id + " has no " + (Wayrider ? "info" : "template") +
                                   " in the hero content: it is shown without its views");
  // Depends on the info alone: with info but no template the portrait and widget are still loaded.
  if (info) StartCoroutine(InitializeWayrider(info));
}

// Once both sides' portraits are present, each side's brain knows the other
// side's brain and each side's receiver the other hero; each only where both
// exist.
void Player::PairWithOtherSide() {
  // Called by each side once its own portrait is in. The first side finds the other without a face
  // animator and skips it; the second finds the first ready, so it has to link both directions
  // itself.
  for (const engine::Ref<Player>& other : engine::SceneRegistry<Player>::All(true)) {
    if (other.get() == this || other->IsLocal() == IsLocal() || !other->FaceAnimator) continue;
    if (_characterBehaviour && other->_characterBehaviour) {
      _characterBehaviour->SetOpponent(other->_characterBehaviour);
      other->_characterBehaviour->SetOpponent(_characterBehaviour);
    }
    if (_portraitCharReceiver && other->_wayriderInfo && other->_wayriderInfo->CharacterID)
      _portraitCharReceiver->SetOpponentCharacter(other->_wayriderInfo->CharacterID);
    if (other->_portraitCharReceiver && _wayriderInfo && _wayriderInfo->CharacterID)
      other->_portraitCharReceiver->SetOpponentCharacter(_wayriderInfo->CharacterID);
    return;
  }
}

engine::Routine Player::InitializeWayrider(engine::Ref<WayriderInfo> wrInfo) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes || !wrInfo) co_return;
  _wayriderInfo = wrInfo;
  WayriderContainer::GameObjectRequest portrait, widget;
  // Both loads are requested before either is awaited, so that the widget does not wait for the
  // portrait to finish. The handler covers the requests, not the waits after them.
  try {
    portrait = heroes->GetPortraitPrefabAsync(wrInfo->WayriderId);
    widget = heroes->GetAuraUIAsync(wrInfo->WayriderId);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Board",
                       "The portrait of hero " + wrInfo->WayriderId + " cannot be loaded: " + e.what());
    co_return;
  }
  co_await portrait;
  const bool local = IsLocal();
  if (engine::Ref<engine::GameObject> tmpl = portrait->Result()) {
    // Copied under an inactive holder so that the copy starts inactive.
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("PortraitHolder");
    holder->SetActive(false);
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*tmpl, &holder->transform());
    _modelRoot = copy->GetComponent<WayriderRoot>();
    // Set before leaving the inactive holder; otherwise the copy would become active as soon as it
    // was detached.
    copy->SetActive(false);
    // The copy must be out of the holder before the holder is destroyed, or it would be destroyed
    // along with it.
    copy->transform().SetParent(nullptr, true);
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(holder.get()));
    if (_modelRoot) _modelRoot->Found = true;
  }
  if (_modelRoot && _modelRoot->FaceAnimator) {
    FaceAnimator = _modelRoot->FaceAnimator;
    _characterBehaviour = FaceAnimator->gameObject().GetComponent<CharacterBehaviour>();
    _portraitCharReceiver = FaceAnimator->gameObject().GetComponent<CharacterEventReciever>();
    // Done before the widget is awaited, so a slow widget does not delay the link between the two
    // heroes.
    PairWithOtherSide();
  }
  co_await widget;
  if (engine::Ref<engine::GameObject> tmpl = widget->Result(); tmpl && AuraUIHandler)
    AuraUIHandler->AssignCurrentAuraUI(*tmpl, *wrInfo, local, true);
  if (WRHover) {
    // The model's character events are named assets; the avatar's input
    // tells its emotes by their place in the menu.
    std::vector<InputEmote> emotes;
    // The number of emotes collected so far serves as the menu place: the first gets 0, the second
    // 1.
    for (const EmoteDefinition& e : wrInfo->EmoteData)
      emotes.push_back({static_cast<int32_t>(emotes.size()), e.LocId, e.TextLocId, e.TextDuration});
    WRHover->AssignCurrentEmotes(emotes);
  }
  // The widget and the emotes do not need the model and are already set; what follows does.
  if (!_modelRoot) co_return;
  WayriderRoot& root = *_modelRoot;
  // If the layer is not defined, the lookup is negative and the model keeps the layers it came
  // with.
  if (const int32_t layer = engine::Layers::NameToLayer(local ? "Portrait_Local" : "Portrait_Remote");
      layer >= 0)
    Utils::MoveToLayer(root.transform(), layer);
  for (const auto& l : root.LocalLights)
    if (l) l->gameObject().SetActive(local);
  for (const auto& l : root.RemoteLights)
    if (l) l->gameObject().SetActive(!local);
  // The side is one flag and enableForWhom a mask of them: an object with both flags shows on
  // either side, one with none is hidden on both.
  const int32_t side = local ? WayriderRoot::Friendly : WayriderRoot::Enemy;
  for (const SideToggle& t : root.ObjectsToToggle)
    if (t.obj) t.obj->SetActive((t.enableForWhom & side) != 0);
  const engine::Ref<ClientStateBehaviour> hub = _clientPlayer ? _clientPlayer->ClientState() : nullptr;
  // Narrower than IsLocal, which is also true for an unbound side: here the hub must name this
  // very player as its local one.
  root.AdjustForBattlescene(_clientPlayer && hub && hub->LocalPlayer() == _clientPlayer);
}

void Player::SetCamera(engine::Ref<engine::Camera> cam) {
  // Has no effect before the model is loaded, and the camera is not kept for later, so it has to
  // be called after InitializeWayrider has set the model.
  if (!_modelRoot) return;
  _modelRoot->Camera = cam;
  if (cam) {
    const int32_t layer = engine::Layers::NameToLayer(IsLocal() ? "Portrait_Local" : "Portrait_Remote");
    // The mask holds just the portrait layer of this side; layer 8, for example, gives 1 << 8 =
    // 256. Without that layer the mask is 0 and the camera draws nothing. The shift is unsigned so
    // that layer 31 fits.
    cam->SetCullingMask(layer >= 0 ? static_cast<int32_t>(1u << static_cast<uint32_t>(layer)) : 0);
  }
  ResetWayriderTransform();
  if (_characterBehaviour) {
    const engine::Ref<ClientStateBehaviour> hub = _clientPlayer ? _clientPlayer->ClientState() : nullptr;
    _characterBehaviour->Init(HubBattleSituation(hub), _topDownCamera, cam, IsLocal());
  }
}

// Fits the portrait camera to the on-screen rectangle of CharacterAttach. It takes the rectangle's
// corners to world space, projects them through the top-down camera, moves them into the visible
// clip area and sets them as the camera's viewport, then shifts the projection to suit the pivot.
// It can be repeated at any time because it starts from a reset projection.
void Player::ResetWayriderTransform() {
  if (!_modelRoot || !_modelRoot->Camera || !CharacterAttach || !_topDownCamera) return;
  engine::Camera& cam = *_modelRoot->Camera;
  // Drops the matrix set by an earlier call; otherwise the matrix read further down would be that
  // old override.
  cam.ResetProjectionMatrix();
  const engine::Rect r = CharacterAttach->rect();
  const engine::Vector3 min = CharacterAttach->transform().TransformPoint({r.xMin(), r.yMin(), 0.0f});
  const engine::Vector3 max = CharacterAttach->transform().TransformPoint({r.xMax(), r.yMax(), 0.0f});
  if (_portraitMin) _portraitMin->SetPosition(min);
  if (_portraitMax) _portraitMax->SetPosition(max);
  _pDiffMin = _topDownCamera->WorldToViewportPoint(min);
  _pDiffMax = _topDownCamera->WorldToViewportPoint(max);
  // Judged on the raw viewport points, since after the clamp below nothing would lie outside 0 to
  // 1 any more.
  _portraitIsClipped = _pDiffMin.x < 0 || _pDiffMin.y < 0 || _pDiffMax.x > 1 || _pDiffMax.y > 1;
  const engine::Rect clip = _resolutionMonitor ? _resolutionMonitor->ClipRect() : engine::Rect{0, 0, 1, 1};
  // Clamps to the viewport first and then scales into the clip area. With a clip area at x 0.1 and
  // width 0.8, 0.5 becomes 0.1 + 0.5 * 0.8 = 0.5, while 1.2 is cut to 1 and becomes 0.9.
  const auto onScreen = [&clip](engine::Vector3 v) {
    return engine::Vector3{clip.x + std::clamp(v.x, 0.0f, 1.0f) * clip.width,
                           clip.y + std::clamp(v.y, 0.0f, 1.0f) * clip.height, 0.0f};
  };
  const engine::Vector3 a = onScreen(_pDiffMin), b = onScreen(_pDiffMax);
  // A rectangle squeezed to nothing by the clamp is refused by the camera:
  // it keeps the smallest one it takes.
  constexpr float kSmallest = 1e-4f;
  cam.SetRect(
      engine::Rect::MinMaxRect(a.x, a.y, std::max(b.x, a.x + kSmallest), std::max(b.y, a.y + kSmallest)));
  // Read after the rectangle is set, because an automatic projection depends on the viewport's
  // proportions.
  engine::Matrix4x4 m = cam.projectionMatrix();
  const engine::Vector2 pivot = CharacterAttach->pivot();
  // Moves the centre of the view to the pivot. A pivot of 0.5 gives 0 and keeps it in the middle,
  // 0 gives 1 and 1 gives -1, which put it on opposite edges; 0.25 gives 0.5. The next entry does
  // the same vertically.
  m(0, 2) = (pivot.x - 0.5f) * -2.0f;
  m(1, 2) = (pivot.y - 0.5f) * -2.0f;
  cam.SetProjectionMatrix(m);
}

void Player::DisableWayriderRoot() {
  if (_modelRoot) _modelRoot->gameObject().SetActive(false);
}

void Player::TriggerWayriderReact(std::string animTrigger) {
  StartCoroutine(WhenFaceAnimatorExists(std::move(animTrigger)));
}

// Waits with no time limit for InitializeWayrider to supply the animator, so a reaction asked for
// during loading is played late, not dropped. The name is held by value because it must last
// through the wait.
engine::Routine Player::WhenFaceAnimatorExists(std::string animTrigger) {
  while (!FaceAnimator) co_await engine::NextFrame{};
  FaceAnimator->SetTrigger(animTrigger);
}

// Handles an event only if it is meant for this side and the receiver is loaded. Otherwise neither
// the event runs nor is the finished callback called from here.
void Player::OnTimeline(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                        std::function<void(const engine::Ref<CharacterEventID>&)> finished) {
  if (friendly == IsLocal() && _portraitCharReceiver)
    _portraitCharReceiver->ExecuteCharacterEvent(eventId, std::move(finished));
}

// Returns the hero's graphs whose type is exactly the trigger's and adds one first if there is
// none, so a lookup can extend the proxy's list. An unknown trigger or a missing hero proxy gives
// an empty list.
std::vector<engine::Ref<CardBehaviourTree>> Player::GetPlayerGraphs(std::string_view trigger) {
  std::vector<engine::Ref<CardBehaviourTree>> graphs;
  const engine::TypeInfo* type = ClientProxy::GraphTypeOf(trigger);
  Tolvar::Log::Assert(type != nullptr, "Graph not available");
  engine::Ref<WayriderProxy> hero = _clientPlayer ? _clientPlayer->ProxyAgent : nullptr;
  if (!type || !hero) return graphs;
  const auto ofType = [type](const engine::Ref<CardBehaviourTree>& g) { return g && &g->type() == type; };
  if (std::none_of(hero->Graphs.begin(), hero->Graphs.end(), ofType)) {
    // The graph goes on the hero's own object if there is one, otherwise on the proxy's.
    engine::GameObject& host = Wayrider ? Wayrider->gameObject() : hero->gameObject();
    if (CardBehaviourTree* added = ClientProxy::AddGraphOwner(host, trigger))
      hero->Graphs.emplace_back(added);
  }
  std::copy_if(hero->Graphs.begin(), hero->Graphs.end(), std::back_inserter(graphs), ofType);
  return graphs;
}

engine::Routine Player::RunWayriderBehaviourTree(std::string trigger) {
  std::vector<engine::Ref<CardBehaviourTree>> graphs = GetPlayerGraphs(trigger);
  if (graphs.empty()) co_return;
  // Plays the graphs strictly one after another, from a list of its own, so changes to the proxy's
  // list meanwhile do not disturb the loop.
  for (const engine::Ref<CardBehaviourTree>& g : graphs) {
    if (!g) continue;
    engine::Routine play = g->PlayBehaviourTree();
    co_await play;
  }
  // Player and graphs are looked up again because either may have changed while the graphs played.
  if (engine::Ref<WayriderProxy> hero = _clientPlayer ? _clientPlayer->ProxyAgent : nullptr)
    hero->RunGraphComplete(GetPlayerGraphs(trigger));
}

void Player::StopBehaviourTree(std::string_view trigger) {
  // Uses the same lookup as playing, so it may first add a graph and then stop it.
  for (const engine::Ref<CardBehaviourTree>& g : GetPlayerGraphs(trigger))
    if (g) g->StopBehaviour(true);
}

void Player::PlayCardDrawSound() { PostBattleSound(_cardDraw, {}); }

void Player::AddPointOfInterest(const engine::Ref<engine::Component>& target) {
  // Points offered before the portrait has supplied its character behaviour are dropped, not
  // stored for later.
  if (_characterBehaviour && target) _characterBehaviour->AddPointOfInterest(target);
}

void Player::RemovePointOfInterest(const engine::Ref<engine::Component>& target) {
  if (_characterBehaviour && target) _characterBehaviour->RemovePointOfInterest(target);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Player, Corvane::PlayerDataBinder);
