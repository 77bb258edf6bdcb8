#pragma once

#include <memory>

#include "battle/board/BattleBoard.h"

namespace Corvane {

class BattleCardViews;
class ClientStateBehaviour;
class HeadlessBattle;

// The board a running client shows a battle on: a battle board bound to one
// battle's hub, finding its cards' views in the battle's card views. ShowOn
// builds the board on the battle's engine and sets it on the hub; the
// object must outlive the battle. Main thread only.
class BattleBoardViews final {
 public:
  BattleBoardViews(BattleCardViews& cards, BattleBoard::Setup setup);
  ~BattleBoardViews();
  BattleBoardViews(const BattleBoardViews&) = delete;
  BattleBoardViews& operator=(const BattleBoardViews&) = delete;

  // Before the battle is entered.
  void ShowOn(HeadlessBattle& battle);
  void ShowOn(ClientStateBehaviour& hub);
  // Null before ShowOn.
  BattleBoard* Board() { return _board.get(); }

 private:
  BattleCardViews& _cards;
  BattleBoard::Setup _setup;
  std::unique_ptr<BattleBoard> _board;
};

}  // namespace Corvane
