#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/input/CardInputBehaviour.h"
#include "cards/view/CardDetail.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class ClientCard;
class ICardPools;
class ResolutionMonitor;
class CardOverlayPreferences;
struct CardLoadResult;

// The card faces a server choice shows its source on: three made once from
// the card pools' blank faces (a pawn's, a legendary pawn's and an
// artifact's) and reused for every choice, or a card's own face borrowed
// while its choice runs. A face is shown glowing at a spawn point, at the
// overlay scale of the screen's orientation.
//
// A pawn's or artifact's face is filled over some frames: the source's card
// template is loaded from the pools in force, then a stand-in card bound to
// the face takes the source's current stats from its live blackboard (a
// pawn's also its identity, buffs, keywords and description parameters when
// the blackboard names its "ID" and "CardType"), and the face draws it with
// the template's portrait of the source's variant. The pawn's face is
// chosen by the template's legendary flag and appears once filled; the
// artifact's stands glowing in place while its card loads. Hiding waits for
// a filling under way, destroys the proxies the fillings made, puts the made
// faces away and gives the borrowed one back hidden. A second showing before
// the first was filled stops the first, so no face appears after the
// hiding; a source gone while its card loads shows no stats. Main thread only; the
// fillings run on this component.
class CardOverlayForSelection : public engine::Behaviour {
 public:
  engine::Ref<CardDetail> PawnOverlayCardDetail, ArtifactOverlayCardDetail, SorceryOverlayCardDetail,
      LegendaryOverlayCardDetail;
  // The overlay scales; none: the application's preference, and without
  // one the faces keep a scale of one.
  engine::Ref<CardOverlayPreferences> _cardOverlayPreferences;
  // The screen whose orientation picks the scale: landscape takes the
  // landscape scale, portrait and an undetermined screen the portrait one;
  // none: the first monitor of the scene, and without one landscape.
  engine::Ref<ResolutionMonitor> Screen;

  // Makes the three faces from the pools (with an assertion per blank face
  // the pools lack); a second call makes none.
  void CreateFaces(ICardPools& pools);
  // boundCard: the card id whose template the source shows; currentBB: the
  // source's live blackboard (none: the face shows the template's stats).
  // isTargetHand: the choice's targets are hand cards; the face then takes
  // no drag and no hover.
  void ShowOverlayForPawn(std::string boundCard, engine::Ref<platform::graph::Blackboard> currentBB,
                          engine::Quaternion rot, engine::Vector3 position, bool isTargetHand);
  void ShowOverlayForArtifact(std::string boundCard, engine::Ref<platform::graph::Blackboard> currentBB,
                              engine::Quaternion rot, engine::Vector3 position, bool isTargetHand);
  // Borrows the card's own face for the choice; roles: the face's input
  // roles (none: the face has none), whose drag and hover go off for a
  // choice of hand cards.
  void ShowOverlayForCard(const engine::Ref<CardDetail>& face, engine::Quaternion rot,
                          engine::Vector3 position, bool isTargetHand, CardInputBehaviour* roles = nullptr);
  engine::Routine HideAllOverlays();
  // Places the face at the spawn point at the orientation's overlay scale.
  void MoveCard(engine::Transform& card, engine::Quaternion rot, engine::Vector3 position);

  bool Filling() const { return _currentRoutine.running(); }
  // The stand-in card the last filled face draws; none before a filling
  // and once hidden.
  const std::shared_ptr<ClientCard>& FilledCard() const { return _card; }
  const std::vector<engine::Ref<engine::GameObject>>& Proxies() const { return _proxies; }
  // A made face's input roles: hover and drag off from the start.
  const CardInputBehaviour* RolesOf(const CardDetail& face) const;

 private:
  engine::Routine FillPawn(std::string boundCard, engine::Ref<platform::graph::Blackboard> currentBB,
                           engine::Quaternion rot, engine::Vector3 position, bool isTargetHand);
  engine::Routine FillArtifact(std::string boundCard, engine::Ref<platform::graph::Blackboard> currentBB,
                               engine::Quaternion rot, engine::Vector3 position, bool isTargetHand);
  // The source's card template from the pools in force.
  engine::Routine Load(std::string boundCard, std::shared_ptr<CardLoadResult> loaded);
  // Steps 3 to 6 of a filling: the stand-in card, the face bound to it,
  // its proxy kept, colours, portrait and description, then the face shown.
  engine::Routine Fill(engine::Ref<CardDetail> face, std::shared_ptr<CardLoadResult> loaded,
                       engine::Ref<platform::graph::Blackboard> currentBB, bool withVariables,
                       bool isTargetHand);
  void StopFilling();
  void Place(CardDetail& face, engine::Quaternion rot, engine::Vector3 position);
  void SetUpCardDetail(CardDetail& face);
  CardInputBehaviour* MutableRolesOf(const CardDetail& face);

  std::vector<engine::Ref<engine::GameObject>> _proxies;
  engine::RoutineHandle _currentRoutine;
  std::shared_ptr<ClientCard> _card;
  // The made faces' roles, in the order pawn, legendary pawn, artifact.
  std::array<CardInputBehaviour, 3> _roles;

 public:
  BOOST_DESCRIBE_CLASS(CardOverlayForSelection, (engine::Behaviour),
                       (PawnOverlayCardDetail, ArtifactOverlayCardDetail, LegendaryOverlayCardDetail), (), ())
};

}  // namespace Corvane
