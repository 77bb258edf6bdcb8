// Main-thread time of one frame's input work with a drag in progress over a
// full board: five pawns a side, a creature dragged over the full row with
// replacement on (marking and unmarking own pawns), a targeted spell's line
// moving across ten targets, and the attack slides of the five local pawns
// asked for their state. The baseline is the same frame with no drag
// running (every handler returns at its first check). The last case adds
// what the frame shows of it on the battle's objects: the spell line's tip,
// the vignette, the heroes' look at the tip, and target marks on the ten
// pawn views the line sweeps over.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include <map>
#include "battle/board/CreaturePawn.h"
#include "battle/input/BattleUIController.h"
#include "battle/input/CardDrag.h"
#include "battle/input/InputBoard.h"
#include "battle/input/InputEffects.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/protocol/NetMessage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using namespace Corvane;

class QuietHost final : public IBattleInputHost {
 public:
  MainStatePhase MainPhase() const override { return MainStatePhase::Main; }
  bool LocalPlayerIsCurrent() const override { return true; }
  int32_t LocalPlayerLivingID() const override { return 1; }
  void SendMessage(NetMessage&) override {}
  void RequestPlayCreature(int32_t, int32_t, int32_t) override {}
  void RequestPlayArtifact(int32_t, int32_t) override {}
  void RequestPlaySpell(int32_t, std::optional<int32_t>) override {}
  void EnableDisableTrick(int32_t) override {}
  void RequestPlayWayriderAuraPressAndHold() override {}
  void RequestPlayWayriderAuraTargeted(int32_t) override {}
  void RequestPlayWayriderAuraSpawn(int32_t, std::optional<int32_t>) override {}
  void PreventPassButton(PassBlock) override {}
  void AllowPassButton(PassBlock) override {}
  void UpdatePassButton(std::optional<MainStatePhase>) override {}
  void PhaseButtonPressed() override {}
};

struct FullRow final : IPlayRow {
  bool LimitMet() const override { return true; }
  int32_t EmptySlotIndex() const override { return NoOpenSlot; }
  void CardOverGround(BoardPoint) override {}
  void CardNoLongerOverGround() override {}
};

struct FullBoard {
  QuietHost host;
  Battle::BattleUIController controller{host};
  FullRow row;
  CardDragContext context;
  InputSide local{1, {}, {}, {}, -1, -1};
  std::vector<std::unique_ptr<PawnAttackSlide>> slides;
  InputCard creature, spell;
  std::unique_ptr<CreatureDrag> creatureDrag;
  std::unique_ptr<SorceryDrag> spellDrag;
  std::vector<DragPointer> path;

  FullBoard() {
    context.Controller = &controller;
    context.PawnRow = &row;
    context.LocalPlayerLivingID = 1;
    context.CanReplacePawnsOnFullBoard = true;
    for (int i = 0; i < 5; ++i) {
      auto pawn = std::make_shared<InputPawn>();
      pawn->LivingID = 10 + i;
      pawn->OwnerLivingID = 1;
      pawn->CanAttack = true;
      local.PawnGround.push_back(pawn);
      slides.push_back(std::make_unique<PawnAttackSlide>(controller, local, pawn, PawnSlideTuning{}));
    }
    creature.LivingID = 7;
    creature.CanBeCast = true;
    spell.LivingID = 8;
    spell.CanBeCast = true;
    spell.NeedsTarget = true;
    for (int i = 0; i < 10; ++i) spell.TargetableObjects.push_back(10 + i);
    creatureDrag = std::make_unique<CreatureDrag>(context, creature);
    spellDrag = std::make_unique<SorceryDrag>(context, spell);
    // The pointer sweeps over every pawn of both sides and empty board.
    for (int i = 0; i < 12; ++i) {
      std::optional<PointerHit> hit;
      if (i < 10) hit = PointerHit{10 + i, i < 5 ? 1 : 2, PointerHit::Kind::Pawn};
      path.push_back({BoardPoint{static_cast<float>(i), 0, 1}, false, hit});
    }
  }
};

void Frame(FullBoard& board, size_t step, benchmark::State& state) {
  const DragPointer& p = board.path[step % board.path.size()];
  board.creatureDrag->OnDrag(p);
  board.spellDrag->OnDrag(p);
  for (auto& slide : board.slides) slide->OnPointerMove(p.Point->x, p.Point->z);
  benchmark::DoNotOptimize(board.context.MarkedTargets.data());
  (void)state;
}

void IdleFrame(benchmark::State& state) {
  FullBoard board;
  size_t step = 0;
  for (auto _ : state) Frame(board, step++, state);
}

void DragFrame(benchmark::State& state) {
  FullBoard board;
  if (!board.creatureDrag->OnBeginDrag(board.path[0])) state.SkipWithError("the creature drag was refused");
  size_t step = 0;
  for (auto _ : state) Frame(board, step++, state);
}

void SpellLineFrame(benchmark::State& state) {
  FullBoard board;
  if (!board.spellDrag->OnBeginDrag(board.path[0])) state.SkipWithError("the spell drag was refused");
  size_t step = 0;
  for (auto _ : state) Frame(board, step++, state);
}

// The spell line's frame and its effects: the line's mark moves over ten
// pawn views (each with its target marker), the tip follows the pointer.
void SpellLineFrameWithEffects(benchmark::State& state) {
  engine::Engine engine;
  FullBoard board;
  std::map<int32_t, engine::Ref<CreaturePawn>> views;
  for (int i = 0; i < 10; ++i) {
    engine::Ref<engine::GameObject> pawn = engine::GameObject::Create("Pawn");
    engine::Ref<CreaturePawn> view = pawn->AddComponent<CreaturePawn>();
    view->TargetMarker = engine::GameObject::Create("Marker");
    view->TargetMarker->SetActive(false);
    views[10 + i] = view;
  }
  InputEffects effects([&views](int32_t id) {
    auto it = views.find(id);
    return it == views.end() ? engine::Ref<CreaturePawn>() : it->second;
  });
  if (!board.spellDrag->OnBeginDrag(board.path[0])) state.SkipWithError("the spell drag was refused");
  InputEffects::Frame shown;
  shown.Cards = &board.context;
  for (const auto& pawn : board.local.PawnGround) shown.Pawns.push_back(pawn.get());
  shown.ActiveReticle = &board.spellDrag->ReticleView();
  shown.Targeting = true;
  size_t step = 0;
  for (auto _ : state) {
    Frame(board, step++, state);
    effects.Show(shown);
  }
  if (!effects.ReticleTip() || !effects.ReticleTip()->activeSelf()) state.SkipWithError("no reticle shown");
}

BENCHMARK(IdleFrame);
BENCHMARK(DragFrame);
BENCHMARK(SpellLineFrame);
BENCHMARK(SpellLineFrameWithEffects);

}  // namespace
