/*
 * Defines the enums that battle code, messages and graph assets share, each followed by a
 * Boost.Describe line that makes its members' names and values readable at compile time. Three of
 * them are marked as flags at the end through IsFlagsEnum, and thirteen have their JSON support
 * declared extern here and instantiated in common/BattleEnums.cpp. A new member therefore has to
 * be added twice, to the enum and to its describe list. Three constant arrays group card locations
 * for code that has to walk several of them.
 */
#pragma once

#include <array>
#include <cstdint>

#include <boost/describe/enum.hpp>

#include "common/EnumFlags.h"
#include "platform/json/JsonExtern.h"

namespace Corvane::SharedConstants {

// The battle's rules vocabulary: phases, card locations, targets, combat,
// auras, history lists and the graphs' operations. The values travel in
// battle messages and graph assets and keep their numbers (targets, players
// and copy modes are bit sets).

enum class MainStatePhase : int32_t {
  // The numbers are not a strict order of play: GameOver sits below TurnEnd, so a test such as
  // phase >= GameOver also accepts TurnEnd.
  Init = 0,
  Warmup = 1,
  Main = 2,
  Defense = 3,
  SecondMain = 4,
  GameOver = 5,
  TurnEnd = 6
};
// Boost.Describe finds this description through the enum's own namespace, so the line has to stay
// inside SharedConstants. A member left out of the list still compiles but is invisible to code
// that walks the description.
BOOST_DESCRIBE_ENUM(MainStatePhase, Init, Warmup, Main, Defense, SecondMain, GameOver, TurnEnd)

enum class CardLocation : int32_t {
  // A zero-initialised location reads as Deck, because no member stands for "nowhere".
  Deck = 0,
  Hand = 1,
  Graveyard = 2,
  Mulligan = 3,
  Destroyed = 4,
  Board = 5,
  Lands = 6,
  Resolving = 7
};
BOOST_DESCRIBE_ENUM(CardLocation, Deck, Hand, Graveyard, Mulligan, Destroyed, Board, Lands, Resolving)

enum class CardStatus : int32_t { Normal = 0, Countered = 1, CounteredButNotDestroyed = 2 };
// Two members describe a countered card, so a comparison with Countered alone misses
// CounteredButNotDestroyed.
BOOST_DESCRIBE_ENUM(CardStatus, Normal, Countered, CounteredButNotDestroyed)

enum class MatchEndReason : int32_t {
  // Zero is Finished, so a reason that was never set cannot be told from a match that ended
  // normally.
  Finished = 0,
  EmptyDeck = 1,
  Disconnect = 2,
  Quit = 3,
  ServerFault = 4,
  DeclinedToRejoinMatch = 5,
  FailedToJoinMatch = 6,
  UserReachedMaxReconnects = 7,
  AlternateWinCondition = 8,
  Draw = 9
};
BOOST_DESCRIBE_ENUM(MatchEndReason, Finished, EmptyDeck, Disconnect, Quit, ServerFault, DeclinedToRejoinMatch,
                    FailedToJoinMatch, UserReachedMaxReconnects, AlternateWinCondition, Draw)

enum class MulliganType : int32_t {
  // The value is an identifier, not a number of cards: Draw3 and Draw4 happen to equal their
  // counts, but PickFrom3Containers is 5.
  None = 0,
  PickOutOf6 = 1,
  PickOutOf6Symmetric = 2,
  Draw3 = 3,
  Draw4 = 4,
  PickFrom3Containers = 5,
  RejectNGetNRandomCards = 6
};
BOOST_DESCRIBE_ENUM(MulliganType, None, PickOutOf6, PickOutOf6Symmetric, Draw3, Draw4, PickFrom3Containers,
                    RejectNGetNRandomCards)

enum class TargetType : int32_t {
  // One bit per kind, so a target can accept several: Creature | Artifact is 1 | 2 = 3. The eight
  // bits together make 255, and the next free one is 256.
  None = 0,
  Creature = 1,
  Artifact = 2,
  Player = 4,
  Card = 8,
  Game = 16,
  Land = 32,
  Enchantment = 64,
  TargetsInGraph = 128
};
BOOST_DESCRIBE_ENUM(TargetType, None, Creature, Artifact, Player, Card, Game, Land, Enchantment,
                    TargetsInGraph)

enum class PlayerType : int32_t { None = 0, Friendly = 1, Enemy = 2, Current = 4 };
// Friendly | Enemy is 3 and covers both sides. Current has a bit of its own, so a value of 3 does
// not include it. Test for a bit rather than for equality when a value may hold several.
BOOST_DESCRIBE_ENUM(PlayerType, None, Friendly, Enemy, Current)

enum class SelectionType : int32_t { Random = 0, PlayerChoice = 1, All = 2 };
// SelectionType is a plain choice, not a bit set: All is 2, not the union of the other two.
BOOST_DESCRIBE_ENUM(SelectionType, Random, PlayerChoice, All)

enum class SelectionDisplayType : int32_t { RightBottom = 1, TopCenter = 2, None = 4 };
// The values are powers of two, but SelectionDisplayType is not marked as flags below. None is 4
// here, so a zero-initialised value matches no member.
BOOST_DESCRIBE_ENUM(SelectionDisplayType, RightBottom, TopCenter, None)

enum class DraftOptions : int32_t {
  // AllCards splits the two sides, so an opponent's pile is the player's plus 3: PlayerGraveyard 1
  // becomes OpponentGraveyard 4.
  PlayerDeck = 0,
  PlayerGraveyard = 1,
  AllCards = 2,
  OpponentDeck = 3,
  OpponentGraveyard = 4
};
BOOST_DESCRIBE_ENUM(DraftOptions, PlayerDeck, PlayerGraveyard, AllCards, OpponentDeck, OpponentGraveyard)

enum class CombatType : int32_t { NotCombat = 0, PlayerCombat = 1, PawnCombat = 2 };
// NotCombat is zero, so a default-initialised CombatType means that no combat is involved.
BOOST_DESCRIBE_ENUM(CombatType, NotCombat, PlayerCombat, PawnCombat)

enum class PawnCombatType : int32_t {
  // There is no empty member: a zero-initialised value reads as Sword.
  Sword = 0,
  Punch = 1,
  Claw = 2,
  Bite = 3,
  Zap = 4,
  Fireball = 5,
  Arrow = 6,
  Liquid = 7,
  Axe = 8,
  Dagger = 9,
  Hammer = 10,
  Mace = 11,
  Gas = 12,
  Rock = 13,
  Crystal = 14,
  Spear = 15,
  Horns = 16,
  EnergyBeam = 17,
  Sparkle = 18,
  Bearclaw = 19
};
BOOST_DESCRIBE_ENUM(PawnCombatType, Sword, Punch, Claw, Bite, Zap, Fireball, Arrow, Liquid, Axe, Dagger,
                    Hammer, Mace, Gas, Rock, Crystal, Spear, Horns, EnergyBeam, Sparkle, Bearclaw)

enum class WayriderAuraType : int32_t { TargetedSpell = 0, PressAndHold = 1, SpawnCreature = 2, Passive = 3 };
// TargetedSpell is zero, so an unset WayriderAuraType is indistinguishable from that kind.
BOOST_DESCRIBE_ENUM(WayriderAuraType, TargetedSpell, PressAndHold, SpawnCreature, Passive)

enum class AuraUIType : int32_t {
  Halder = 0,
  Miren = 1,
  Keshel = 2,
  Ezmar = 3,
  Oskan = 4,
  Olkar = 5,
  Sulei = 6,
  Imbrel = 7,
  Vodrin = 8,
  Tamsel = 9,
  Brosk = 10,
  Valcor = 11,
  Tarvik = 12
};
BOOST_DESCRIBE_ENUM(AuraUIType, Halder, Miren, Keshel, Ezmar, Oskan, Olkar, Sulei, Imbrel, Vodrin, Tamsel,
                    Brosk, Valcor, Tarvik)

enum class AuraFlagType : int32_t {
  // Overlaps in meaning with AuraStatusType below but is numbered differently: AuraHasPlayed is 1
  // here, HasBeenPlayed is 0 there. Map by name and never cast one to the other.
  AuraCanBePlayed = 0,
  AuraHasPlayed = 1,
  DoesSupportAura = 2,
  AuraObjectShouldDisplay = 3
};
BOOST_DESCRIBE_ENUM(AuraFlagType, AuraCanBePlayed, AuraHasPlayed, DoesSupportAura, AuraObjectShouldDisplay)

enum class AuraStatusType : int32_t { HasBeenPlayed = 0, DisplayGameObject = 1, DoesGameSupportAura = 2 };
BOOST_DESCRIBE_ENUM(AuraStatusType, HasBeenPlayed, DisplayGameObject, DoesGameSupportAura)

enum class EnchantmentPriority : int32_t { Common = 0, Early = 1, Late = 2 };
// The numbers do not sort by time: Common is 0, below Early at 1, so ordering by the raw value
// would put Common ahead of Early.
BOOST_DESCRIBE_ENUM(EnchantmentPriority, Common, Early, Late)

enum class TurnBoundary : int32_t { Beginning = 0, End = 1 };
BOOST_DESCRIBE_ENUM(TurnBoundary, Beginning, End)

enum class TriggerType : int32_t { Debut = 0, GraphToRun = 1, PlayCard = 2, Finale = 3, IntroVO = 4 };
// Shares the names Debut and Finale with EssentialTriggerGraphType, but there they are 1 and 2
// while here they are 0 and 3, so a cast between the two picks the wrong trigger.
BOOST_DESCRIBE_ENUM(TriggerType, Debut, GraphToRun, PlayCard, Finale, IntroVO)

enum class EssentialTriggerGraphType : int32_t {
  // Zero is kept for None, which shifts Debut to 1, unlike in TriggerType.
  None = 0,
  Debut = 1,
  Finale = 2,
  AfterSummon = 3,
  OnDying = 4
};
BOOST_DESCRIBE_ENUM(EssentialTriggerGraphType, None, Debut, Finale, AfterSummon, OnDying)

enum class GameHistoryListType : int32_t {
  // The order of the sides is not uniform: the opponent comes first in 0 and 1, the player first
  // in 2 and 3. Choose a list by its name and do not derive one side's number from the other's.
  PreviousTurnOpponentAttackers = 0,
  PreviousTurnPlayersAttackers = 1,
  PlayerPawnDestroyedThisTurn = 2,
  OpponentPawnDestroyedThisTurn = 3,
  ObjectsDamagedThisTurn = 4,
  ObjectsDamagedOpponentsTurn = 5,
  AttackingPawnsBlockedThisTurn = 6,
  CardsPlayedByPlayer = 7,
  CardsPlayedByOpponent = 8,
  CardsInPlayerInitialDeck = 9,
  CardsInOpponentInitialDeck = 10,
  PlayerPawnsSummonedThisTurn = 11,
  GlobalEnchantments = 12,
  DraftCardsPlayedThisTurnByPlayer = 13,
  DraftCardsPlayedThisTurnByOpponent = 14,
  PlayerDeclaredAttackers = 15,
  OpponentDeclaredAttackers = 16,
  DamageDoneToTargetsThisTurn = 17,
  DamageDoneToTargetsLastTurn = 18,
  ManaSpentThisTurn = 19,
  CardsPlayedThisTurn = 20,
  EnteredGraveyardThisTurn = 21,
  PawnsTargetedThisTurn = 22,
  // From here most lists drop the side from their names: PreviousTurnAttackers 23 stands beside
  // the sided lists 0 and 1, and CardsPlayed 25 beside 7 and 8. CardsPlayed is also distinct from
  // CardsPlayedThisTurn, which is 20.
  PreviousTurnAttackers = 23,
  PawnDestroyedThisTurn = 24,
  CardsPlayed = 25,
  CardsInInitialDeck = 26,
  PawnsSummonedThisTurn = 27,
  DraftCardsPlayedThisTurn = 28,
  DeclaredAttackers = 29,
  DamageDoneToTargetsTotal = 30
};
BOOST_DESCRIBE_ENUM(GameHistoryListType, PreviousTurnOpponentAttackers, PreviousTurnPlayersAttackers,
                    PlayerPawnDestroyedThisTurn, OpponentPawnDestroyedThisTurn, ObjectsDamagedThisTurn,
                    ObjectsDamagedOpponentsTurn, AttackingPawnsBlockedThisTurn, CardsPlayedByPlayer,
                    CardsPlayedByOpponent, CardsInPlayerInitialDeck, CardsInOpponentInitialDeck,
                    PlayerPawnsSummonedThisTurn, GlobalEnchantments, DraftCardsPlayedThisTurnByPlayer,
                    DraftCardsPlayedThisTurnByOpponent, PlayerDeclaredAttackers, OpponentDeclaredAttackers,
                    DamageDoneToTargetsThisTurn, DamageDoneToTargetsLastTurn, ManaSpentThisTurn,
                    CardsPlayedThisTurn, EnteredGraveyardThisTurn, PawnsTargetedThisTurn,
                    PreviousTurnAttackers, PawnDestroyedThisTurn, CardsPlayed, CardsInInitialDeck,
                    PawnsSummonedThisTurn, DraftCardsPlayedThisTurn, DeclaredAttackers,
                    DamageDoneToTargetsTotal)

enum class BattleSceneComponents : int32_t {
  // The distance between a player's component and the opponent's varies: ManaBar 1 pairs with 2,
  // WayriderPortrait 3 with 17, and WRPower 12 with 20. Switching sides therefore needs an
  // explicit mapping, not an offset.
  None = 0,
  ManaBar = 1,
  OpponentManaBar = 2,
  WayriderPortrait = 3,
  PlayerDeck = 4,
  OpponentDeck = 5,
  MiddleOfHand = 6,
  MiddleOfOpponentHand = 7,
  ArtifactGround = 8,
  Graveyard = 9,
  ArenaCenter = 10,
  Target = 11,
  WRPower = 12,
  ManaBar_Top = 13,
  OpponentManaBar_Top = 14,
  ManaBar_Center = 15,
  OpponentManaBar_Center = 16,
  OpponentWayriderPortrait = 17,
  WayriderPortrait_Edge = 18,
  OpponentWayriderPortrait_Edge = 19,
  OpponentWRPower = 20,
  PlayerDeck_Edge = 21,
  OpponentDeck_Edge = 22,
  WayriderPortrait_Center = 23,
  // The prefix is shortened to Oppo in this one member, so a name built by putting "Opponent"
  // before the player's name would not find it.
  OppoWayriderPortrait_Center = 24,
  PlayerFieldCenter = 25,
  OpponentFieldCenter = 26,
  PlayerHealthFrame = 27,
  OpponentHealthFrame = 28
};
BOOST_DESCRIBE_ENUM(BattleSceneComponents, None, ManaBar, OpponentManaBar, WayriderPortrait, PlayerDeck,
                    OpponentDeck, MiddleOfHand, MiddleOfOpponentHand, ArtifactGround, Graveyard, ArenaCenter,
                    Target, WRPower, ManaBar_Top, OpponentManaBar_Top, ManaBar_Center, OpponentManaBar_Center,
                    OpponentWayriderPortrait, WayriderPortrait_Edge, OpponentWayriderPortrait_Edge,
                    OpponentWRPower, PlayerDeck_Edge, OpponentDeck_Edge, WayriderPortrait_Center,
                    OppoWayriderPortrait_Center, PlayerFieldCenter, OpponentFieldCenter, PlayerHealthFrame,
                    OpponentHealthFrame)

enum class OperationType : int32_t {
  // Subtract, Divide and the clamps depend on which operand comes first, so code that applies an
  // operation has to keep its operands in a fixed order.
  Add = 0,
  Subtract = 1,
  Multiply = 2,
  Divide = 3,
  ClampMin = 4,
  ClampMax = 5
};
BOOST_DESCRIBE_ENUM(OperationType, Add, Subtract, Multiply, Divide, ClampMin, ClampMax)

enum class ListOperationType : int32_t { Union = 0, Exclude = 1, Intersect = 2, Flip = 3 };
// ListOperationType and DSOperationType below are separate vocabularies: the value 1 is Exclude in
// the first and Remove in the second.
BOOST_DESCRIBE_ENUM(ListOperationType, Union, Exclude, Intersect, Flip)

enum class DSOperationType : int32_t { Add = 0, Remove = 1 };
BOOST_DESCRIBE_ENUM(DSOperationType, Add, Remove)

enum class RoundOffType : int32_t { RoundUp = 0, RoundDown = 1 };
// The direction matters only when there is a fraction: 3.5 becomes 4 with RoundUp and 3 with
// RoundDown, while 4.0 stays 4 either way.
BOOST_DESCRIBE_ENUM(RoundOffType, RoundUp, RoundDown)

enum class LogicSigns : int32_t {
  // Opposite tests add up to 5: EqualTo 0 and NotEqual 5, LessThanEqualTo 1 and GreaterThan 4,
  // LessThan 2 and GreaterThanEqualTo 3. Inserting a member would break that symmetry as well as
  // stored values.
  EqualTo = 0,
  LessThanEqualTo = 1,
  LessThan = 2,
  GreaterThanEqualTo = 3,
  GreaterThan = 4,
  NotEqual = 5
};
BOOST_DESCRIBE_ENUM(LogicSigns, EqualTo, LessThanEqualTo, LessThan, GreaterThanEqualTo, GreaterThan, NotEqual)

enum class CardVariableFilterType : int32_t {
  // Even values ask for the highest and odd ones for the lowest. Power comes before mana cost
  // here, the reverse of CardNumericalFilterType below.
  HighestPower = 0,
  LowestPower = 1,
  HighestManaCost = 2,
  LowestManaCost = 3,
  HighestHealth = 4,
  LowestHealth = 5
};
BOOST_DESCRIBE_ENUM(CardVariableFilterType, HighestPower, LowestPower, HighestManaCost, LowestManaCost,
                    HighestHealth, LowestHealth)

enum class CardNumericalFilterType : int32_t { ByManaCost = 0, ByPower = 1, ByHealth = 2, ByColorCount = 3 };
BOOST_DESCRIBE_ENUM(CardNumericalFilterType, ByManaCost, ByPower, ByHealth, ByColorCount)

enum class NetPlayablePropertyType : int32_t { ManaCost = 0, Power = 1, Health = 2, BaseMaxHealth = 3 };
// The first three values agree with BlackboardVariableSelection, but 3 is named BaseMaxHealth here
// and MaxHealth there, so the two are not interchangeable by name.
BOOST_DESCRIBE_ENUM(NetPlayablePropertyType, ManaCost, Power, Health, BaseMaxHealth)

enum class BlackboardVariableSelection : int32_t {
  ManaCost = 0,
  Power = 1,
  Health = 2,
  MaxHealth = 3,
  TurnSpawned = 4
};
BOOST_DESCRIBE_ENUM(BlackboardVariableSelection, ManaCost, Power, Health, MaxHealth, TurnSpawned)

enum class CopyMode : int32_t { ManaCost = 1, Power = 2, Toughness = 4, Keywords = 8 };
// Bits that combine: ManaCost | Power is 3, and all four make 15. Zero has no name and is the
// empty set.
BOOST_DESCRIBE_ENUM(CopyMode, ManaCost, Power, Toughness, Keywords)

enum class BuffCopyMode : int32_t { Exact = 0, Shallow = 1, MigratePermanentAdditions = 2 };
// Despite the similar name, BuffCopyMode is a single choice and not a bit set like CopyMode; Exact
// is its zero value.
BOOST_DESCRIBE_ENUM(BuffCopyMode, Exact, Shallow, MigratePermanentAdditions)

enum class IndexPosition : int32_t { First = 0, Last = 1 };
// These are symbolic positions, not offsets: Last is 1 whatever the list's length, so it must be
// translated before indexing.
BOOST_DESCRIBE_ENUM(IndexPosition, First, Last)

enum class GUIDType : int32_t { Card = 1, Playable = 2 };
// Numbering starts at 1, so a zero-initialised GUIDType matches neither member.
BOOST_DESCRIBE_ENUM(GUIDType, Card, Playable)

enum class Cost : int32_t { Rage = 0 };
// With Rage at zero and no empty member, a default-initialised Cost already means Rage.
BOOST_DESCRIBE_ENUM(Cost, Rage)

inline constexpr std::array<CardLocation, 3> EssentialCardLocations = {CardLocation::Deck, CardLocation::Hand,
                                                                       CardLocation::Graveyard};

// Hand is both in this list and in PrivateCardLocations, so the two are not complements.
// Graveyard, Destroyed and Resolving are in neither; code that needs every location cannot get it
// by joining them.
inline constexpr std::array<CardLocation, 4> VisibleCardLocations = {
    CardLocation::Board, CardLocation::Hand, CardLocation::Lands, CardLocation::Mulligan};
inline constexpr std::array<CardLocation, 2> PrivateCardLocations = {CardLocation::Deck, CardLocation::Hand};

}  // namespace Corvane::SharedConstants

namespace Corvane {

// A specialisation must sit in the template's own namespace and be declared before anything
// instantiates the trait for that enum, which is why these follow the enums in the same header.
template <>
struct IsFlagsEnum<SharedConstants::TargetType> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::PlayerType> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::CopyMode> : std::true_type {};

}  // namespace Corvane

// Enums without a line here, such as MainStatePhase and TargetType, have no matching instantiation
// in common/BattleEnums.cpp either.
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardLocation);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardStatus);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MatchEndReason);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MulliganType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::PlayerType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::SelectionDisplayType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::WayriderAuraType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::AuraFlagType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::TurnBoundary);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::EssentialTriggerGraphType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::BattleSceneComponents);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::ListOperationType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::LogicSigns);
