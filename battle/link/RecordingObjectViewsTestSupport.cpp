// The recording stand-in's card views, hands, rows, pawn stances and hero
// power widgets.
#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "battle/link/RecordingBattlePresentation.h"
#include "battle/link/RecordingText.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace {

using RecordingText::Id;
using RecordingText::Name;
using RecordingText::OnOff;

// CountCalls compares whole call lines, so a change of wording or spacing here changes every line
// that names a place.
std::string Place(CardPlace place) { return Id(place.PlayerId) + " " + Name(place.Anchor); }
// Writes {4, 9} as "[4,9]" and an empty list as "[]".
std::string Ids(const std::vector<int32_t>& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + Id(ids[i]);
  return out + "]";
}

using Handlers::WaitSeconds;

}  // namespace

// Returns a copy, so later changes to the card's views don't show in it. A recycled card keeps its
// entry, with that view's flag cleared, and so still yields a face instead of nullopt.
std::optional<RecordingBattlePresentation::CardFace> RecordingBattlePresentation::CardFaceOf(
    int32_t cardId) const {
  auto it = _cardFaces.find(cardId);
  if (it == _cardFaces.end()) return std::nullopt;
  return it->second;
}

// ---- hands, rows and sounds ----

void RecordingBattlePresentation::RemoveCardFromHand(int32_t playerId, int32_t cardId) {
  Record("HandRemove " + Id(playerId) + " " + Id(cardId));
}
void RecordingBattlePresentation::AddCardToHand(int32_t playerId, int32_t cardId) {
  Record("HandAdd " + Id(playerId) + " " + Id(cardId));
}
void RecordingBattlePresentation::EnableCardGlow(int32_t playerId) { Record("CardGlow " + Id(playerId)); }
void RecordingBattlePresentation::EnableArtifactGlow(int32_t playerId) {
  Record("ArtifactGlow " + Id(playerId));
}
void RecordingBattlePresentation::UpdateHandGlow(int32_t playerId) { Record("HandGlow " + Id(playerId)); }
// A hand count marks the move as part of a group, its absence as a click: card 7 of player 1 at
// index 0 of 3 gives "Mulligan 1 7 0/3 group 4" with a count of 4, else "Mulligan 1 7 0/3 click".
void RecordingBattlePresentation::AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index,
                                                    int32_t total, std::optional<int32_t> handCount) {
  Record("Mulligan " + Id(playerId) + " " + Id(cardId) + " " + Id(index) + "/" + Id(total) +
         (handCount ? " group " + Id(*handCount) : std::string(" click")));
}
void RecordingBattlePresentation::RemoveCardFromDisplay(int32_t playerId, int32_t cardId) {
  Record("DisplayRemove " + Id(playerId) + " " + Id(cardId));
}
void RecordingBattlePresentation::ClearDisplayLayout(int32_t playerId) {
  Record("DisplayClear " + Id(playerId));
}
void RecordingBattlePresentation::AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index,
                                                   int32_t total, bool ownerLocal) {
  Record("Display " + Id(playerId) + " " + Id(cardId) + " " + Id(index) + "/" + Id(total) +
         (ownerLocal ? " Local" : " Remote"));
}
// The row brings its own leading space, so a sound without a row leaves no trailing space in the
// line.
void RecordingBattlePresentation::PlaySideSound(int32_t playerId, std::string_view sound,
                                                std::string_view row) {
  Record("Sound " + Id(playerId) + " " + std::string(sound) + (row.empty() ? "" : " " + std::string(row)));
}
void RecordingBattlePresentation::RemovePawnSlot(int32_t playerId) {
  Record("RemovePawnSlot " + Id(playerId));
}

void RecordingBattlePresentation::OpenPawnSlot(int32_t playerId) { Record("OpenPawnSlot " + Id(playerId)); }

void RecordingBattlePresentation::AddPawnSlotEffect(int32_t playerId, int32_t index,
                                                    engine::Ref<engine::ParticleSystem>) {
  Record("PawnSlotEffect " + Id(playerId) + " " + std::to_string(index));
}

// Slots lie along x, two units apart in world space and one otherwise, the same for both players.
// Index 3 gives x = 6 in world space, else x = 3; a performing undead moves z to -1.
engine::Vector3 RecordingBattlePresentation::PawnSlotPosition(int32_t, int32_t index, bool world,
                                                              bool isPerformingUndead) const {
  const float x = static_cast<float>(index) * (world ? 2.0f : 1.0f);
  return {x, 0.0f, isPerformingUndead ? -1.0f : 0.0f};
}

// ---- hero power widgets ----

void RecordingBattlePresentation::ShowAuraValue(int32_t playerId, int32_t value) {
  Record("AuraValue " + Id(playerId) + " " + Id(value));
}
void RecordingBattlePresentation::UpdateAuraDisplay(int32_t playerId, bool shouldDisplay) {
  Record("AuraDisplay " + Id(playerId) + " " + OnOff(shouldDisplay));
}
void RecordingBattlePresentation::SetAuraUsable(int32_t playerId, bool usable) {
  Record("AuraUsable " + Id(playerId) + " " + OnOff(usable));
}

// ---- pawn stances ----

void RecordingBattlePresentation::VisuallyPreparePawnAttack(int32_t pawnId) {
  Record("VisuallyPrepareAttack " + Id(pawnId));
}
void RecordingBattlePresentation::CalmPawn(int32_t pawnId) { Record("CalmDown " + Id(pawnId)); }
void RecordingBattlePresentation::DisableAttackingEffects(int32_t pawnId) {
  Record("AttackEffectsOff " + Id(pawnId));
}
void RecordingBattlePresentation::SetPawnToAttack(int32_t pawnId) {
  _selectedToAttack.insert(pawnId);
  Record("SetToAttack " + Id(pawnId));
}
void RecordingBattlePresentation::DisableAttackSlide(int32_t pawnId) {
  Record("AttackSlideOff " + Id(pawnId));
}
void RecordingBattlePresentation::PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                                                std::vector<int32_t> attackers) {
  // The line must be written before the lists are stored, because the next statement moves both
  // vectors away.
  Record("PrepareDefend " + Id(pawnId) + " " + Ids(undefendable) + " " + Ids(attackers));
  // A later call for the same pawn replaces both lists. UndefendablePawnIDs reads the first of the
  // pair and DefenceAttackers the second, so this order must match theirs.
  _defenceLists[pawnId] = {std::move(undefendable), std::move(attackers)};
}
void RecordingBattlePresentation::UpdateDefenseGlow(int32_t pawnId, bool hardDisable) {
  Record("DefenseGlow " + Id(pawnId) + (hardDisable ? " Hard" : " Soft"));
}
// A pawn that was never prepared gives the same empty list as one prepared with no undefendable
// pawns; only the PrepareDefend line tells them apart.
std::vector<int32_t> RecordingBattlePresentation::UndefendablePawnIDs(int32_t pawnId) const {
  auto it = _defenceLists.find(pawnId);
  return it == _defenceLists.end() ? std::vector<int32_t>{} : it->second.first;
}
std::vector<int32_t> RecordingBattlePresentation::DefenceAttackers(int32_t pawnId) const {
  auto it = _defenceLists.find(pawnId);
  return it == _defenceLists.end() ? std::vector<int32_t>{} : it->second.second;
}

// ---- a card's views ----

void RecordingBattlePresentation::CreateEmptyCardView(int32_t cardId, CardPlace place, bool scaleToDeck) {
  // Adds an entry for a card seen for the first time. An existing entry keeps its Detail flag, so
  // a card with a detail view goes on using that one as its current view.
  CardFace& face = _cardFaces[cardId];
  face.Empty = true;
  face.EmptyFlipped = true;
  Record("EmptyView " + Id(cardId) + " " + Place(place) + (scaleToDeck ? " deckScale" : ""));
}

// An ordinary function, not a coroutine: the state changes and the line is recorded at the call
// itself, before the caller does anything with the returned routine.
engine::Routine RecordingBattlePresentation::BuildCardDetail(int32_t cardId, int32_t playerId,
                                                             std::string definition, std::string variantId) {
  CardFace& face = _cardFaces[cardId];
  face.Detail = true;
  // The detail view takes over the empty view's state.
  face.DetailFlipped = face.Empty && face.EmptyFlipped;
  // Empty stays set, so both views can exist until RecycleCardView drops one. While Detail is set,
  // flips go to the detail view.
  face.DetailVisible = true;
  face.Definition = definition;
  Record("DetailView " + Id(cardId) + " " + Id(playerId) + " " + definition +
         (variantId.empty() ? "" : " variant " + variantId));
  return {};
}

void RecordingBattlePresentation::RefreshCardDetail(int32_t cardId) { Record("DetailRefresh " + Id(cardId)); }

void RecordingBattlePresentation::RecycleCardView(int32_t cardId, CardViewKind kind) {
  auto it = _cardFaces.find(cardId);
  // The conditional picks the flag itself, not a copy, so the assignment changes the entry. The
  // flipped flags stay as they were; IsCardViewFlipped ignores them once the view is gone.
  if (it != _cardFaces.end()) (kind == CardViewKind::Detail ? it->second.Detail : it->second.Empty) = false;
  Record("Recycle " + Id(cardId) + " " + Name(kind));
}

// A view counts as flipped only while it exists: Detail false with DetailFlipped still true
// answers false, as does an unknown card.
bool RecordingBattlePresentation::IsCardViewFlipped(int32_t cardId, CardViewKind kind) const {
  auto it = _cardFaces.find(cardId);
  if (it == _cardFaces.end()) return false;
  return kind == CardViewKind::Detail ? it->second.Detail && it->second.DetailFlipped
                                      : it->second.Empty && it->second.EmptyFlipped;
}

// Turns the detail view if there is one, else the empty view. An unknown card returns before
// Record and leaves no line, while a known card whose views are both gone still records one.
void RecordingBattlePresentation::FlipCardView(int32_t cardId) {
  auto it = _cardFaces.find(cardId);
  if (it == _cardFaces.end()) return;
  if (it->second.Detail)
    it->second.DetailFlipped = !it->second.DetailFlipped;
  else if (it->second.Empty)
    it->second.EmptyFlipped = !it->second.EmptyFlipped;
  Record("Flip " + Id(cardId));
}

void RecordingBattlePresentation::ShowCardBackObject(int32_t cardId) { Record("CardBack " + Id(cardId)); }
// Records nothing itself, so that TurnCardFrameToBack and TurnCardFaceUp can add their own lines,
// which they do even for an unknown card.
void RecordingBattlePresentation::SetCurrentViewFlipped(int32_t cardId, bool flipped) {
  auto it = _cardFaces.find(cardId);
  if (it == _cardFaces.end()) return;
  if (it->second.Detail)
    it->second.DetailFlipped = flipped;
  else
    it->second.EmptyFlipped = flipped;
}
void RecordingBattlePresentation::TurnCardFrameToBack(int32_t cardId) {
  SetCurrentViewFlipped(cardId, true);
  Record("FrameToBack " + Id(cardId));
}
void RecordingBattlePresentation::TurnCardFaceUp(int32_t cardId) {
  SetCurrentViewFlipped(cardId, false);
  Record("FaceUp " + Id(cardId));
}
// Visibility is kept for the detail view alone; for the empty view the call leaves just its line.
void RecordingBattlePresentation::SetCardViewVisible(int32_t cardId, CardViewKind kind, bool visible) {
  if (kind == CardViewKind::Detail) {
    auto it = _cardFaces.find(cardId);
    if (it != _cardFaces.end()) it->second.DetailVisible = visible;
  }
  Record("Visible " + Id(cardId) + " " + Name(kind) + " " + OnOff(visible));
}
// Only flags that are true are written, in this fixed order: fullArt and overlay for card 7 give
// "Frame 7 fullArt overlay".
void RecordingBattlePresentation::SwitchCardFrame(int32_t cardId, bool fullArt, bool inHand, bool overlay,
                                                  bool showIfBlank) {
  Record("Frame " + Id(cardId) + (fullArt ? " fullArt" : "") + (inHand ? " inHand" : "") +
         (overlay ? " overlay" : "") + (showIfBlank ? " showIfBlank" : ""));
}
void RecordingBattlePresentation::SetCardInput(int32_t cardId, bool enabled) {
  Record("CardInput " + Id(cardId) + " " + OnOff(enabled));
}
void RecordingBattlePresentation::DisableCardColliderAndGlow(int32_t cardId) {
  Record("ColliderGlowOff " + Id(cardId));
}
void RecordingBattlePresentation::RefreshCardDescription(int32_t cardId) {
  Record("Description " + Id(cardId));
}
// Values 2 and 5 for card 7 give "Description 7 with 2 5". An empty list still ends in "with",
// which keeps the line apart from that of RefreshCardDescription.
void RecordingBattlePresentation::ChangeCardDescription(int32_t cardId, std::vector<int32_t> values) {
  std::string text = "Description " + Id(cardId) + " with";
  for (int32_t v : values) text += " " + std::to_string(v);
  Record(text);
}
// The g format drops trailing zeros, so 1.50 is written as 1.5. The rotation is not recorded.
engine::Routine RecordingBattlePresentation::MoveCardViewToPoint(int32_t cardId, engine::Vector3 position,
                                                                 engine::Quaternion) {
  return RecordAndWait(
      fmt::format("CardToPoint {} ({:g}, {:g}, {:g})", Id(cardId), position.x, position.y, position.z),
      LoadFrames);
}
void RecordingBattlePresentation::SetMulliganGlow(int32_t cardId, bool on) {
  Record("MulliganGlow " + Id(cardId) + " " + OnOff(on));
}
// A card without an entry gets a default CardTuning, and the lookup adds nothing to CardTunings.
CardTuning RecordingBattlePresentation::Tuning(int32_t cardId) const {
  auto it = CardTunings.find(cardId);
  return it == CardTunings.end() ? CardTuning{} : it->second;
}

// ---- motion and effects ----

engine::Routine RecordingBattlePresentation::MoveCardView(int32_t cardId, CardPlace target, bool hasFactor) {
  Record("Spring " + Id(cardId) + " " + Place(target) + (hasFactor ? " factor" : ""));
  return {};
}
void RecordingBattlePresentation::ScaleCardView(int32_t cardId) { Record("Scale " + Id(cardId)); }
engine::Routine RecordingBattlePresentation::PresentCardView(int32_t cardId, CardPlace target,
                                                             bool hasFactor) {
  // Looking up with find keeps an unknown card from gaining an entry. A known card's detail view
  // ends face up, so IsCardViewFlipped answers false for it afterwards.
  auto it = _cardFaces.find(cardId);
  if (it != _cardFaces.end()) it->second.DetailFlipped = false;
  Record("Present " + Id(cardId) + " " + Place(target) + (hasFactor ? " factor" : ""));
  return {};
}
void RecordingBattlePresentation::EndCardPresentation(int32_t cardId) { Record("PresentEnd " + Id(cardId)); }
engine::Routine RecordingBattlePresentation::PresentOpponentCardView(int32_t cardId, CardPlace target) {
  auto it = _cardFaces.find(cardId);
  if (it != _cardFaces.end()) it->second.DetailFlipped = false;
  Record("PresentOpponent " + Id(cardId) + " " + Place(target));
  return {};
}
void RecordingBattlePresentation::PlayCardEffect(int32_t cardId, std::string effect) {
  Record("Effect " + Id(cardId) + " " + effect);
}
engine::Routine RecordingBattlePresentation::DrawCardView(int32_t cardId, int32_t playerId, bool local,
                                                          bool goingToHand, float speed,
                                                          float revealSeconds) {
  Record("Draw " + Id(cardId) + " " + Id(playerId) + (local ? " Local" : " Remote") +
         (goingToHand ? " Hand" : " Hold"));
  // Only a local card on its way to the hand makes the caller wait for the reveal.
  if (!local || !goingToHand) return {};
  // Speed divides the reveal time: 1.5 seconds at speed 3 become 0.5. The test for a positive
  // speed avoids a division by zero and a negative wait; the undivided time is used instead.
  return WaitSeconds(speed > 0.0f ? revealSeconds / speed : revealSeconds);
}
void RecordingBattlePresentation::ResetCardTransform(int32_t cardId) {
  Record("ResetTransform " + Id(cardId));
}
void RecordingBattlePresentation::PlayCardRejectedAction(int32_t cardId) {
  Record("PlayRejected " + Id(cardId));
}
void RecordingBattlePresentation::ShowManaCost(int32_t cardId, int32_t manaCost) {
  Record("ManaCost " + Id(cardId) + " " + std::to_string(manaCost));
}
void RecordingBattlePresentation::SetTrickArmed(int32_t cardId, bool armed) {
  Record("TrickArmed " + Id(cardId) + " " + OnOff(armed));
}

}  // namespace Corvane
