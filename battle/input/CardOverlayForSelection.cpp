/*
 * Shows a choice's source on a card face and takes it away again. CreateFaces has to run before a
 * pawn or artifact is shown, because a filling ends early on an empty slot. A filling is one
 * coroutine that awaits Load for the template, uses Place to pose the face and ends in Fill, which
 * binds a fresh card and activates the face. Its handle, _currentRoutine, is what HideAllOverlays
 * waits on before it clears the proxies, faces and card that the showing left behind. A borrowed
 * face skips all of this and is posed at once.
 */
#include "battle/input/CardOverlayForSelection.h"

#include <optional>

#include "app/ResolutionMonitor.h"
#include "battle/board/BoardPreferences.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/ManaBuffExtensions.h"
#include "battle/state/StatBuffExtensions.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardPools.h"
#include "common/App.h"
#include "common/CardEnums.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {
namespace {

constexpr const char* kCardOverlayTag = "CardOverlayForSelection";

// The variable may hold the enum itself or a plain 32 or 64 bit integer, so each form is tried in
// turn. A missing variable or another type gives no value, and Fill then leaves out the variable
// map.
std::optional<SharedConstants::CardType> CardTypeOf(const platform::graph::Blackboard& bb) {
  platform::graph::Variable* v = bb.FindVariable("CardType");
  if (!v) return std::nullopt;
  if (const auto* e = v->As<SharedConstants::CardType>()) return *e;
  if (const auto* i = v->As<int32_t>()) return static_cast<SharedConstants::CardType>(*i);
  if (const auto* l = v->As<int64_t>()) return static_cast<SharedConstants::CardType>(*l);
  return std::nullopt;
}

// Accepts a null blackboard, and gives an empty string for that as for a missing variable, so Fill
// can ask for the variant without a check of its own.
std::string TextOf(const platform::graph::Blackboard* bb, std::string_view name) {
  const std::string* text = bb ? bb->GetValue<std::string>(name) : nullptr;
  return text ? *text : std::string();
}

}  // namespace

// Leaves the face's own behaviour enabled and switches off the others beside it. Only components
// asked of the face's own object are touched here.
void CardOverlayForSelection::SetUpCardDetail(CardDetail& face) {
  // The face only shows: nothing on its own object takes input or runs.
  for (const engine::Ref<engine::Behaviour>& b : face.gameObject().GetComponents<engine::Behaviour>())
    if (b && b.get() != &face) b->SetEnabled(false);
  for (const engine::Ref<engine::Collider>& c : face.gameObject().GetComponents<engine::Collider>())
    if (c) c->SetEnabled(false);
  face.IsAnOverlayCard = true;
  face.SwitchCardFrame(false, false, true, true);
  face.transform().SetParent(&transform(), false);
}

void CardOverlayForSelection::CreateFaces(ICardPools& pools) {
  using CT = SharedConstants::CardType;
  // A filled slot is skipped, which is why a second call makes no new faces. A slot the pools
  // could not fill stays empty and is tried again on the next call.
  const auto make = [&](engine::Ref<CardDetail>& slot, CardInputBehaviour& roles, CT type, bool legendary) {
    if (slot) return;
    slot = pools.CreateVanillaCard(type, legendary, &transform());
    if (!slot) return;
    SetUpCardDetail(*slot);
    roles.EnableHover(false);
    roles.EnableDrag(false);
    // The face keeps a pointer into _roles, so the array must stay where it is for as long as the
    // face uses it.
    slot->InputBehaviour = &roles;
    slot->gameObject().SetActive(false);
  };
  // The role indexes 0, 1 and 2 must keep the order of the list in MutableRolesOf, or a face would
  // be matched with another face's switches.
  make(PawnOverlayCardDetail, _roles[0], CT::Creature, false);
  make(LegendaryOverlayCardDetail, _roles[1], CT::Creature, true);
  make(ArtifactOverlayCardDetail, _roles[2], CT::Artifact, false);
  // Looked up only when no preference is set, so scales assigned beforehand win. Without an
  // application the reference stays empty and MoveCard uses a scale of one.
  if (!_cardOverlayPreferences)
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
      _cardOverlayPreferences = app->Preferences->GetPreference<CardOverlayPreferences>();
}

// Finds the face by identity, not by type. A borrowed face is in none of the three slots and gets
// null.
CardInputBehaviour* CardOverlayForSelection::MutableRolesOf(const CardDetail& face) {
  const engine::Ref<CardDetail> made[] = {PawnOverlayCardDetail, LegendaryOverlayCardDetail,
                                          ArtifactOverlayCardDetail};
  for (std::size_t i = 0; i < _roles.size(); ++i)
    if (made[i].get() == &face) return &_roles[i];
  return nullptr;
}

const CardInputBehaviour* CardOverlayForSelection::RolesOf(const CardDetail& face) const {
  // The cast only reuses the lookup: nothing is written, and the result is const again.
  return const_cast<CardOverlayForSelection*>(this)->MutableRolesOf(face);
}

void CardOverlayForSelection::MoveCard(engine::Transform& card, engine::Quaternion rot,
                                       engine::Vector3 position) {
  card.SetPositionAndRotation(position, rot);
  // The search runs while Screen is empty; a monitor once found is kept for later calls.
  if (!Screen) Screen = engine::FindObjectOfType<ResolutionMonitor>(true);
  const bool landscape = !Screen || Screen->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  if (!_cardOverlayPreferences) {
    // Set explicitly, so a reused or borrowed face does not keep the scale it had before.
    card.SetLocalScale(engine::Vector3::one());
    return;
  }
  card.SetLocalScale(landscape ? _cardOverlayPreferences->OverlayLandscapeScale
                               : _cardOverlayPreferences->OverlayPortraitScale);
}

// Poses the face but does not activate it: that is left to the end of Fill.
void CardOverlayForSelection::Place(CardDetail& face, engine::Quaternion rot, engine::Vector3 position) {
  face.OnBeginOverlayGlow();
  face.SwitchCardFrame(false, false, true, true);
  MoveCard(face.transform(), rot, position);
}

void CardOverlayForSelection::ShowOverlayForPawn(std::string boundCard,
                                                 engine::Ref<platform::graph::Blackboard> currentBB,
                                                 engine::Quaternion rot, engine::Vector3 position,
                                                 bool isTargetHand) {
  _currentRoutine =
      StartCoroutine(FillPawn(std::move(boundCard), std::move(currentBB), rot, position, isTargetHand));
}

void CardOverlayForSelection::ShowOverlayForArtifact(std::string boundCard,
                                                     engine::Ref<platform::graph::Blackboard> currentBB,
                                                     engine::Quaternion rot, engine::Vector3 position,
                                                     bool isTargetHand) {
  StopFilling();
  // The handle is kept because Filling reports on it and HideAllOverlays waits for it.
  _currentRoutine =
      StartCoroutine(FillArtifact(std::move(boundCard), std::move(currentBB), rot, position, isTargetHand));
}

void CardOverlayForSelection::StopFilling() {
  // A filling left running would show its face after the overlays were
  // hidden: the newer choice's filling replaces it.
  if (_currentRoutine.running()) StopCoroutine(_currentRoutine);
  _currentRoutine = {};
}

// Brings the template into the shared result. On failure it still marks the result done with
// whatever it holds, so the filling goes on with a blank face instead of waiting forever.
engine::Routine CardOverlayForSelection::Load(std::string boundCard, std::shared_ptr<CardLoadResult> loaded) {
  ICardPools* pools = ICardPools::Current();
  if (!pools || boundCard.empty()) {
    Tolvar::Log::Error(kCardOverlayTag,
                       pools ? "The choice's source names no card: its overlay shows a blank face"
                             : "No card pools: the choice's overlay shows a blank face");
    loaded->Done = true;
    co_return;
  }
  // The end of this routine is not taken as the end of the load: the loop below goes on until the
  // result itself says it is done.
  engine::Routine load = pools->TryGetCard(boundCard, loaded);
  co_await load;
  while (!loaded->Done) co_await engine::NextFrame();
}

// The arguments are taken by value because the coroutine runs on after the call that started it
// has returned.
engine::Routine CardOverlayForSelection::FillPawn(std::string boundCard,
                                                  engine::Ref<platform::graph::Blackboard> currentBB,
                                                  engine::Quaternion rot, engine::Vector3 position,
                                                  bool isTargetHand) {
  auto loaded = std::make_shared<CardLoadResult>();
  engine::Routine load = Load(std::move(boundCard), loaded);
  co_await load;
  // The template has to be there before a face can be picked, so loading comes first here. With no
  // template or no proxy on it, the choice falls to the ordinary pawn face.
  engine::Ref<AgentProxy> proxy = loaded->Template ? loaded->Template->GetComponent<AgentProxy>() : nullptr;
  engine::Ref<CardDetail> face =
      proxy && proxy->Legendary ? LegendaryOverlayCardDetail : PawnOverlayCardDetail;
  if (!face) co_return;
  Place(*face, rot, position);
  engine::Routine fill = Fill(face, loaded, currentBB, true, isTargetHand);
  co_await fill;
}

engine::Routine CardOverlayForSelection::FillArtifact(std::string boundCard,
                                                      engine::Ref<platform::graph::Blackboard> currentBB,
                                                      engine::Quaternion rot, engine::Vector3 position,
                                                      bool isTargetHand) {
  // One face serves every artifact, so nothing needs to be read from the template before it is
  // placed.
  engine::Ref<CardDetail> face = ArtifactOverlayCardDetail;
  if (!face) co_return;
  // Glowing in place before its card has loaded.
  Place(*face, rot, position);
  auto loaded = std::make_shared<CardLoadResult>();
  engine::Routine load = Load(std::move(boundCard), loaded);
  co_await load;
  // Passing false for the variables means an artifact's card takes the stats only, even when the
  // blackboard names an ID and a type.
  engine::Routine fill = Fill(face, loaded, currentBB, false, isTargetHand);
  co_await fill;
}

engine::Routine CardOverlayForSelection::Fill(engine::Ref<CardDetail> face,
                                              std::shared_ptr<CardLoadResult> loaded,
                                              engine::Ref<platform::graph::Blackboard> currentBB,
                                              bool withVariables, bool isTargetHand) {
  // Loading took some frames, so the face is checked again before use.
  if (!face) co_return;
  // A fresh card, with no variable map: only the stats unless the source
  // says what it is.
  auto card = std::make_shared<ClientCard>();
  // Also tested after the load: without a blackboard the card keeps its fresh values and the
  // variant is empty.
  if (currentBB) {
    card->SetStatsFromBlackboard(*currentBB);
    const std::optional<SharedConstants::CardType> type = CardTypeOf(*currentBB);
    // All three conditions are needed. A pawn whose blackboard has an ID but no readable CardType,
    // for example, gets its stats and no map.
    if (withVariables && currentBB->FindVariable("ID") && type) {
      auto map = std::make_shared<BBVariables>();
      map->SetValue("ID", TextOf(currentBB.get(), "ID"));
      map->SetValue(SharedConstants::CardTypeString, *type);
      map->SetValue(SharedConstants::ManaBuffs, ManaBuffExtensions::GetManaBuffs(*currentBB));
      map->SetValue(SharedConstants::StatBuffs, StatBuffExtensions::GetStatBuffs(*currentBB));
      map->SetValue(SharedConstants::KeyWordsKey, KeywordExtensions::GetKeywords(*currentBB));
      using Texts = platform::graph::ListRef<std::string>;
      // Both the variable and the list it refers to must exist; otherwise the key is left out of
      // the map.
      if (const Texts* parameters = currentBB->GetValue<Texts>(SharedConstants::DynamicDescriptionParameters);
          parameters && *parameters)
        map->SetValue(SharedConstants::DynamicDescriptionParameters, *parameters);
      card->BBVariables = map;
    }
  }
  _card = card;
  face->BaseManaCost = card->BaseManaCost();
  const std::string variant = TextOf(currentBB.get(), SharedConstants::VariantId);
  // Only creature and artifact faces are initialised with the card; any other face still goes
  // through the colours, portrait and description below.
  if (dynamic_cast<CreatureCard*>(face.get()) || dynamic_cast<ArtifactCard*>(face.get())) {
    engine::Routine init = face->Initialize(card, loaded->Template, variant);
    co_await init;
    // The face may have been destroyed while its initialisation was awaited.
    if (!face) co_return;
    // The proxy is recorded so that HideAllOverlays can destroy it; without this each choice would
    // leave one behind.
    if (engine::Ref<AgentProxy> proxy = face->Proxy())
      _proxies.push_back(engine::Ref<engine::GameObject>(&proxy->gameObject()));
  }
  face->SetColorMaterials();
  if (loaded->Materials)
    face->ApplyPortraitMaterial(
        loaded->Materials->VariantOrDefault(variant, CardMaterialSets::CurrentQualityLevel()).get());
  face->RefreshDescription();
  // Activated last, after the stats, portrait and description are set, so a face that was inactive
  // does not appear half filled.
  face->gameObject().SetActive(true);
  // The switches are only ever turned off here. CreateFaces has already done so for the made
  // faces, so this keeps them off if something else enabled them.
  if (isTargetHand)
    if (CardInputBehaviour* roles = MutableRolesOf(*face)) {
      roles->EnableDrag(false);
      roles->EnableHover(false);
    }
}

// Works at once, without a coroutine or a load, since the borrowed face already draws its own
// card. A null face is ignored and leaves an earlier borrowed face in place. The roles come from
// the caller because _roles covers the made faces only.
void CardOverlayForSelection::ShowOverlayForCard(const engine::Ref<CardDetail>& face, engine::Quaternion rot,
                                                 engine::Vector3 position, bool isTargetHand,
                                                 CardInputBehaviour* roles) {
  if (!face) return;
  SorceryOverlayCardDetail = face;
  face->IsAnOverlayCard = true;
  face->SwitchCardFrame(false, false, true, true);
  MoveCard(face->transform(), rot, position);
  if (isTargetHand && roles) {
    roles->EnableDrag(false);
    roles->EnableHover(false);
  }
  face->OnBeginOverlayGlow();
}

engine::Routine CardOverlayForSelection::HideAllOverlays() {
  // An overlay still filling is never left half shown. The hiding runs on
  // its caller's host: this component may go meanwhile.
  engine::Ref<CardOverlayForSelection> self(this);
  while (self && self->_currentRoutine.running()) co_await engine::NextFrame();
  // When the component is gone there is nothing left to reach, so the routine ends without hiding.
  if (!self) co_return;
  _currentRoutine = {};
  // Destroyed from the newest to the oldest; proxies that have already gone are skipped.
  for (auto it = _proxies.rbegin(); it != _proxies.rend(); ++it)
    if (*it) engine::Object::Destroy(*it);
  _proxies.clear();
  for (const engine::Ref<CardDetail>& face :
       {PawnOverlayCardDetail, LegendaryOverlayCardDetail, ArtifactOverlayCardDetail})
    if (face) face->gameObject().SetActive(false);
  // The borrowed face is only made invisible and let go, as it belongs to its card, while the made
  // faces above stay in their slots for the next choice.
  if (SorceryOverlayCardDetail) {
    SorceryOverlayCardDetail->SetVisible(false);
    SorceryOverlayCardDetail = {};
  }
  // Drops this component's share of the card, so FilledCard is empty until the next filling.
  _card.reset();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardOverlayForSelection, engine::Behaviour);
