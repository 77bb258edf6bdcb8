/*
 * Keeps a side's artifacts in a short ordered list and places their views on fixed slots. Binding
 * to a player routes its added artifacts into AddArtifactToGround, which also subscribes to each
 * accepted artifact's destruction. Both adding and removing end in UpdateArtifactPosition, so list
 * order alone decides the slot. The glow methods walk the same list and skip artifacts that have
 * no view or no glow.
 */
#include "battle/board/ArtifactLayout.h"

#include <algorithm>
#include <string>

#include "battle/board/ArtifactView.h"
#include "battle/board/Glow.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void ArtifactLayout::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _player = player;
  if (_player) _player->OnAddArtifact.Add(this, &ArtifactLayout::AddArtifactToGround);
}

void ArtifactLayout::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->OnAddArtifact.Remove(this, &ArtifactLayout::AddArtifactToGround);
  // Comes last because OnDestroy passes _player itself by reference; resetting it earlier would
  // empty the argument before the handler is removed.
  _player.reset();
}

void ArtifactLayout::OnDestroy() {
  if (_player) UnbindFromPlayer(_player);
}

void ArtifactLayout::AddArtifactToGround(ClientArtifact& clientArtifact) {
  // One already in the row keeps its place, even in a full row.
  auto self = std::static_pointer_cast<ClientArtifact>(clientArtifact.shared_from_this());
  // Tested before the limit, so an artifact already in a full row is not reported as refused, and
  // none is subscribed to or listed twice.
  if (std::find(ArtifactsOnTheBoard.begin(), ArtifactsOnTheBoard.end(), self) != ArtifactsOnTheBoard.end())
    return;
  if (ArtifactLimitMet()) {
    // Passes once per living id, so an artifact offered repeatedly warns a single time.
    if (_refusals.First(clientArtifact.LivingID()))
      Tolvar::Log::Warn("ArtifactLayout", "The artifact row is full; artifact " +
                                              std::to_string(clientArtifact.LivingID()) + " gets no place");
    return;
  }
  // An artifact without a view is still listed and takes up one of the two places.
  if (clientArtifact.ArtifactBehavior) {
    engine::Transform& view = clientArtifact.ArtifactBehavior->transform();
    view.SetParent(&transform());
    view.SetLocalRotation(engine::Quaternion::identity());
  }
  clientArtifact.OnDestroyArtifact.Add(this, &ArtifactLayout::OnDestroyArtifact);
  ArtifactsOnTheBoard.push_back(std::move(self));
  UpdateArtifactPosition();
}

void ArtifactLayout::OnDestroyArtifact(ClientArtifact& clientArtifact) {
  // Done before the erase, since the list entry may hold the last shared ownership of the
  // artifact.
  clientArtifact.OnDestroyArtifact.Remove(this, &ArtifactLayout::OnDestroyArtifact);
  std::erase_if(ArtifactsOnTheBoard, [&](const auto& a) { return a.get() == &clientArtifact; });
  UpdateArtifactPosition();
}

namespace {
// Returns null when the artifact has no behaviour, no ArtifactView or no glow. A non-null glow
// therefore means that the view was found too, which EnableArtifactGlow relies on when it uses the
// view.
Glow* GlowOf(const ClientArtifact& artifact, ArtifactView** view = nullptr) {
  if (!artifact.ArtifactBehavior) return nullptr;
  ArtifactView* v = artifact.ArtifactBehavior->gameObject().GetComponent<ArtifactView>().get();
  if (view) *view = v;
  return v ? v->GlowDriver.get() : nullptr;
}
}  // namespace

void ArtifactLayout::EnableArtifactGlow() {
  for (const std::shared_ptr<ClientArtifact>& artifact : ArtifactsOnTheBoard) {
    ArtifactView* view = nullptr;
    Glow* glow = GlowOf(*artifact, &view);
    if (!glow) continue;
    if (artifact->CanBeCast() && view->ActivationOrTargeted()) {
      glow->GlowUsable();
    } else {
      glow->DisableGlow();
    }
  }
}

void ArtifactLayout::DisableArtifactGlow() {
  for (const std::shared_ptr<ClientArtifact>& artifact : ArtifactsOnTheBoard)
    if (Glow* glow = GlowOf(*artifact)) glow->DisableGlow();
}

void ArtifactLayout::UpdateArtifactPosition() {
  // Slots may be fewer than artifacts, or not set at all; those without a slot stay where they
  // are.
  const size_t n = std::min(ArtifactsOnTheBoard.size(), ArtifactTransforms.size());
  // Index i goes to slot i. When the first of two artifacts leaves, the second becomes index 0 and
  // is moved to slot 0 here.
  for (size_t i = 0; i < n; ++i) {
    ArtifactBoardView* view = ArtifactsOnTheBoard[i]->ArtifactBehavior.get();
    engine::Transform* slot = ArtifactTransforms[i].get();
    if (!view || !slot) continue;
    view->transform().SetParent(slot);
    // Zero is relative to the slot that has just become the parent, so the view lands exactly on
    // it.
    view->transform().SetLocalPosition(engine::Vector3::zero());
  }
}

engine::Vector3 ArtifactLayout::CenterOfArtifactBoard() const {
  std::vector<engine::Vector3> slots;
  for (const auto& t : ArtifactTransforms)
    if (t && slots.size() < 2) slots.push_back(t->position());
  if (slots.empty()) {
    Tolvar::Log::Assert(false, "InCorrect Artifact slots");
    return engine::Vector3::zero();
  }
  return slots.size() == 1 ? slots[0] : (slots[0] + slots[1]) * 0.5f;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ArtifactLayout, Corvane::PlayerDataBinder);
ENGINE_TYPE(Corvane::PlayerArtifacts, Corvane::ArtifactLayout);
ENGINE_TYPE(Corvane::OpponentArtifacts, Corvane::ArtifactLayout);
