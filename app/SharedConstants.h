/*
 * Numbers the battle's enumerations and pairs each with a Boost.Describe list, so that code can
 * turn values into names and back at run time. The struct only scopes the names and holds no data.
 * Every enumerator has an explicit number, so adding one does not shift the others. A new
 * enumerator must also go into its list: if left out, the code still compiles, but reflection does
 * not see it.
 */
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Corvane {

// The battle's shared vocabulary. Enumeration values travel on the battle
// wire and must keep their numbers.
struct SharedConstants {
  // TurnEnd is numbered above GameOver, so a test such as phase >= GameOver would also take in
  // TurnEnd.
  enum class MainStatePhase : int32_t { Init = 0, Warmup = 1, Main = 2, Defense = 3, SecondMain = 4, GameOver = 5, TurnEnd = 6 };
  BOOST_DESCRIBE_NESTED_ENUM(MainStatePhase, Init, Warmup, Main, Defense, SecondMain, GameOver, TurnEnd)

  enum class CardLocation : int32_t { Deck = 0, Hand = 1, Graveyard = 2, Mulligan = 3, Destroyed = 4, Board = 5, Lands = 6, Resolving = 7 };
  BOOST_DESCRIBE_NESTED_ENUM(CardLocation, Deck, Hand, Graveyard, Mulligan, Destroyed, Board, Lands, Resolving)

  enum class CardStatus : int32_t { Normal = 0, Countered = 1, CounteredButNotDestroyed = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(CardStatus, Normal, Countered, CounteredButNotDestroyed)

  enum class MulliganType : int32_t {
    None = 0, PickOutOf6 = 1, PickOutOf6Symmetric = 2, Draw3 = 3, Draw4 = 4, PickFrom3Containers = 5, RejectNGetNRandomCards = 6
  };
  BOOST_DESCRIBE_NESTED_ENUM(MulliganType, None, PickOutOf6, PickOutOf6Symmetric, Draw3, Draw4, PickFrom3Containers,
                             RejectNGetNRandomCards)

  // Bit flags.
  enum class Color : int32_t { Colorless = 0, White = 1, Blue = 2, Black = 4, Red = 8, Green = 16 };
  // White with Blue is 1 | 2 = 3, a value with no described name. Colorless has no bit, so test it
  // by equality: masking with it gives 0 for every value.
  BOOST_DESCRIBE_NESTED_ENUM(Color, Colorless, White, Blue, Black, Red, Green)

  // Bit flags.
  enum class PlayerType : int32_t { None = 0, Friendly = 1, Enemy = 2, Current = 4 };
  // Friendly with Current is 1 | 4 = 5; None is the empty mask.
  BOOST_DESCRIBE_NESTED_ENUM(PlayerType, None, Friendly, Enemy, Current)

  enum class TurnBoundary : int32_t { Beginning = 0, End = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(TurnBoundary, Beginning, End)

  enum class MatchEndReason : int32_t {
    // Zero is Finished, so a zeroed field reads as an ended match.
    Finished = 0, EmptyDeck = 1, Disconnect = 2, Quit = 3, ServerFault = 4, DeclinedToRejoinMatch = 5,
    FailedToJoinMatch = 6, UserReachedMaxReconnects = 7, AlternateWinCondition = 8, Draw = 9
  };
  BOOST_DESCRIBE_NESTED_ENUM(MatchEndReason, Finished, EmptyDeck, Disconnect, Quit, ServerFault, DeclinedToRejoinMatch,
                             FailedToJoinMatch, UserReachedMaxReconnects, AlternateWinCondition, Draw)

  enum class SelectionDisplayType : int32_t { RightBottom = 1, TopCenter = 2, None = 4 };
  // None is 4 and no enumerator is 0, so a check against 0 does not find None.
  BOOST_DESCRIBE_NESTED_ENUM(SelectionDisplayType, RightBottom, TopCenter, None)

  enum class WayriderAuraType : int32_t { TargetedSpell = 0, PressAndHold = 1, SpawnCreature = 2, Passive = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(WayriderAuraType, TargetedSpell, PressAndHold, SpawnCreature, Passive)

  enum class AuraFlagType : int32_t { AuraCanBePlayed = 0, AuraHasPlayed = 1, DoesSupportAura = 2, AuraObjectShouldDisplay = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(AuraFlagType, AuraCanBePlayed, AuraHasPlayed, DoesSupportAura, AuraObjectShouldDisplay)

  enum class BattleSceneComponents : int32_t {
    // No fixed offset leads from an entry to its Opponent twin: ManaBar 1 pairs with 2,
    // WayriderPortrait 3 with 17, WRPower 12 with 20.
    None = 0, ManaBar = 1, OpponentManaBar = 2, WayriderPortrait = 3, PlayerDeck = 4, OpponentDeck = 5, MiddleOfHand = 6,
    MiddleOfOpponentHand = 7, ArtifactGround = 8, Graveyard = 9, ArenaCenter = 10, Target = 11, WRPower = 12,
    ManaBar_Top = 13, OpponentManaBar_Top = 14, ManaBar_Center = 15, OpponentManaBar_Center = 16,
    OpponentWayriderPortrait = 17, WayriderPortrait_Edge = 18, OpponentWayriderPortrait_Edge = 19, OpponentWRPower = 20,
    PlayerDeck_Edge = 21, OpponentDeck_Edge = 22, WayriderPortrait_Center = 23, OppoWayriderPortrait_Center = 24,
    PlayerFieldCenter = 25, OpponentFieldCenter = 26, PlayerHealthFrame = 27, OpponentHealthFrame = 28
  };
  // Lookups by name need the exact spelling; value 24 begins with Oppo, not Opponent.
  BOOST_DESCRIBE_NESTED_ENUM(BattleSceneComponents, None, ManaBar, OpponentManaBar, WayriderPortrait, PlayerDeck,
                             OpponentDeck, MiddleOfHand, MiddleOfOpponentHand, ArtifactGround, Graveyard, ArenaCenter,
                             Target, WRPower, ManaBar_Top, OpponentManaBar_Top, ManaBar_Center, OpponentManaBar_Center,
                             OpponentWayriderPortrait, WayriderPortrait_Edge, OpponentWayriderPortrait_Edge,
                             OpponentWRPower, PlayerDeck_Edge, OpponentDeck_Edge, WayriderPortrait_Center,
                             OppoWayriderPortrait_Center, PlayerFieldCenter, OpponentFieldCenter, PlayerHealthFrame,
                             OpponentHealthFrame)
};

}  // namespace Corvane
