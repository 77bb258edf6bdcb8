#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardDetail.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class CardContainer;
class ResolutionMonitor;
class CardOverlayPreferences;

// The card faces a server choice shows its source on: three made once from
// the card container's blank faces (a pawn's, a legendary pawn's and an
// artifact's) and reused for every choice, or a card's own face borrowed
// while its choice runs. A face is shown glowing at a spawn point, at the
// overlay scale of the screen's orientation; hiding puts the made faces away
// and gives the borrowed one back hidden. Main thread only.
class CardOverlayForSelection : public engine::Behaviour {
 public:
  engine::Ref<CardDetail> PawnOverlayCardDetail, ArtifactOverlayCardDetail, SorceryOverlayCardDetail,
      LegendaryOverlayCardDetail;
  // The overlay scales; none: the application's preference, and without
  // one the faces keep a scale of one.
  engine::Ref<CardOverlayPreferences> _cardOverlayPreferences;
  // The screen whose orientation picks the scale; none: landscape.
  engine::Ref<ResolutionMonitor> Screen;

  // Makes the three faces from the container (with an assertion per blank
  // face the container lacks); a second call makes none.
  void CreateFaces(CardContainer& container);
  // The pawn's (legendary or not) or the artifact's face at the spawn point.
  engine::Ref<CardDetail> ShowOverlayForPawn(bool legendary, engine::Quaternion rot,
                                             engine::Vector3 position);
  engine::Ref<CardDetail> ShowOverlayForArtifact(engine::Quaternion rot, engine::Vector3 position);
  // Borrows the card's own face for the choice.
  void ShowOverlayForCard(const engine::Ref<CardDetail>& face, engine::Quaternion rot,
                          engine::Vector3 position);
  void HideAllOverlays();
  // Places the face at the spawn point at the orientation's overlay scale.
  void MoveCard(engine::Transform& card, engine::Quaternion rot, engine::Vector3 position) const;

 private:
  engine::Ref<CardDetail> Show(const engine::Ref<CardDetail>& face, engine::Quaternion rot,
                               engine::Vector3 position);
  void SetUpCardDetail(CardDetail& face);

 public:
  BOOST_DESCRIBE_CLASS(CardOverlayForSelection, (engine::Behaviour),
                       (PawnOverlayCardDetail, ArtifactOverlayCardDetail, LegendaryOverlayCardDetail), (), ())
};

}  // namespace Corvane
