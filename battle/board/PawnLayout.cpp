/*
 * Keeps one side's row of pawns: the ordered pawns, the slot positions and the home each pawn is
 * sent to. The player's OnAddPawn event inserts a pawn and the pawn's own OnDestroyPawn takes it
 * out; both paths recompute the slots and renumber the pawns. A spare slot can stand open beside
 * the pawns, with _emptySlotIndex marking the gap, which the local row uses for a dragged card.
 * Slot positions are in the row's own space and are turned into world points for the views.
 */
#include "battle/board/PawnLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/ResolutionMonitor.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/PawnLayoutInstance.h"
#include "battle/board/SpringFollow.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {

namespace {
constexpr const char* kPawnLayoutTag = "PawnLayout";

engine::Vector3 At(engine::Vector2 slot) { return {slot.x, slot.y, 0.0f}; }

// Slots for a row past the six the geometry knows: each row of the six-slot
// layout (one in landscape, two in portrait) keeps its depth and its width,
// and the pawns spread evenly across it, the first rows taking one more when
// they do not share evenly.
RowSize::Slots SpreadPastTheSixSlots(const RowSize::Slots& six, int count) {
  std::vector<std::pair<float, std::pair<float, float>>> rows;  // depth, (left, right)
  for (const engine::Vector2& slot : six) {
    // Slots are grouped by exact equality, so those of one row must carry the very same y.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == slot.y; });
    if (row == rows.end()) {
      rows.push_back({slot.y, {slot.x, slot.x}});
    } else {
      row->second.first = std::min(row->second.first, slot.x);
      row->second.second = std::max(row->second.second, slot.x);
    }
  }
  RowSize::Slots slots;
  if (rows.empty()) return slots;
  const int rowCount = static_cast<int>(rows.size());
  for (int r = 0; r < rowCount; ++r) {
    // Seven pawns over two rows give 4 and 3: 7 / 2 is 3, and the remainder of 1 goes to the first
    // row.
    const int n = count / rowCount + (r < count % rowCount ? 1 : 0);
    const auto [left, right] = rows[static_cast<size_t>(r)].second;
    for (int i = 0; i < n; ++i) {
      // A lone pawn sits in the middle, which also avoids dividing by zero. Four pawns between -3
      // and 3 get the shares 0, 1/3, 2/3 and 1, so they stand at -3, -1, 1 and 3.
      const float share = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
      slots.push_back({left + (right - left) * share, rows[static_cast<size_t>(r)].first});
    }
  }
  return slots;
}
}  // namespace

void PawnLayout::Start() { StartCoroutine(StartUp()); }

engine::Routine PawnLayout::StartUp() {
  // A board without the application object (a headless battle) has no start
  // routines to wait for.
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  if (!_rowSize) SetUp(DynamicRef<>::FindByType<ResolutionMonitor>());
}

void PawnLayout::SetUp(engine::Ref<ResolutionMonitor> monitor) {
  const PawnLayoutTweaker* tuning = PawnLayoutTweaker::Instance().get();
  // Lives on the stack as the fallback, so the tuning pointer must not be kept beyond this call.
  const PawnLayoutTweaker defaults;
  if (!tuning) tuning = &defaults;
  _rowSize.emplace(tuning->Spacing, tuning->FieldYOffset, _isOpponent());
  // The handler leaves the old monitor before the new one is stored, so SetUp can run again, even
  // with the same monitor, without being called twice for one change.
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &PawnLayout::OnDimensionsChanged);
  _resolutionMonitor = std::move(monitor);
  if (_resolutionMonitor) _resolutionMonitor->OnDimensionsChanged.Add(this, &PawnLayout::OnDimensionsChanged);
}

void PawnLayout::OnDestroy() {
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &PawnLayout::OnDimensionsChanged);
  if (_player) UnbindFromPlayer(_player);
}

void PawnLayout::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _player = player;
  if (_player) _player->OnAddPawn.Add(this, &PawnLayout::AddPawnToGround);
}

void PawnLayout::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  // OnDestroy passes _player itself by reference, so the handler has to come off before the reset
  // below empties that pointer.
  if (player) player->OnAddPawn.Remove(this, &PawnLayout::AddPawnToGround);
  _player.reset();
}

void PawnLayout::OnDimensionsChanged() { UpdatePawnPosition(); }

void PawnLayout::PrepareInsert(ClientPawn& clientPawn, int32_t slotIndex) {
  // Keeps the later insert within the list: with 3 pawns an index of 9 becomes 3 and appends, and
  // -1 becomes 0.
  _emptySlotIndex = std::clamp(slotIndex, 0, PawnCount());
  if (clientPawn.PawnBehavior)
    if (auto spring = clientPawn.PawnBehavior->gameObject().GetComponent<SpringFollow>())
      spring->Cam = _camera;
  clientPawn.OnDestroyPawn.Add(this, &PawnLayout::OnDestroyPawn);
}

bool PawnLayout::Holds(const ClientPawn& clientPawn) const {
  return std::find_if(PawnsOnTheBoard.begin(), PawnsOnTheBoard.end(),
                      [&](const auto& p) { return p.get() == &clientPawn; }) != PawnsOnTheBoard.end();
}

void PawnLayout::AddPawnToGround(ClientPawn& clientPawn, int32_t slotIndex) {
  // The board places a spawned pawn before its owner's ground reports it, so
  // the row is offered every new pawn twice: the second offer changes nothing.
  if (Holds(clientPawn)) return;
  if (engine::GameObject* root = clientPawn.RootObject.get()) {
    root->transform().SetParent(&transform());
    root->transform().SetLocalScale(engine::Vector3::one());
  }
  PrepareInsert(clientPawn, slotIndex);
  // Adds nothing when a dragged card has already opened a spare slot; the pawn then takes up that
  // one.
  AddPawnSlot();
  // The pawn must already be owned by a shared_ptr, or shared_from_this throws.
  PawnsOnTheBoard.insert(PawnsOnTheBoard.begin() + _emptySlotIndex,
                         std::static_pointer_cast<ClientPawn>(clientPawn.shared_from_this()));
  // Cleared before the positions are updated. With the mark still set, UpdatePawnPosition would
  // skip this slot and shift the pawns from here on by one.
  _emptySlotIndex = kNoSlot;
  UpdatePawnPosition();
  UpdatePawnFieldIndexes();
}

void PawnLayout::CardOverGround(engine::Vector3 /*cardPosition*/) {
  throw std::logic_error("CardOverGround is taken only by the local row");
}
void PawnLayout::CardNoLongerOverGround() {
  throw std::logic_error("CardNoLongerOverGround is taken only by the local row");
}

void PawnLayout::AddPawnSlot() {
  // Adds a slot only when slots and pawns are equal in number, so repeated calls during a drag
  // open a single gap.
  if (SlotCount() != PawnCount()) return;
  // Where the new element goes doesn't matter, because the positions are all recomputed for the
  // new count.
  _pawnSlots.emplace_back();
  UpdatePawnSlotPositions();
}

void PawnLayout::RemovePawnSlot() {
  if (_emptySlotIndex >= SlotCount() || SlotCount() <= PawnCount()) return;
  _pawnSlots.erase(_pawnSlots.begin() + _emptySlotIndex);
  UpdatePawnSlotPositions();
  _emptySlotIndex = kNoSlot;
}

void PawnLayout::UpdatePawnSlotPositions() {
  if (!_rowSize) SetUp(_resolutionMonitor);
  const bool portrait = _resolutionMonitor &&
                        _resolutionMonitor->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  const int count = SlotCount();
  if (count > RowSize::kMaxSlots) {
    const RowSize::Slots& six = portrait ? _rowSize->Portrait.PawnPositions(RowSize::kMaxSlots)
                                         : _rowSize->Landscape.PawnPositions(RowSize::kMaxSlots);
    _pawnSlots = SpreadPastTheSixSlots(six, count);
    return;
  }
  _pawnSlots = portrait ? _rowSize->Portrait.PawnPositions(count) : _rowSize->Landscape.PawnPositions(count);
}

void PawnLayout::UpdatePawnPosition() {
  for (int32_t i = 0; i < SlotCount(); ++i) {
    if (i == _emptySlotIndex) continue;
    // Slots past the gap belong to the pawn one index lower. With 3 pawns, 4 slots and the gap at
    // 1, slots 0, 2 and 3 go to pawns 0, 1 and 2.
    const int32_t p = (_emptySlotIndex != kNoSlot && i > _emptySlotIndex) ? i - 1 : i;
    // A spare slot without a mark, such as GetBoardPosition can add, has no pawn to place.
    if (p >= PawnCount()) continue;
    ClientPawn& pawn = *PawnsOnTheBoard[static_cast<size_t>(p)];
    const engine::Vector3 home = At(_pawnSlots[static_cast<size_t>(i)]);
    // Homes are keyed by weak pointers, so a record doesn't keep its pawn alive. Expired ones are
    // dropped after the loop.
    auto known = std::find_if(_homes.begin(), _homes.end(),
                              [&](const auto& h) { return h.first.lock().get() == &pawn; });
    if (known == _homes.end()) {
      _homes.emplace_back(PawnsOnTheBoard[static_cast<size_t>(p)], home);
    } else {
      known->second = home;
    }
    // The home is recorded before this test, so HomePosition can also answer for a pawn that has
    // no view.
    if (!pawn.PawnBehavior) continue;
    engine::GameObject& view = pawn.PawnBehavior->gameObject();
    // The view keeps its new home: a later snap back (at a turn's start, a
    // mark taken back) returns it to this slot, not to the one it spawned in.
    if (auto creature = view.GetComponent<CreaturePawn>()) creature->SetHomePositon(home);
    // The spring takes a world point, whereas the home handed to the creature above stays in the
    // row's own space.
    if (auto spring = view.GetComponent<SpringFollow>())
      spring->MoveTo(transform().TransformPoint(home), nullptr);
    // Looked up by pawn index rather than slot index, so an open gap doesn't hand the effect to a
    // neighbour.
    if (auto vfx = GetVFXAtSlot(p)) vfx->transform().SetParent(&view.transform());
  }
  std::erase_if(_homes, [](const auto& h) { return h.first.expired(); });
}

void PawnLayout::UpdatePawnFieldIndexes() {
  for (int32_t i = 0; i < PawnCount(); ++i) PawnsOnTheBoard[static_cast<size_t>(i)]->FieldIndex = i;
}

// With updatePawnPos false the slots and field indexes are renewed, but the views and recorded
// homes stay as they are until the next position update.
void PawnLayout::UpdateAllPawnSlots(bool updatePawnPos) {
  UpdatePawnSlotPositions();
  if (updatePawnPos) UpdatePawnPosition();
  UpdatePawnFieldIndexes();
}

void PawnLayout::OnDestroyPawn(ClientPawn& clientPawn, bool updatePositions) {
  clientPawn.OnDestroyPawn.Remove(this, &PawnLayout::OnDestroyPawn);
  auto it = std::find_if(PawnsOnTheBoard.begin(), PawnsOnTheBoard.end(),
                         [&](const auto& p) { return p.get() == &clientPawn; });
  // The pawn's place becomes the gap mark, which tells RemovePawnSlot what to erase.
  _emptySlotIndex =
      it == PawnsOnTheBoard.end() ? kNoSlot : static_cast<int32_t>(it - PawnsOnTheBoard.begin());
  if (it != PawnsOnTheBoard.end()) {
    // The pawn has to go before its slot: RemovePawnSlot acts only while slots outnumber pawns, so
    // in the other order the slot would remain.
    PawnsOnTheBoard.erase(it);
    RemovePawnSlot();
  }
  UpdateAllPawnSlots(updatePositions);
}

// Not a plain read, as it can add a slot and so recompute the whole row. With 3 pawns in 3 slots,
// index 3 adds a fourth slot and returns it. If that spare slot already exists, index 4 adds
// nothing and falls back to slot 3, while index 6 fails the check.
engine::Vector3 PawnLayout::GetBoardPosition(int32_t fieldIndex, bool isPerformingUndead) {
  if (isPerformingUndead || fieldIndex >= SlotCount()) AddPawnSlot();
  if (fieldIndex > 0 && fieldIndex == SlotCount()) fieldIndex -= 1;
  const bool valid = fieldIndex >= 0 && fieldIndex < SlotCount();
  Tolvar::Log::Assert(valid, "Checking field index that doesn't exist. PawnSlot count: " +
                                 std::to_string(SlotCount()) + " Index check: " + std::to_string(fieldIndex));
  // Gives a defined result wherever execution goes on after a failed assert.
  if (!valid) return engine::Vector3::zero();
  return At(_pawnSlots[static_cast<size_t>(fieldIndex)]);
}

engine::Vector3 PawnLayout::GetBoardWorldPosition(int32_t fieldIndex, bool isPerformingUndead) {
  return transform().TransformPoint(GetBoardPosition(fieldIndex, isPerformingUndead));
}

int32_t PawnLayout::ClosestSlot(engine::Vector3 cardPosition) const {
  if (PawnLimitMet()) return kNoSlot;
  int32_t best = kNoSlot;
  float bestDistance = 0.0f;
  for (int32_t i = 0; i < SlotCount(); ++i) {
    // Compared in the row's numbers as they stand: callers pass the card's
    // world position.
    const float d = (At(_pawnSlots[static_cast<size_t>(i)]) - cardPosition).sqrMagnitude();
    // The first slot is taken whatever its distance, and the strict comparison keeps the lower
    // index on a tie. Squared distances order the same as plain ones.
    if (best == kNoSlot || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void PawnLayout::AddVFXAtSlot(int32_t slotIndex, engine::Ref<engine::ParticleSystem> ps) {
  _particlesPlayingAtSlot.push_back({std::move(ps), slotIndex});
}

engine::Ref<engine::ParticleSystem> PawnLayout::GetVFXAtSlot(int32_t slotIndex) const {
  // Several effects may share an index; the one added first is returned until RemoveVFX takes it
  // out.
  for (const auto& slot : _particlesPlayingAtSlot)
    if (slot.SlotIndex == slotIndex) return slot.ParticleSystem;
  return {};
}

void PawnLayout::RemoveVFX(const engine::Ref<engine::ParticleSystem>& ps) {
  auto it = std::find_if(_particlesPlayingAtSlot.begin(), _particlesPlayingAtSlot.end(),
                         [&](const auto& slot) { return slot.ParticleSystem == ps; });
  if (it != _particlesPlayingAtSlot.end()) _particlesPlayingAtSlot.erase(it);
}

void PawnLayout::RevertPawnPosition(const std::vector<engine::Vector3>& oldPositions) {
  // Positions are matched by index, so they must have been saved in the row's present order; extra
  // entries on either side are ignored. Just the views move, while slots and recorded homes stay
  // unchanged.
  const size_t n = std::min(oldPositions.size(), PawnsOnTheBoard.size());
  for (size_t i = 0; i < n; ++i)
    if (PawnsOnTheBoard[i]->PawnBehavior)
      PawnsOnTheBoard[i]->PawnBehavior->gameObject().transform().SetPosition(oldPositions[i]);
}

// The result is in the row's own space and exists once UpdatePawnPosition has given the pawn a
// slot.
std::optional<engine::Vector3> PawnLayout::HomePosition(const ClientPawn& pawn) const {
  for (const auto& h : _homes)
    if (h.first.lock().get() == &pawn) return h.second;
  return std::nullopt;
}

// ---- the two sides ----

void PlayerGround::OnDimensionsChanged() {
  // Slots come first: the base call only moves pawns to the slots as they stand, so without this
  // they would keep the old orientation's layout.
  UpdatePawnSlotPositions();
  PawnLayout::OnDimensionsChanged();
}

void PlayerGround::AddPawnToGround(ClientPawn& clientPawn, int32_t slotIndex) {
  // A pawn the server places is on the board, however full the row: the
  // battle state holds it, and a block against it must land.
  if (!Holds(clientPawn) && PawnCount() >= kExtendedPawnLimit)
    Tolvar::Log::Info(kPawnLayoutTag, "The local row holds " + std::to_string(PawnCount()) + " pawns; pawn " +
                                          std::to_string(clientPawn.LivingID()) + " joins it past its limit");
  PawnLayout::AddPawnToGround(clientPawn, slotIndex);
}

void PlayerGround::CardOverGround(engine::Vector3 cardPosition) {
  // No gap for a dragged card at the limits: the server would not place it.
  if (PawnLimitMet() || PawnCount() >= kExtendedPawnLimit) return;
  // Added before the search, so ClosestSlot measures against the widened row. On later calls for
  // the same drag just the mark moves.
  AddPawnSlot();
  SetEmptySlotIndex(ClosestSlot(cardPosition));
  UpdatePawnPosition();
}

void PlayerGround::CardNoLongerOverGround() {
  if (PawnLimitMet() || PawnCount() >= kExtendedPawnLimit) return;
  RemovePawnSlot();
  UpdatePawnPosition();
}

void OpponentGround::OnDimensionsChanged() {
  // As in the local row, the slots are renewed before the base call sends the pawns to them.
  UpdatePawnSlotPositions();
  PawnLayout::OnDimensionsChanged();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnLayout, Corvane::PlayerDataBinder);
ENGINE_TYPE(Corvane::PlayerGround, Corvane::PawnLayout);
ENGINE_TYPE(Corvane::OpponentGround, Corvane::PawnLayout);
