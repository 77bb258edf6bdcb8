#include "battle/input/CardOverlayForSelection.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "app/SharedConstants.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/CardContainer.h"
#include "battle/scene/ResolutionMonitor.h"
#include "cards/view/CardDetail.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/physics/Collider.h"

namespace Corvane {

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

void CardOverlayForSelection::CreateFaces(CardContainer& container) {
  using CT = SharedConstants::CardType;
  const auto make = [&](engine::Ref<CardDetail>& slot, CT type, bool legendary) {
    if (slot) return;
    slot = container.CreateVanillaCard(type, legendary, &transform());
    if (!slot) return;
    SetUpCardDetail(*slot);
    slot->gameObject().SetActive(false);
  };
  make(PawnOverlayCardDetail, CT::Creature, false);
  make(LegendaryOverlayCardDetail, CT::Creature, true);
  make(ArtifactOverlayCardDetail, CT::Artifact, false);
  if (!_cardOverlayPreferences)
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
      _cardOverlayPreferences = app->Preferences->GetPreference<CardOverlayPreferences>();
}

void CardOverlayForSelection::MoveCard(engine::Transform& card, engine::Quaternion rot,
                                       engine::Vector3 position) const {
  card.SetPositionAndRotation(position, rot);
  const bool landscape = !Screen || Screen->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  if (!_cardOverlayPreferences) {
    card.SetLocalScale(engine::Vector3::one());
    return;
  }
  card.SetLocalScale(landscape ? _cardOverlayPreferences->OverlayLandscapeScale
                               : _cardOverlayPreferences->OverlayPortraitScale);
}

engine::Ref<CardDetail> CardOverlayForSelection::Show(const engine::Ref<CardDetail>& face,
                                                      engine::Quaternion rot, engine::Vector3 position) {
  if (!face) return {};
  face->OnBeginOverlayGlow();
  face->SwitchCardFrame(false, false, true, true);
  MoveCard(face->transform(), rot, position);
  face->gameObject().SetActive(true);
  return face;
}

engine::Ref<CardDetail> CardOverlayForSelection::ShowOverlayForPawn(bool legendary, engine::Quaternion rot,
                                                                    engine::Vector3 position) {
  return Show(legendary ? LegendaryOverlayCardDetail : PawnOverlayCardDetail, rot, position);
}

engine::Ref<CardDetail> CardOverlayForSelection::ShowOverlayForArtifact(engine::Quaternion rot,
                                                                        engine::Vector3 position) {
  return Show(ArtifactOverlayCardDetail, rot, position);
}

void CardOverlayForSelection::ShowOverlayForCard(const engine::Ref<CardDetail>& face, engine::Quaternion rot,
                                                 engine::Vector3 position) {
  if (!face) return;
  SorceryOverlayCardDetail = face;
  face->IsAnOverlayCard = true;
  face->SwitchCardFrame(false, false, true, true);
  MoveCard(face->transform(), rot, position);
  face->OnBeginOverlayGlow();
}

void CardOverlayForSelection::HideAllOverlays() {
  for (const engine::Ref<CardDetail>& face :
       {PawnOverlayCardDetail, LegendaryOverlayCardDetail, ArtifactOverlayCardDetail})
    if (face) face->gameObject().SetActive(false);
  if (SorceryOverlayCardDetail) {
    SorceryOverlayCardDetail->SetVisible(false);
    SorceryOverlayCardDetail = {};
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardOverlayForSelection, engine::Behaviour);
