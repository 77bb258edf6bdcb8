#pragma once

#include "battle/presentation/IBoardDecksView.h"
#include "battle/presentation/IBoardHandsView.h"
#include "battle/presentation/IBoardObjectsView.h"
#include "battle/presentation/IBoardPawnsView.h"
#include "battle/presentation/IBoardSidesView.h"
#include "battle/presentation/IPawnStancesView.h"

namespace Corvane {

// The board as the battle hub drives it: both sides' hands and pawns, their
// glows and attack sliders, the board's input, the mulligan rows and the
// deck tooltips' counters. Players, pawns and cards are named by living id;
// the view finds them in the hub's battle state.
//
// Callers: the battle hub's message handlers, its phase changes and pass
// actions, its concession and game over, and the graph handlers. Main thread
// only, one call at a time; a call returns once the view has taken it (the
// routines say what they wait for).
//
// The board is these pages; a view may implement the whole board or single
// pages, which BattlePresentation::Views takes one by one.
class IBattleBoardView : public IBoardSidesView,
                         public IBoardPawnsView,
                         public IBoardDecksView,
                         public IBoardHandsView,
                         public IPawnStancesView,
                         public IBoardObjectsView {
 public:
  ~IBattleBoardView() override = default;
};

}  // namespace Corvane
