#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "battle/presentation/BoardPages.h"
#include "battle/presentation/IBattleBanners.h"
#include "battle/presentation/IBattleBoardView.h"
#include "battle/presentation/IBattleInput.h"
#include "battle/presentation/IBattleScenes.h"
#include "battle/presentation/ICardViews.h"
#include "battle/presentation/IHeroViews.h"
#include "battle/presentation/IPassButtonView.h"

namespace Corvane {

// The views the battle hub shows the battle through, one per area: the
// board, the pass button and its timer, the heroes, the card views, the
// banners and notes, the dialogs and scenes, the player's input. Whoever builds the battle scene
// (the client's battle views, the match entry, tests) sets them on the hub
// before it runs, e.g.
//   hub->Presentation().Set({.Board = &boardView, ...});
//   hub->Presentation().ShowAllThrough(shown);  // tests: the link's recording
//
// The hub does not own the views: each must outlive the hub (the hub's
// OnDestroy still unloads its sound banks) or be taken away first with a
// Set that leaves it out. An area without a view shows nothing: its first
// use logs an assertion naming the area, and its queries answer as an empty
// screen would (no banner, no timer, no card views). Main thread only.
class BattlePresentation {
 public:
  struct Views {
    IBattleBoardView* Board = nullptr;
    IPassButtonView* PassButton = nullptr;
    IHeroViews* Heroes = nullptr;
    ICardViews* Cards = nullptr;
    IBattleBanners* Banners = nullptr;
    IBattleScenes* Scenes = nullptr;
    IBattleInput* Input = nullptr;
    // Pages of the board shown by a view of their own (a test's fake of one
    // page); null: that page of Board.
    IBoardSidesView* Sides = nullptr;
    IBoardPawnsView* Pawns = nullptr;
    IBoardDecksView* Decks = nullptr;
    IBoardHandsView* Hands = nullptr;
    IPawnStancesView* Stances = nullptr;
    IBoardObjectsView* Objects = nullptr;
  };

  void Set(Views views) {
    _views = views;
    _reported = {};
  }
  // Every area through one object that implements them all (the input
  // too when it implements that).
  template <class All>
  void ShowAllThrough(All& all) {
    IBattleInput* input = nullptr;
    if constexpr (std::is_base_of_v<IBattleInput, All>) input = &all;
    Set({&all, &all, &all, &all, &all, &all, input});
  }
  // The views as set (null where an area has none).
  const Views& Current() const { return _views; }

  IBattleBoardView& Board();
  IPassButtonView& PassButton();
  IHeroViews& Heroes();
  ICardViews& Cards();
  IBattleBanners& Banners();
  IBattleScenes& Scenes();
  IBattleInput& Input();

 private:
  enum Area : std::size_t { kBoard, kPassButton, kHeroes, kCards, kBanners, kScenes, kInput, kAreaCount };
  // Reports the area's missing view once per set.
  void ReportMissing(Area area);

  Views _views;
  std::array<bool, kAreaCount> _reported{};
  // The board the hub calls: each page to its view.
  BoardPages _board;
};

}  // namespace Corvane
