/*
 * Defines compile-time numbers, texts and enumerations as static members of one struct, so using
 * them needs no instance and no changing state is shared. Describe macros after each enumeration
 * record its members for Boost.Describe, which makes their names and values readable in code. The
 * colour helpers treat a Color as a set of bits: ColorCount counts them, the tests mask or compare
 * them, and the sort rank and shortcode walk the WUBRG array. After the struct, IsFlagsEnum
 * specializations mark the bit sets, and the closing JSON lines pair with the instantiations in
 * SharedConstants.cpp.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/describe/enum.hpp>

#include "common/EnumFlags.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// The battle's shared vocabulary: enumerations, limits, the names of
// blackboard variables and graph triggers, the battle link's handshake and
// header keys, and colour helpers. Enumeration values travel in battle
// messages and web calls and must keep their numbers; the names are bound to
// graph assets and to the server.
struct SharedConstants {
  // ---- numbers ----
  static constexpr int32_t DediServicePort = 4242;
  // Static constexpr members are implicitly inline, so this header defines them fully and the .cpp
  // needs no definitions. The version is text: equality is an exact match of characters, and a
  // less-than comparison would not follow version order, since "1.10.0" sorts before "1.9.23"
  // because '1' is less than '9'.
  static constexpr std::string_view ProtocolVersion = "1.9.23";
  static constexpr int32_t StartingPlayerHealth = 25;
  static constexpr int32_t StartingPlayerMana = 0;
  static constexpr int32_t MaximumPowerCap = 999;
  static constexpr float WarmupTime = 5.0f;  // seconds
  static constexpr int32_t ArtifactLimit = 2;
  // The extended limit on the next line is one more than this, but it is a literal of its own.
  // Raising this to 6 would leave both at 6 and remove the difference, so the two have to be
  // changed together.
  static constexpr int32_t PawnLimit = 5;
  static constexpr int32_t ExtendedPawnLimit = 6;
  static constexpr int32_t HandLimit = 10;
  // The value lies below the MainStatePhase numbers, 0 to 6, so it cannot equal one of them. Test
  // for it before using a step as an index or converting it to an unsigned type: as uint32_t it
  // becomes 4294967295.
  static constexpr int32_t InvalidPhaseStep = -1;
  static constexpr float MillDisplayCardDuration = 2.0f;  // seconds
  static constexpr float UserInputToleranceAmount = 0.3f;
  static constexpr int32_t MinutesInAHour = 60;
  // The minute counts are separate literals that agree with one another: 24 * 60 = 1440, and 30 *
  // 1440 = 43200. The month is therefore a fixed span and not a calendar step; a month of 31 days
  // has 44640 minutes.
  static constexpr int32_t MinutesInADay = 1440;
  static constexpr int32_t MinutesInAMonth = 43200;  // 30 days

  // ---- handshake and header keys ----
  static constexpr std::string_view SecretKeyCookie = "Key";
  // A constant's name and its text are independent in this group: LastMsgCookie holds
  // "LastMsgReceived" and PersonaID holds "externalPlayerId". Renaming a constant leaves the key
  // unchanged, while editing the text changes the key that the other side has to know.
  static constexpr std::string_view LastMsgCookie = "LastMsgReceived";
  static constexpr std::string_view PersonaID = "externalPlayerId";
  static constexpr std::string_view AuthHeaderKey = "X-ZhetAccessToken";
  // Only the name of the header is held here. HTTP treats header names without regard to case, but
  // comparing string_views does not: "x-session-id" is unequal to this constant, so a lookup in an
  // ordinary map needs the exact spelling.
  static constexpr std::string_view SessionIdHeaderKey = "X-Session-ID";
  static constexpr std::string_view PayloadKey = "X-PayloadKey";
  static constexpr std::string_view DediHostName = "X-Dedi-Name";
  static constexpr std::string_view ClientIdKey = "clientId";
  static constexpr std::string_view AttemptCountKey = "attemptCount";
  static constexpr std::string_view VersionKey = "version";

  // ---- enumerations (Color, PlayerType, TargetType, CopyMode, MenuState,
  // CardPoolCategoryType and the Proxy...ForPools sets are bit sets) ----
  enum class MainStatePhase : int32_t {
      // TurnEnd is numbered after GameOver, so the numbers are not a timeline of the match. A test
      // such as phase >= GameOver would also accept TurnEnd; compare with the named member
      // instead.
      Init = 0, Warmup = 1, Main = 2, Defense = 3, SecondMain = 4, GameOver = 5, TurnEnd = 6
  };
  // The describe list repeats the member names and takes their values from the enum. A member
  // added above but not here still compiles, yet Boost.Describe does not report it, so any loop or
  // name lookup built on the description misses it. The same holds for the describe lists below.
  BOOST_DESCRIBE_NESTED_ENUM(MainStatePhase, Init, Warmup, Main, Defense, SecondMain, GameOver, TurnEnd)

  enum class CardLocation : int32_t {
      // Deck is 0 and there is no member for "nowhere", so a zero-initialized location reads as a
      // card in the deck. The location arrays near the end of the struct are written by hand; a
      // new location belongs to none of them until it is added there.
      Deck = 0, Hand = 1, Graveyard = 2, Mulligan = 3, Destroyed = 4, Board = 5, Lands = 6, Resolving = 7
  };
  BOOST_DESCRIBE_NESTED_ENUM(CardLocation, Deck, Hand, Graveyard, Mulligan, Destroyed, Board, Lands, Resolving)

  enum class CardStatus : int32_t { Normal = 0, Countered = 1, CounteredButNotDestroyed = 2 };
  // Two members mark a countered card. Testing for Countered alone misses
  // CounteredButNotDestroyed, while testing for "not Normal" covers both.
  BOOST_DESCRIBE_NESTED_ENUM(CardStatus, Normal, Countered, CounteredButNotDestroyed)

  enum class MatchEndReason : int32_t {
      // Ranges of these numbers do not separate played-out matches from broken ones: Finished is 0
      // and EmptyDeck 1, Disconnect to UserReachedMaxReconnects fill 2 to 7, and
      // AlternateWinCondition and Draw follow at 8 and 9. Code that sorts reasons into groups has
      // to name the members.
      Finished = 0, EmptyDeck = 1, Disconnect = 2, Quit = 3, ServerFault = 4, DeclinedToRejoinMatch = 5,
      FailedToJoinMatch = 6, UserReachedMaxReconnects = 7, AlternateWinCondition = 8, Draw = 9
  };
  BOOST_DESCRIBE_NESTED_ENUM(MatchEndReason, Finished, EmptyDeck, Disconnect, Quit, ServerFault,
                             DeclinedToRejoinMatch, FailedToJoinMatch, UserReachedMaxReconnects,
                             AlternateWinCondition, Draw)

  enum class MatchType : int32_t {
      // A digit inside a name is not the member's value: NUE1 is 3, TUTORIAL1 is 5 and QX_EVT_0000
      // is 14. Default is 0, so it is what a zero-initialized match type means.
      Default = 0, Practice = 1, EasyBots = 2, NUE1 = 3, NUE2 = 4, TUTORIAL1 = 5, TUTORIAL2 = 6, TUTORIAL3 = 7,
      TUTORIAL4 = 8, TUTORIAL5 = 9, REPLAY = 10, TEST_BOT = 11, EXTERNAL_REPLAY = 12, TeamsFriendlyMatch = 13,
      // The suffixes skip 0009 and 0012 while the values run on without a gap. Adding 14 to the
      // suffix works up to QX_EVT_0008, which is 22, but for 0010 it gives 24, the value of
      // QX_EVT_0011. Convert through the member names, not by arithmetic.
      QX_EVT_0000 = 14, QX_EVT_0001 = 15, QX_EVT_0002 = 16, QX_EVT_0003 = 17, QX_EVT_0004 = 18,
      QX_EVT_0005 = 19, QX_EVT_0006 = 20, QX_EVT_0007 = 21, QX_EVT_0008 = 22, QX_EVT_0010 = 23,
      // This is a second friendly kind, far from TeamsFriendlyMatch at 13, so a check meant for
      // both has to name both.
      QX_EVT_0011 = 24, QX_EVT_0013 = 25, FriendlyMatchByCode = 26
  };
  BOOST_DESCRIBE_NESTED_ENUM(MatchType, Default, Practice, EasyBots, NUE1, NUE2, TUTORIAL1, TUTORIAL2,
                             TUTORIAL3, TUTORIAL4, TUTORIAL5, REPLAY, TEST_BOT, EXTERNAL_REPLAY,
                             TeamsFriendlyMatch, QX_EVT_0000, QX_EVT_0001, QX_EVT_0002, QX_EVT_0003,
                             QX_EVT_0004, QX_EVT_0005, QX_EVT_0006, QX_EVT_0007, QX_EVT_0008, QX_EVT_0010,
                             QX_EVT_0011, QX_EVT_0013, FriendlyMatchByCode)

  enum class MulliganType : int32_t {
      // A card count cannot be read from the number. Draw3 and Draw4 equal their counts, but
      // PickOutOf6 is 1, PickOutOf6Symmetric is 2 and PickFrom3Containers is 5.
      None = 0, PickOutOf6 = 1, PickOutOf6Symmetric = 2, Draw3 = 3, Draw4 = 4, PickFrom3Containers = 5,
      RejectNGetNRandomCards = 6
  };
  BOOST_DESCRIBE_NESTED_ENUM(MulliganType, None, PickOutOf6, PickOutOf6Symmetric, Draw3, Draw4,
                             PickFrom3Containers, RejectNGetNRandomCards)

  enum class CardType : int32_t { Creature = 0, Artifact = 1, Sorcery = 2, Trick = 3, Land = 4, Skill = 5 };
  // Creature is 0, so an unset card type reads as a creature. TargetType reuses some of these
  // names with bit values, for example Creature as 1 and Land as 32, so the two are matched by
  // name and not by casting.
  BOOST_DESCRIBE_NESTED_ENUM(CardType, Creature, Artifact, Sorcery, Trick, Land, Skill)

  enum class CardRarity : int32_t {
      Base = 0, Common = 1, Rare = 2, Epic = 3, Mythic = 4, Token = 5, Signature = 6
  };
  BOOST_DESCRIBE_NESTED_ENUM(CardRarity, Base, Common, Rare, Epic, Mythic, Token, Signature)

  enum class Color : int32_t { Colorless = 0, White = 1, Blue = 2, Black = 4, Red = 8, Green = 16 };
  // Each colour owns one bit, so a set is the OR of its members: White with Green is 1 + 16 = 17.
  // The sets run from 0 to 31 and index ColorSortLookupTable directly; entry 17 holds 13, which
  // lies among the pairs at 5 to 14. A value above 31 would be out of that table's range. The
  // description names only the six members here, so a combination such as 17 has no name of its
  // own.
  BOOST_DESCRIBE_NESTED_ENUM(Color, Colorless, White, Blue, Black, Red, Green)

  enum class QueryColor : int32_t { Colorless = 0, White = 1, Blue = 2, Black = 3, Red = 4, Green = 5 };
  // These values count up by one and hold a single colour, so they must not be cast to Color.
  // Black is 3 here, and 3 as a Color is White with Blue; Red is 4 here, and 4 as a Color is
  // Black. Colorless, White and Blue have the same number in both types, so a mistaken cast shows
  // up only from Black onward.
  BOOST_DESCRIBE_NESTED_ENUM(QueryColor, Colorless, White, Blue, Black, Red, Green)

  enum class KeyWords : int32_t {
      // Deathtouch is 0, so a zero-initialized value is a real keyword and not "no keyword". The
      // values reach 40, which rules them out as bit positions in a 32-bit mask: Upgrade, at 32,
      // is already one past the last bit.
      Deathtouch = 0, Undead = 1, Flying = 2, Spellward = 3, Spellcast = 4, Haste = 5, Shadowstrike = 6,
      Reach = 7, Trample = 8, Armor = 9, Dauntless = 10, Assail = 11, OnFire = 12, Stunned = 13, Debut = 14,
      Finale = 15, Attack = 16, CantAttack = 17, CantDefend = 18, Uncounterable = 19, Fight = 20,
      Breakthrough = 21, Changeling = 22, NonTargetable = 23, Charmed = 24, Blanked = 25, Untrickable = 26,
      Unstunnable = 27, MultiBlock = 28, MustBlock = 29, DamagesEnemy = 30, DamagesFriendly = 31, Upgrade = 32,
      UsesExtendedPawnSlot = 33, Miracle = 34, Moonlight = 35, Fleeting = 36, Heals = 37, Drain = 38,
      SpecialEffect = 39, Paincast = 40
  };
  BOOST_DESCRIBE_NESTED_ENUM(KeyWords, Deathtouch, Undead, Flying, Spellward, Spellcast, Haste, Shadowstrike,
                             Reach, Trample, Armor, Dauntless, Assail, OnFire, Stunned, Debut, Finale, Attack,
                             CantAttack, CantDefend, Uncounterable, Fight, Breakthrough, Changeling,
                             NonTargetable, Charmed, Blanked, Untrickable, Unstunnable, MultiBlock, MustBlock,
                             DamagesEnemy, DamagesFriendly, Upgrade, UsesExtendedPawnSlot, Miracle, Moonlight,
                             Fleeting, Heals, Drain, SpecialEffect, Paincast)

  enum class KeyWordsCheckType : int32_t { Equal = 0, Contains = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(KeyWordsCheckType, Equal, Contains)

  enum class KeywordIntDetailType : int32_t { Magnitude = 0, Timer = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(KeywordIntDetailType, Magnitude, Timer)

  enum class KeywordBoolDetailType : int32_t { Infinite = 0, Permanent = 1, Consumed = 2 };
  // Integer and boolean keyword details are numbered separately, each from 0. A bare stored number
  // is therefore ambiguous: 0 is Magnitude in the integer list and Infinite in this one, so the
  // kind has to be known before the number is read.
  BOOST_DESCRIBE_NESTED_ENUM(KeywordBoolDetailType, Infinite, Permanent, Consumed)

  enum class SubType : int32_t {
      // The values run without a gap from 0 to 60. A new member takes the next free number and
      // also needs its own BOOST_DESCRIBE_ENUM_ENTRY line below, because the written-out
      // description is not generated from this list.
      Angel = 0, Artificer = 1, Beast = 2, Blessing = 3, Civilian = 4, Construct = 5, Cleric = 6, Deal = 7,
      Demon = 8, Devil = 9, Dragon = 10, Elemental = 11, Elf = 12, Goblin = 13, Human = 14, Illusion = 15,
      Knight = 16, Merfolk = 17, Naga = 18, Ranger = 19, Rogue = 20, SeaMonster = 21, Shapeshifter = 22,
      Soldier = 23, Sphinx = 24, Spirit = 25, Titan = 26, Vampire = 27, Warrior = 28, Wizard = 29, Zombie = 30,
      Quillan = 31, Bird = 32, Pest = 33, Cat = 34, Dinosaur = 35, Dog = 36, Dwarf = 37, God = 38, Giant = 39,
      Vezovavara = 40, Leviathan = 41, Monster = 42, Mystic = 43, Ooze = 44, Pirate = 45, Plant = 46,
      // Unknown is 48 and not 0. A zero-initialized subtype is Angel, so code that means "unknown"
      // has to assign this member explicitly.
      Snake = 47, Unknown = 48, Upgrade = 49, Basic = 50, Barbarian = 51, Bard = 52, Fighter = 53, Monk = 54,
      Sorcerer = 55, Hornborn = 56, Warlock = 57, Werewolf = 58, Umbrak = 59, Class = 60
  };
  // More members than the describe macro takes: the same entries written out.
  BOOST_DESCRIBE_MAYBE_UNUSED friend BOOST_DESCRIBE_ENUM_BEGIN(SubType)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Angel)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Artificer)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Beast)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Blessing)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Civilian)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Construct)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Cleric)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Deal)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Demon)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Devil)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Dragon)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Elemental)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Elf)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Goblin)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Human)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Illusion)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Knight)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Merfolk)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Naga)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Ranger)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Rogue)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, SeaMonster)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Shapeshifter)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Soldier)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Sphinx)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Spirit)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Titan)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Vampire)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Warrior)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Wizard)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Zombie)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Quillan)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Bird)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Pest)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Cat)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Dinosaur)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Dog)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Dwarf)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, God)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Giant)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Vezovavara)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Leviathan)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Monster)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Mystic)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Ooze)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Pirate)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Plant)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Snake)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Unknown)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Upgrade)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Basic)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Barbarian)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Bard)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Fighter)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Monk)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Sorcerer)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Hornborn)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Warlock)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Werewolf)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Umbrak)
  BOOST_DESCRIBE_ENUM_ENTRY(SubType, Class)
  BOOST_DESCRIBE_ENUM_END(SubType)

  enum class ArtifactType : int32_t { Countdown = 1, Activation = 2, Targetable = 3, Reaction = 4 };
  // Numbering starts at 1, so a zero-initialized value matches no member, and a switch over the
  // four members needs a path for it.
  BOOST_DESCRIBE_NESTED_ENUM(ArtifactType, Countdown, Activation, Targetable, Reaction)

  enum class TargetType : int32_t {
      // Members combine by OR: Creature with Player is 1 + 4 = 5. Testing for one member takes a
      // mask, since 5 equals neither. None is the empty set, and masking with it gives 0 for every
      // value, so it can only be tested by equality.
      None = 0, Creature = 1, Artifact = 2, Player = 4, Card = 8, Game = 16, Land = 32, Enchantment = 64,
      TargetsInGraph = 128
  };
  BOOST_DESCRIBE_NESTED_ENUM(TargetType, None, Creature, Artifact, Player, Card, Game, Land, Enchantment,
                             TargetsInGraph)

  enum class PlayerType : int32_t { None = 0, Friendly = 1, Enemy = 2, Current = 4 };
  // Friendly with Enemy is 3, which does not include Current, a bit of its own at 4. A filter
  // meant to accept Current as well has to add that bit.
  BOOST_DESCRIBE_NESTED_ENUM(PlayerType, None, Friendly, Enemy, Current)

  enum class SelectionType : int32_t { Random = 0, PlayerChoice = 1, All = 2 };
  // All is a third choice of its own and not a union of the other two; these values are not bits.
  BOOST_DESCRIBE_NESTED_ENUM(SelectionType, Random, PlayerChoice, All)

  enum class SelectionDisplayType : int32_t { RightBottom = 1, TopCenter = 2, None = 4 };
  // None is 4 and no member is 0, so a zero-initialized value is not None. The values are powers
  // of two, yet the type is absent from the IsFlagsEnum specializations below.
  BOOST_DESCRIBE_NESTED_ENUM(SelectionDisplayType, RightBottom, TopCenter, None)

  enum class DraftOptions : int32_t {
      // AllCards stands between the player's and the opponent's sources, so the opponent's
      // counterpart is three higher: PlayerDeck 0 pairs with OpponentDeck 3, and PlayerGraveyard 1
      // with OpponentGraveyard 4.
      PlayerDeck = 0, PlayerGraveyard = 1, AllCards = 2, OpponentDeck = 3, OpponentGraveyard = 4
  };
  BOOST_DESCRIBE_NESTED_ENUM(DraftOptions, PlayerDeck, PlayerGraveyard, AllCards, OpponentDeck, OpponentGraveyard)

  enum class CombatType : int32_t { NotCombat = 0, PlayerCombat = 1, PawnCombat = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(CombatType, NotCombat, PlayerCombat, PawnCombat)

  enum class PawnCombatType : int32_t {
      // Sword is 0 and there is no member for "none", so an unset value reads as Sword.
      Sword = 0, Punch = 1, Claw = 2, Bite = 3, Zap = 4, Fireball = 5, Arrow = 6, Liquid = 7, Axe = 8,
      Dagger = 9, Hammer = 10, Mace = 11, Gas = 12, Rock = 13, Crystal = 14, Spear = 15, Horns = 16,
      EnergyBeam = 17, Sparkle = 18, Bearclaw = 19
  };
  BOOST_DESCRIBE_NESTED_ENUM(PawnCombatType, Sword, Punch, Claw, Bite, Zap, Fireball, Arrow, Liquid, Axe,
                             Dagger, Hammer, Mace, Gas, Rock, Crystal, Spear, Horns, EnergyBeam, Sparkle,
                             Bearclaw)

  enum class WayriderAuraType : int32_t { TargetedSpell = 0, PressAndHold = 1, SpawnCreature = 2, Passive = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(WayriderAuraType, TargetedSpell, PressAndHold, SpawnCreature, Passive)

  enum class AuraUIType : int32_t {
      // These numbers belong to this list alone. QuestCharacter reuses two of the names with other
      // values: Halder is 0 here and 6 there, Miren is 1 here and 0 there. Going from one type to
      // the other has to go by name.
      Halder = 0, Miren = 1, Keshel = 2, Ezmar = 3, Oskan = 4, Olkar = 5, Sulei = 6, Imbrel = 7, Vodrin = 8,
      Tamsel = 9, Brosk = 10, Valcor = 11, Tarvik = 12
  };
  BOOST_DESCRIBE_NESTED_ENUM(AuraUIType, Halder, Miren, Keshel, Ezmar, Oskan, Olkar, Sulei, Imbrel, Vodrin,
                             Tamsel, Brosk, Valcor, Tarvik)

  enum class AuraFlagType : int32_t {
      // Despite the word Flag in the type's name, the values count up by one and cannot be
      // combined. AuraHasPlayed OR DoesSupportAura is 1 | 2 = 3, which is AuraObjectShouldDisplay.
      AuraCanBePlayed = 0, AuraHasPlayed = 1, DoesSupportAura = 2, AuraObjectShouldDisplay = 3
  };
  BOOST_DESCRIBE_NESTED_ENUM(AuraFlagType, AuraCanBePlayed, AuraHasPlayed, DoesSupportAura, AuraObjectShouldDisplay)

  enum class AuraStatusType : int32_t { HasBeenPlayed = 0, DisplayGameObject = 1, DoesGameSupportAura = 2 };
  // This list covers much the same ground as AuraFlagType under other numbers: having been played
  // is 0 here and 1 there, displaying the object is 1 here and 3 there, and only support for auras
  // is 2 in both. A cast between the two therefore changes the meaning.
  BOOST_DESCRIBE_NESTED_ENUM(AuraStatusType, HasBeenPlayed, DisplayGameObject, DoesGameSupportAura)

  enum class EnchantmentPriority : int32_t { Common = 0, Early = 1, Late = 2 };
  // Ascending numbers do not run from early to late: Common, at 0, sorts before Early at 1.
  // Ordering by time needs an explicit mapping.
  BOOST_DESCRIBE_NESTED_ENUM(EnchantmentPriority, Common, Early, Late)

  enum class TurnBoundary : int32_t { Beginning = 0, End = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(TurnBoundary, Beginning, End)

  enum class TriggerType : int32_t { Debut = 0, GraphToRun = 1, PlayCard = 2, Finale = 3, IntroVO = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(TriggerType, Debut, GraphToRun, PlayCard, Finale, IntroVO)

  enum class EssentialTriggerGraphType : int32_t { None = 0, Debut = 1, Finale = 2, AfterSummon = 3, OnDying = 4 };
  // Debut and Finale also appear in TriggerType, with different numbers: 0 and 3 there, 1 and 2
  // here. Casting TriggerType::Debut to this type would give None.
  BOOST_DESCRIBE_NESTED_ENUM(EssentialTriggerGraphType, None, Debut, Finale, AfterSummon, OnDying)

  enum class GameHistoryListType : int32_t {
      // The position of the player's and the opponent's list within a pair varies. The opponent
      // comes first at 0 and 1, the player first at 2 and 3. PlayerPawnsSummonedThisTurn, at 11,
      // has no opponent partner at all; the next number is GlobalEnchantments. The other side's
      // list therefore cannot be found by adding or subtracting 1.
      PreviousTurnOpponentAttackers = 0, PreviousTurnPlayersAttackers = 1, PlayerPawnDestroyedThisTurn = 2,
      OpponentPawnDestroyedThisTurn = 3, ObjectsDamagedThisTurn = 4, ObjectsDamagedOpponentsTurn = 5,
      AttackingPawnsBlockedThisTurn = 6, CardsPlayedByPlayer = 7, CardsPlayedByOpponent = 8,
      CardsInPlayerInitialDeck = 9, CardsInOpponentInitialDeck = 10, PlayerPawnsSummonedThisTurn = 11,
      GlobalEnchantments = 12, DraftCardsPlayedThisTurnByPlayer = 13, DraftCardsPlayedThisTurnByOpponent = 14,
      PlayerDeclaredAttackers = 15, OpponentDeclaredAttackers = 16, DamageDoneToTargetsThisTurn = 17,
      DamageDoneToTargetsLastTurn = 18, ManaSpentThisTurn = 19, CardsPlayedThisTurn = 20,
      // The names from PreviousTurnAttackers at 23 to DeclaredAttackers at 29 carry no side,
      // although earlier members name one for the same kind of list: CardsPlayed is 25, beside
      // CardsPlayedByPlayer at 7 and CardsPlayedByOpponent at 8. The two forms are separate
      // values, so a switch has to handle each.
      EnteredGraveyardThisTurn = 21, PawnsTargetedThisTurn = 22, PreviousTurnAttackers = 23,
      PawnDestroyedThisTurn = 24, CardsPlayed = 25, CardsInInitialDeck = 26, PawnsSummonedThisTurn = 27,
      DraftCardsPlayedThisTurn = 28, DeclaredAttackers = 29, DamageDoneToTargetsTotal = 30
  };
  BOOST_DESCRIBE_NESTED_ENUM(GameHistoryListType, PreviousTurnOpponentAttackers, PreviousTurnPlayersAttackers,
                             PlayerPawnDestroyedThisTurn, OpponentPawnDestroyedThisTurn, ObjectsDamagedThisTurn,
                             ObjectsDamagedOpponentsTurn, AttackingPawnsBlockedThisTurn, CardsPlayedByPlayer,
                             CardsPlayedByOpponent, CardsInPlayerInitialDeck, CardsInOpponentInitialDeck,
                             PlayerPawnsSummonedThisTurn, GlobalEnchantments, DraftCardsPlayedThisTurnByPlayer,
                             DraftCardsPlayedThisTurnByOpponent, PlayerDeclaredAttackers,
                             OpponentDeclaredAttackers, DamageDoneToTargetsThisTurn,
                             DamageDoneToTargetsLastTurn, ManaSpentThisTurn, CardsPlayedThisTurn,
                             EnteredGraveyardThisTurn, PawnsTargetedThisTurn, PreviousTurnAttackers,
                             PawnDestroyedThisTurn, CardsPlayed, CardsInInitialDeck, PawnsSummonedThisTurn,
                             DraftCardsPlayedThisTurn, DeclaredAttackers, DamageDoneToTargetsTotal)

  enum class BattleSceneComponents : int32_t {
      // An opponent's component has no fixed distance from the player's: ManaBar 1 pairs with 2,
      // PlayerDeck 4 with 5, WayriderPortrait 3 with 17 and WRPower 12 with 20. Code that mirrors
      // a component to the other side needs a table of pairs.
      None = 0, ManaBar = 1, OpponentManaBar = 2, WayriderPortrait = 3, PlayerDeck = 4, OpponentDeck = 5,
      MiddleOfHand = 6, MiddleOfOpponentHand = 7, ArtifactGround = 8, Graveyard = 9, ArenaCenter = 10,
      Target = 11, WRPower = 12, ManaBar_Top = 13, OpponentManaBar_Top = 14, ManaBar_Center = 15,
      // Members with a suffix such as _Top, _Center or _Edge are values of their own, not
      // modifiers added to a base member, so a check for WayriderPortrait does not match
      // WayriderPortrait_Edge.
      OpponentManaBar_Center = 16, OpponentWayriderPortrait = 17, WayriderPortrait_Edge = 18,
      OpponentWayriderPortrait_Edge = 19, OpponentWRPower = 20, PlayerDeck_Edge = 21, OpponentDeck_Edge = 22,
      WayriderPortrait_Center = 23, OppoWayriderPortrait_Center = 24, PlayerFieldCenter = 25,
      OpponentFieldCenter = 26, PlayerHealthFrame = 27, OpponentHealthFrame = 28
  };
  BOOST_DESCRIBE_NESTED_ENUM(BattleSceneComponents, None, ManaBar, OpponentManaBar, WayriderPortrait,
                             PlayerDeck, OpponentDeck, MiddleOfHand, MiddleOfOpponentHand, ArtifactGround,
                             Graveyard, ArenaCenter, Target, WRPower, ManaBar_Top, OpponentManaBar_Top,
                             ManaBar_Center, OpponentManaBar_Center, OpponentWayriderPortrait,
                             WayriderPortrait_Edge, OpponentWayriderPortrait_Edge, OpponentWRPower,
                             PlayerDeck_Edge, OpponentDeck_Edge, WayriderPortrait_Center,
                             OppoWayriderPortrait_Center, PlayerFieldCenter, OpponentFieldCenter,
                             PlayerHealthFrame, OpponentHealthFrame)

  enum class OperationType : int32_t {
      Add = 0, Subtract = 1, Multiply = 2, Divide = 3, ClampMin = 4, ClampMax = 5
  };
  BOOST_DESCRIBE_NESTED_ENUM(OperationType, Add, Subtract, Multiply, Divide, ClampMin, ClampMax)

  enum class ListOperationType : int32_t { Union = 0, Exclude = 1, Intersect = 2, Flip = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(ListOperationType, Union, Exclude, Intersect, Flip)

  enum class DSOperationType : int32_t { Add = 0, Remove = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(DSOperationType, Add, Remove)

  enum class RoundOffType : int32_t { RoundUp = 0, RoundDown = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(RoundOffType, RoundUp, RoundDown)

  enum class LogicSigns : int32_t {
      // The order is symmetric: 5 minus a value gives the negated comparison. EqualTo 0 pairs with
      // NotEqual 5, LessThanEqualTo 1 with GreaterThan 4, and LessThan 2 with GreaterThanEqualTo
      // 3. A member inserted in the middle would break this as well as the stored numbers.
      EqualTo = 0, LessThanEqualTo = 1, LessThan = 2, GreaterThanEqualTo = 3, GreaterThan = 4, NotEqual = 5
  };
  BOOST_DESCRIBE_NESTED_ENUM(LogicSigns, EqualTo, LessThanEqualTo, LessThan, GreaterThanEqualTo, GreaterThan,
                             NotEqual)

  enum class CardVariableFilterType : int32_t {
      // Even values pick the highest and odd values the lowest, and half the value, rounded down,
      // picks the attribute: LowestManaCost is 3, so attribute 1. That attribute order is power,
      // mana cost, health, whereas the three enumerations that follow put mana cost before power.
      HighestPower = 0, LowestPower = 1, HighestManaCost = 2, LowestManaCost = 3, HighestHealth = 4,
      LowestHealth = 5
  };
  BOOST_DESCRIBE_NESTED_ENUM(CardVariableFilterType, HighestPower, LowestPower, HighestManaCost, LowestManaCost,
                             HighestHealth, LowestHealth)

  enum class CardNumericalFilterType : int32_t { ByManaCost = 0, ByPower = 1, ByHealth = 2, ByColorCount = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(CardNumericalFilterType, ByManaCost, ByPower, ByHealth, ByColorCount)

  enum class NetPlayablePropertyType : int32_t { ManaCost = 0, Power = 1, Health = 2, BaseMaxHealth = 3 };
  // The first three numbers mean the same attributes as in CardNumericalFilterType, but 3 is
  // BaseMaxHealth here and ByColorCount there. A cast between the two types appears to work until
  // it meets that value.
  BOOST_DESCRIBE_NESTED_ENUM(NetPlayablePropertyType, ManaCost, Power, Health, BaseMaxHealth)

  enum class BlackboardVariableSelection : int32_t {
      ManaCost = 0, Power = 1, Health = 2, MaxHealth = 3, TurnSpawned = 4
  };
  // Each member name is also the text of a string constant below (ManaCost, Power, Health,
  // MaxHealth, TurnSpawned). Value 3 is MaxHealth, while in NetPlayablePropertyType it is
  // BaseMaxHealth, and those are two different variable names.
  BOOST_DESCRIBE_NESTED_ENUM(BlackboardVariableSelection, ManaCost, Power, Health, MaxHealth, TurnSpawned)

  enum class CopyMode : int32_t { ManaCost = 1, Power = 2, Toughness = 4, Keywords = 8 };
  // The members are bits: ManaCost with Power is 3 and all four together are 15. There is no named
  // member for the empty set, so copying nothing is a plain 0. Toughness is this list's own word;
  // there is no Health member here.
  BOOST_DESCRIBE_NESTED_ENUM(CopyMode, ManaCost, Power, Toughness, Keywords)

  enum class BuffCopyMode : int32_t { Exact = 0, Shallow = 1, MigratePermanentAdditions = 2 };
  // Unlike CopyMode, these are exclusive choices counted from 0. Shallow OR
  // MigratePermanentAdditions would be 3, which is no member.
  BOOST_DESCRIBE_NESTED_ENUM(BuffCopyMode, Exact, Shallow, MigratePermanentAdditions)

  enum class IndexPosition : int32_t { First = 0, Last = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(IndexPosition, First, Last)

  enum class GUIDType : int32_t { Card = 1, Playable = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(GUIDType, Card, Playable)

  enum class Cost : int32_t { Rage = 0 };
  BOOST_DESCRIBE_NESTED_ENUM(Cost, Rage)

  enum class CardPoolCategoryType : int32_t {
      // One bit stands for each category, so a pool can use several at once: ByCardType with
      // ByColor is 1 + 4 = 5, and all eleven together are 2047. The next free bit is 2048. The
      // type says which categories apply, not which value is wanted within a category.
      ByCardType = 1, ByCardSubType = 2, ByColor = 4, ByRarity = 8, ByLegendary = 16, ByCardSet = 32,
      ByKeyWord = 64, ByManaCost = 128, ByPower = 256, ByHealth = 512, ByColorCount = 1024
  };
  BOOST_DESCRIBE_NESTED_ENUM(CardPoolCategoryType, ByCardType, ByCardSubType, ByColor, ByRarity, ByLegendary,
                             ByCardSet, ByKeyWord, ByManaCost, ByPower, ByHealth, ByColorCount)

  enum class ProxyCardTypeForPools : int32_t { Creature = 1, Artifact = 2, Sorcery = 4, Trick = 8 };
  // The bit for a card type is 1 shifted left by its CardType value: Creature 0 gives 1 and Trick
  // 3 gives 8. Land and Skill have no bit here, so shifting those two gives 16 and 32, which name
  // no member.
  BOOST_DESCRIBE_NESTED_ENUM(ProxyCardTypeForPools, Creature, Artifact, Sorcery, Trick)

  enum class ProxyCardRarityForPools : int32_t {
      Base = 1, Common = 2, Rare = 4, Epic = 8, Mythic = 16, Token = 32, Signature = 64
  };
  // Every CardRarity has its bit here, 1 shifted left by the rarity's value: Base 0 gives 1, Epic
  // 3 gives 8, Signature 6 gives 64, and all seven make 127. Renumbering either enumeration alone
  // would break the match.
  BOOST_DESCRIBE_NESTED_ENUM(ProxyCardRarityForPools, Base, Common, Rare, Epic, Mythic, Token, Signature)

  enum class QuestGoal : int32_t {
      // Attack is 0, so an unset goal reads as Attack. Some names recur elsewhere with unrelated
      // numbers, such as Draw, which is 6 here and 9 in MatchEndReason.
      Attack = 0, Buff = 1, Complete = 2, Counter = 3, Donate = 4, Damage = 5, Draw = 6, WRGainLife = 7,
      WRGainMana = 8, Heal = 9, KO = 10, Play = 11, Stun = 12, Win = 13, JoinTeam = 14
  };
  BOOST_DESCRIBE_NESTED_ENUM(QuestGoal, Attack, Buff, Complete, Counter, Donate, Damage, Draw, WRGainLife,
                             WRGainMana, Heal, KO, Play, Stun, Win, JoinTeam)

  enum class QuestType : int32_t { Pinned = 0, Rotating = 1, Always = 2, NUE = 3, Daily = 4, Team = 5 };
  // IsPinned accepts Pinned 0, NUE 3 and Daily 4. The group is not a numeric range, since Rotating
  // 1 and Always 2 lie inside it, and a new quest type counts as not pinned until that function
  // names it.
  BOOST_DESCRIBE_NESTED_ENUM(QuestType, Pinned, Rotating, Always, NUE, Daily, Team)

  enum class QuestCharacter : int32_t {
      Miren = 0, Sedrine = 1, Lioma = 2, GoblinFan = 3, Pyrelle = 4, Wumple = 5, Halder = 6, Brakkel = 7
  };
  BOOST_DESCRIBE_NESTED_ENUM(QuestCharacter, Miren, Sedrine, Lioma, GoblinFan, Pyrelle, Wumple, Halder, Brakkel)

  enum class MenuContext : int32_t {
      // Contexts count up by one, so a value names one place and cannot be combined. MenuState
      // shares many of these names but uses bits: Store is 3 here and 4 there, and 3 as a
      // MenuState is Main with Collection.
      None = 0, Main = 1, Collection = 2, Store = 3, Guild = 4, News = 5, Forge = 6, League = 7,
      WayriderSelect = 8, Inspect = 9, NewDeck = 10, DeckInspect = 11, DeckEdit = 12, ForgeSelect = 13,
      PackOpen = 14, Rewards = 15, ChestRewards = 16, ForgeReward = 17, Battle = 18, StoreConfirmation = 19,
      WayriderInspect = 20, CreateTeam = 21, Settings = 22, Tutorial = 23, OrloTalking1 = 24, OrloTalking2 = 25,
      CardExplosion = 26, WayriderMontageVideo = 27, RewardsFlowComplete = 28, IntroMatchMakingDialog = 29,
      DeckFeed = 30, ModeSelect = 31, EventDetails = 32, ShowChallenges = 33, UnownedWrSelected = 34,
      // All is an ordinary value here, not a mask. Code that wants it to match every context has
      // to compare with it explicitly; masking with 37 would give arbitrary results.
      StandardMode = 35, TrainingMode = 36, All = 37
  };
  BOOST_DESCRIBE_NESTED_ENUM(MenuContext, None, Main, Collection, Store, Guild, News, Forge, League,
                             WayriderSelect, Inspect, NewDeck, DeckInspect, DeckEdit, ForgeSelect, PackOpen,
                             Rewards, ChestRewards, ForgeReward, Battle, StoreConfirmation, WayriderInspect,
                             CreateTeam, Settings, Tutorial, OrloTalking1, OrloTalking2, CardExplosion,
                             WayriderMontageVideo, RewardsFlowComplete, IntroMatchMakingDialog, DeckFeed,
                             ModeSelect, EventDetails, ShowChallenges, UnownedWrSelected, StandardMode,
                             TrainingMode, All)

  enum class MenuState : int32_t {
      // Each state from Main to LeaguePlay has one bit, 2^0 to 2^29, so several menus can be
      // described by one value: Store with Forge is 4 + 32 = 36. Testing for a state takes a mask.
      // MatchType here is only a member's name and has no link to the MatchType enumeration.
      None = 0, Main = 1, Collection = 2, Store = 4, Guild = 8, News = 16, Forge = 32, League = 64,
      WayriderSelect = 128, MatchType = 256, PlayerProfile = 512, BuyGold = 1024, BuyGems = 2048, Play = 4096,
      Settings = 8192, ForgeSelect = 16384, PackOpen = 32768, ForgeChoose = 65536, StorePurchase = 131072,
      WRRecruit = 262144, CollectionDeckEdit = 524288, CollectionSortBy = 1048576, CollectionAll = 2097152,
      CollectionOwned = 4194304, CollectionUnowned = 8388608, CollectionFilter = 16777216,
      ModeSelect = 33554432, Close = 67108864, OtherSettingsButtons = 134217728, Tutorial = 268435456,
      // All sets the 31 bits below the sign bit. That includes 2^30, which has no named member, so
      // OR-ing every named state gives 1073741823 and does not equal All. A new state can take
      // 2^30 and is already covered by it.
      LeaguePlay = 536870912, All = 2147483647
  };
  BOOST_DESCRIBE_NESTED_ENUM(MenuState, None, Main, Collection, Store, Guild, News, Forge, League,
                             WayriderSelect, MatchType, PlayerProfile, BuyGold, BuyGems, Play, Settings,
                             ForgeSelect, PackOpen, ForgeChoose, StorePurchase, WRRecruit, CollectionDeckEdit,
                             CollectionSortBy, CollectionAll, CollectionOwned, CollectionUnowned,
                             CollectionFilter, ModeSelect, Close, OtherSettingsButtons, Tutorial, LeaguePlay,
                             All)

  enum class MarketingEventType : int32_t {
      // Boost.Describe reports the identifiers themselves as the names, so their spelling and case
      // are data: Quarn_NUECompletion and QUARN_navMain begin differently, and a case-sensitive
      // search for the prefix "QUARN_" finds only the second.
      PlayerLogin = 0, SceneTransistion = 1, Quarn_NUECompletion = 2, QUARN_navMain = 3, QUARN_navShop = 4,
      QUARN_purchaseFirst = 5, QUARN_purchase = 6, QUARN_promoteLevel = 7, QUARN_promoteLeague = 8,
      QUARN_craftRequest = 9, QUARN_postAccountCreate = 10, QUARN_win = 11
  };
  BOOST_DESCRIBE_NESTED_ENUM(MarketingEventType, PlayerLogin, SceneTransistion, Quarn_NUECompletion,
                             QUARN_navMain, QUARN_navShop, QUARN_purchaseFirst, QUARN_purchase,
                             QUARN_promoteLevel, QUARN_promoteLeague, QUARN_craftRequest,
                             QUARN_postAccountCreate, QUARN_win)

  // ---- names of blackboard variables and graph triggers ----
  static constexpr std::string_view Target = "Target";
  // From Target to OnSpiritUnchained the text is the same as the identifier; the compiler does not
  // enforce this, so keep the two alike when adding an entry. Using a constant turns a mistyped
  // name into a compile error, where a mistyped literal would simply be a different name at run
  // time.
  static constexpr std::string_view TargetCombat = "TargetCombat";
  static constexpr std::string_view IsDeathGraphDone = "IsDeathGraphDone";
  static constexpr std::string_view AttackerList = "AttackerList";
  static constexpr std::string_view DefenderList = "DefenderList";
  // Multiplier and adder are separate names, and nothing here fixes the order in which they apply.
  // The order matters: power 4 with multiplier 2 and adder 1 gives 9 when multiplied first and 10
  // when added first.
  static constexpr std::string_view AttackerPowerMultiplier = "AttackerPowerMultiplier";
  static constexpr std::string_view AttackerPowerAdder = "AttackerPowerAdder";
  static constexpr std::string_view DefenderPowerMultiplier = "DefenderPowerMultiplier";
  static constexpr std::string_view DefenderPowerAdder = "DefenderPowerAdder";
  static constexpr std::string_view TargetEnchantment = "TargetEnchantment";
  static constexpr std::string_view PawnToReplace = "PawnToReplace";
  static constexpr std::string_view KeyWordsToGive = "KeyWordsToGive";
  static constexpr std::string_view StatBuffs = "StatBuffs";
  static constexpr std::string_view ManaBuffs = "ManaBuffs";
  static constexpr std::string_view TargetKeyword = "TargetKeyword";
  static constexpr std::string_view PortraitImage = "PortraitImage";
  static constexpr std::string_view FieldIndex = "FieldIndex";
  static constexpr std::string_view LivingID = "LivingID";
  static constexpr std::string_view ArtifactID = "ArtifactID";
  static constexpr std::string_view CardID = "CardID";
  static constexpr std::string_view PawnID = "PawnID";
  static constexpr std::string_view PawnLivingID = "PawnLivingID";
  static constexpr std::string_view SpawnCardID = "SpawnCardID";
  static constexpr std::string_view CardBeingCastID = "CardBeingCastID";
  // Several names begin with the same word, and each is a complete key: Damage, DamageDone,
  // DamageDoneTarget and DamageTaken are unrelated to a lookup that compares whole strings. A
  // search by prefix "Damage" would catch all of them and others further down.
  static constexpr std::string_view Damage = "Damage";
  static constexpr std::string_view DamageDone = "DamageDone";
  static constexpr std::string_view DamageAmount = "DamageAmount";
  static constexpr std::string_view DamageDoneTarget = "DamageDoneTarget";
  static constexpr std::string_view DamageTaken = "DamageTaken";
  static constexpr std::string_view TargetEndHealth = "TargetEndHealth";
  static constexpr std::string_view TrampleTargetHealth = "TrampleTargetHealth";
  static constexpr std::string_view TrampleTarget = "TrampleTarget";
  static constexpr std::string_view SyncIndex = "SyncIndex";
  static constexpr std::string_view DamageMultiplier = "DamageMultiplier";
  static constexpr std::string_view LowDamageThreshold = "LowDamageThreshold";
  static constexpr std::string_view HighDamageThreshold = "HighDamageThreshold";
  static constexpr std::string_view IsLowDamage = "IsLowDamage";
  static constexpr std::string_view IsHighDamage = "IsHighDamage";
  static constexpr std::string_view ManaCost = "ManaCost";
  static constexpr std::string_view AuraUIAutoUpdateVar = "AuraUIAutoUpdateVar";
  static constexpr std::string_view ManaFilter = "ManaFilter";
  static constexpr std::string_view CounteredCardManaCost = "CounteredCardManaCost";
  static constexpr std::string_view WayriderLifeTotal = "WayriderLifeTotal";
  static constexpr std::string_view Heal = "Heal";
  static constexpr std::string_view PerformSubstitution = "PerformSubstitution";
  static constexpr std::string_view ID = "ID";
  static constexpr std::string_view Power = "Power";
  static constexpr std::string_view BasePower = "BasePower";
  // Canon, base and plain forms are distinct names: CanonPower, BasePower and Power, or
  // CanonHealth, BaseMaxHealth, MaxHealth and Health. Choose by the exact meaning wanted, because
  // nothing here links one form to another.
  static constexpr std::string_view CanonHealth = "CanonHealth";
  static constexpr std::string_view CanonPower = "CanonPower";
  static constexpr std::string_view CanonManaCost = "CanonManaCost";
  static constexpr std::string_view PowerMultiplier = "PowerMultiplier";
  // The word order is the only difference from DamageMultiplier above. Both are valid constants of
  // the same type, so the compiler does not notice when one is used for the other.
  static constexpr std::string_view MultiplierDamage = "MultiplierDamage";
  static constexpr std::string_view Health = "Health";
  static constexpr std::string_view MaxHealth = "MaxHealth";
  static constexpr std::string_view BaseMaxHealth = "BaseMaxHealth";
  static constexpr std::string_view ManaBondChange = "ManaBondChange";
  static constexpr std::string_view HealthBuff = "HealthBuff";
  static constexpr std::string_view PowerBuff = "PowerBuff";
  static constexpr std::string_view HealthNerf = "HealthNerf";
  static constexpr std::string_view PowerNerf = "PowerNerf";
  static constexpr std::string_view KeywordRemoved = "KeywordRemoved";
  static constexpr std::string_view PlayerTarget = "PlayerTarget";
  static constexpr std::string_view GameHistoryType = "GameHistoryType";
  static constexpr std::string_view TurnsStunned = "TurnsStunned";
  static constexpr std::string_view TrickPriority = "TrickPriority";
  static constexpr std::string_view PriorityOfEnchantment = "PriorityOfEnchantment";
  static constexpr std::string_view TargetSubType = "TargetSubType";
  static constexpr std::string_view ApplyToSelf = "ApplyToSelf";
  static constexpr std::string_view WhichTypes = "WhichTypes";
  static constexpr std::string_view WhichOwners = "WhichOwners";
  static constexpr std::string_view IsCountered = "IsCountered";
  static constexpr std::string_view TargetCardType = "TargetCardType";
  static constexpr std::string_view AudioCombatVO = "AudioCombatVO";
  static constexpr std::string_view AudioSpawnVO = "AudioSpawnVO";
  static constexpr std::string_view AudioDeathVO = "AudioDeathVO";
  static constexpr std::string_view ZoneType = "ZoneType";
  static constexpr std::string_view CastFromZone = "CastFromZone";
  static constexpr std::string_view TurnSpawned = "TurnSpawned";
  static constexpr std::string_view TargetChosenDraft = "TargetChosenDraft";
  static constexpr std::string_view TargetChosenHandSelection = "TargetChosenHandSelection";
  static constexpr std::string_view GUIDsOfPossibleCards = "GUIDsOfPossibleCards";
  static constexpr std::string_view FinalLocation = "FinalLocation";
  static constexpr std::string_view SourceLocation = "SourceLocation";
  static constexpr std::string_view MoveToLocation = "MoveToLocation";
  static constexpr std::string_view NumberOfCardsDrawnThisTurn = "NumberOfCardsDrawnThisTurn";
  static constexpr std::string_view CostReductionAmount = "CostReductionAmount";
  static constexpr std::string_view TargetSource = "TargetSource";
  static constexpr std::string_view TargetCardMoved = "TargetCardMoved";
  static constexpr std::string_view TargetCardCasted = "TargetCardCasted";
  static constexpr std::string_view TargetCardMilled = "TargetCardMilled";
  static constexpr std::string_view LogicSign = "LogicSign";
  static constexpr std::string_view NumberOfTurnsEffectLasts = "NumberOfTurnsEffectLasts";
  static constexpr std::string_view VariablesToCopy = "VariablesToCopy";
  static constexpr std::string_view CardLivingID = "CardLivingID";
  static constexpr std::string_view WasPawnReplaced = "WasPawnReplaced";
  static constexpr std::string_view OnCombatMessages = "OnCombatMessages";
  static constexpr std::string_view DestroyMessages = "DestroyMessages";
  static constexpr std::string_view TargetAffected = "TargetAffected";
  static constexpr std::string_view TargetCardInGraveyard = "TargetCardInGraveyard";
  static constexpr std::string_view OnGraveyardUpdate = "OnGraveyardUpdate";
  static constexpr std::string_view IsCardAdded = "IsCardAdded";
  static constexpr std::string_view TargetPawnDied = "TargetPawnDied";
  static constexpr std::string_view ResetHealthValue = "ResetHealthValue";
  static constexpr std::string_view DescriptionPlaceholders = "DescriptionPlaceholders";
  static constexpr std::string_view Rarity = "Rarity";
  static constexpr std::string_view WayriderId = "WayriderId";
  static constexpr std::string_view SetId = "SetId";
  static constexpr std::string_view IsLegendary = "IsLegendary";
  static constexpr std::string_view Foil = "Foil";
  static constexpr std::string_view TriggerGraphType = "TriggerGraphType";
  static constexpr std::string_view EnchantmentsFromSource = "EnchantmentsFromSource";
  static constexpr std::string_view IsBulkAction = "IsBulkAction";
  static constexpr std::string_view LastOfBulkAction = "LastOfBulkAction";
  static constexpr std::string_view BulkCardCount = "BulkCardCount";
  static constexpr std::string_view CreatedBy = "CreatedBy";
  static constexpr std::string_view CreatedByDebug = "CreatedByDebug";
  static constexpr std::string_view IsOngoingEffect = "IsOngoingEffect";
  static constexpr std::string_view SkipDraw = "SkipDraw";
  static constexpr std::string_view IsFlip = "IsFlip";
  static constexpr std::string_view PlayCardBehaviour = "PlayCardBehaviour";
  static constexpr std::string_view PlayWayriderAura = "PlayWayriderAura";
  static constexpr std::string_view PlayAuraValidateBehaviour = "PlayAuraValidateBehaviour";
  static constexpr std::string_view BeforeWayriderDeath = "BeforeWayriderDeath";
  static constexpr std::string_view DamageSource = "DamageSource";
  static constexpr std::string_view DamageTarget = "DamageTarget";
  static constexpr std::string_view ParameterName = "ParameterName";
  static constexpr std::string_view OnTurnEnd = "OnTurnEnd";
  static constexpr std::string_view OnTurnBegin = "OnTurnBegin";
  static constexpr std::string_view OnPlayerManaBondChange = "OnPlayerManaBondChange";
  static constexpr std::string_view OnPlayerStandardManaChange = "OnPlayerStandardManaChange";
  static constexpr std::string_view OnBlock = "OnBlock";
  static constexpr std::string_view OnNewKeywordAdded = "OnNewKeywordAdded";
  static constexpr std::string_view OnKeywordTriggered = "OnKeywordTriggered";
  static constexpr std::string_view OnKeywordRemoved = "OnKeywordRemoved";
  static constexpr std::string_view OnCardSpawnBehaviour = "OnCardSpawnBehaviour";
  static constexpr std::string_view AfterCardMoved = "AfterCardMoved";
  static constexpr std::string_view OnCardDrawnBehaviour = "OnCardDrawnBehaviour";
  static constexpr std::string_view OnCardDiscarded = "OnCardDiscarded";
  // This text ends in "Behavior", while others around it, such as PostCardCastBehaviour, end in
  // "Behaviour", and OnCardDiscarded has no such ending. Trigger names cannot be recognized by a
  // common suffix, and the spelling is part of the key.
  static constexpr std::string_view OnCardMilledBehavior = "OnCardMilledBehavior";
  static constexpr std::string_view PostCardCastBehaviour = "PostCardCastBehaviour";
  static constexpr std::string_view AfterTargeting = "AfterTargeting";
  static constexpr std::string_view AfterOwnershipChanged = "AfterOwnershipChanged";
  static constexpr std::string_view AfterFight = "AfterFight";
  static constexpr std::string_view OnReturnedFromGraveyard = "OnReturnedFromGraveyard";
  static constexpr std::string_view BeforeDamage = "BeforeDamage";
  static constexpr std::string_view WhenCombatDamage = "WhenCombatDamage";
  static constexpr std::string_view AfterPawnDied = "AfterPawnDied";
  static constexpr std::string_view WhenTransformed = "WhenTransformed";
  static constexpr std::string_view OnDamage = "OnDamage";
  static constexpr std::string_view AfterDamage = "AfterDamage";
  static constexpr std::string_view OnGameStart = "OnGameStart";
  static constexpr std::string_view OnAttackerSelected = "OnAttackerSelected";
  static constexpr std::string_view IsAttacking = "IsAttacking";
  static constexpr std::string_view TargetableObjects = "TargetableObjects";
  static constexpr std::string_view ConditionMet = "ConditionMet";
  static constexpr std::string_view AffectsEntireBoard = "AffectsEntireBoard";
  static constexpr std::string_view DefendableObjects = "DefendableObjects";
  static constexpr std::string_view DefendebleObjTillEndOfTurn = "DefendebleObjTillEndOfTurn";
  static constexpr std::string_view CanBeActivated = "CanBeActivated";
  // AuraFlagType has a member with this same identifier. The two coexist because the enumerations
  // are scoped (enum class); as plain enums their members would enter the struct's scope, where
  // names such as ManaCost and Power would clash with these constants and with each other.
  static constexpr std::string_view AuraCanBePlayed = "AuraCanBePlayed";
  static constexpr std::string_view OnCompleteTriggerGraph = "OnCompleteTriggerGraph";
  static constexpr std::string_view OnPawnDyingBehaviour = "OnPawnDyingBehaviour";
  static constexpr std::string_view OnPawnAttackBehaviour = "OnPawnAttackBehaviour";
  static constexpr std::string_view OnPawnDefendBehaviour = "OnPawnDefendBehaviour";
  static constexpr std::string_view OnSpellCastBehaviour = "OnSpellCastBehaviour";
  static constexpr std::string_view OnTrickActivationToggled = "OnTrickActivationToggled";
  static constexpr std::string_view OnTrickCastBehaviour = "OnTrickCastBehaviour";
  static constexpr std::string_view DauntlessBehaviour = "DauntlessBehaviour";
  static constexpr std::string_view DebutBehaviour = "DebutBehaviour";
  static constexpr std::string_view FinaleBehaviour = "FinaleBehaviour";
  static constexpr std::string_view RelentlessBehaviour = "RelentlessBehaviour";
  static constexpr std::string_view PaincastBehaviour = "PaincastBehaviour";
  static constexpr std::string_view MoonlightEffectsBehaviour = "MoonlightEffectsBehaviour";
  static constexpr std::string_view PreUserChoiceVFX = "PreUserChoiceVFX";
  static constexpr std::string_view PostUserChoiceVFX = "PostUserChoiceVFX";
  static constexpr std::string_view OnSpawnBehaviour = "OnSpawnBehaviour";
  static constexpr std::string_view OnActivationBehaviour = "OnActivationBehaviour";
  static constexpr std::string_view AfterArtifactActivated = "AfterArtifactActivated";
  static constexpr std::string_view TargetSourcePawn = "TargetSourcePawn";
  static constexpr std::string_view GraphToGive = "GraphToGive";
  static constexpr std::string_view GraphIDToRemove = "GraphIDToRemove";
  static constexpr std::string_view RequiresActionOnTarget = "RequiresActionOnTarget";
  static constexpr std::string_view LateTriggeredCard = "LateTriggeredCard";
  static constexpr std::string_view OnBlockingCompleteBehaviour = "OnBlockingCompleteBehaviour";
  static constexpr std::string_view OnAttackPhaseCompleteBehaviour = "OnAttackPhaseCompleteBehaviour";
  static constexpr std::string_view OverrideCanAttack = "OverrideCanAttack";
  static constexpr std::string_view WhenTargeted = "WhenTargeted";
  static constexpr std::string_view OnPawnBoardUpdated = "OnPawnBoardUpdated";
  static constexpr std::string_view SpellwardBehaviour = "SpellwardBehaviour";
  static constexpr std::string_view OnHealthVariableChange = "OnHealthVariableChange";
  static constexpr std::string_view GraphToRun = "GraphToRun";
  static constexpr std::string_view TurnNumber = "TurnNumber";
  static constexpr std::string_view Bot = "Bot";
  static constexpr std::string_view GUIDsOfEnchantmentsCreated = "GUIDsOfEnchantmentsCreated";
  static constexpr std::string_view TargetEnchantmentsCreated = "TargetEnchantmentsCreated";
  static constexpr std::string_view TargetEnchantmentSource = "TargetEnchantmentSource";
  static constexpr std::string_view TrickActivated = "TrickActivated";
  static constexpr std::string_view TargetCast = "TargetCast";
  static constexpr std::string_view VariantId = "VariantId";
  static constexpr std::string_view AbilityImplementationCard = "AbilityImplementationCard";
  static constexpr std::string_view DontAllowEnchantmentsCopyUpdateTargetAffected = "DontAllowEnchantmentsCopyUpdateTargetAffected";
  static constexpr std::string_view LandEvent = "LandEvent";
  static constexpr std::string_view IntroVOBehaviour = "IntroVOBehaviour";
  static constexpr std::string_view OnEnchantmentCreated = "OnEnchantmentCreated";
  static constexpr std::string_view BeforeEnchantmentDestroyed = "BeforeEnchantmentDestroyed";
  static constexpr std::string_view HealingModifierBehaviour = "HealingModifierBehaviour";
  static constexpr std::string_view DamageModifierBehaviour = "DamageModifierBehaviour";
  static constexpr std::string_view OnCreatureAddBehaviour = "OnCreatureAddBehaviour";
  static constexpr std::string_view DontAllowPawnAttackSlide = "DontAllowPawnAttackSlide";
  static constexpr std::string_view TargetBeingChecked = "TargetBeingChecked";
  static constexpr std::string_view TargetAffectedByEnchantment = "TargetAffectedByEnchantment";
  // Spelling is part of the key: this name and the next end in "Modifed", while
  // PowerBeingModified, DamageBeingModified and ManaBeingModified end in "Modified". A name put
  // together as an attribute plus "BeingModified" would not equal these two.
  static constexpr std::string_view HealingAmountBeingModifed = "HealingAmountBeingModifed";
  static constexpr std::string_view HealthBeingModifed = "HealthBeingModifed";
  static constexpr std::string_view PowerBeingModified = "PowerBeingModified";
  static constexpr std::string_view DamageBeingModified = "DamageBeingModified";
  static constexpr std::string_view ManaBeingModified = "ManaBeingModified";
  static constexpr std::string_view EnchantmentGuid = "EnchantmentGuid";
  static constexpr std::string_view CreateEnchantmentOnSpawn = "CreateEnchantmentOnSpawn";
  static constexpr std::string_view EnchantmentRemoveWithSource = "EnchantmentRemoveWithSource";
  static constexpr std::string_view OnCardDrafted = "OnCardDrafted";
  static constexpr std::string_view UpdateDefendableObjects = "UpdateDefendableObjects";
  static constexpr std::string_view OverrideDefendableObjects = "OverrideDefendableObjects";
  static constexpr std::string_view BeforeFight = "BeforeFight";
  static constexpr std::string_view BeforeAttack = "BeforeAttack";
  static constexpr std::string_view IsPermanent = "IsPermanent";
  static constexpr std::string_view OnSpiritUnchained = "OnSpiritUnchained";
  // From here to RageAmount the text differs from the identifier, so look at the value and not the
  // constant's name when matching an asset or a log. SoundEvent, for example, is stored under
  // "Sound".
  static constexpr std::string_view SoundEvent = "Sound";
  // The text is just "Player", unlike LivingID, PawnLivingID and CardLivingID, whose texts repeat
  // their identifiers.
  static constexpr std::string_view PlayerLivingID = "Player";
  static constexpr std::string_view KeyWordsKey = "KeyWords";
  static constexpr std::string_view ManaBondFromTurn = "ManaFromTurn";
  // This text is the name of an enumeration in this struct, as are several more below, so the
  // constant carries an added String or Str. A data member called ArtifactType would hide the
  // enumeration of that name, and plain uses of the type would no longer compile.
  static constexpr std::string_view ArtifactTypeString = "ArtifactType";
  static constexpr std::string_view CardTypeString = "CardType";
  static constexpr std::string_view SubTypeString = "SubType";
  static constexpr std::string_view TargetTypeString = "TargetType";
  static constexpr std::string_view CombatTypeString = "CombatType";
  static constexpr std::string_view SelectionTypeString = "SelectionType";
  // This and the next constant are not the same keys as DamageTarget and DamageSource above, whose
  // texts equal their identifiers. The recipient is stored as "TargetDamageRecipient" and the
  // provider as "TargetDamageProvider".
  static constexpr std::string_view DamageRecipient = "TargetDamageRecipient";
  static constexpr std::string_view DamageProvider = "TargetDamageProvider";
  static constexpr std::string_view DamageType = "DamageSourceType";
  static constexpr std::string_view CreatedByDeck = "Deck";
  static constexpr std::string_view ColorString = "Color";
  // The text is the counterpart of "PostCardCastBehaviour", whose constant is spelled like its
  // text. Searching the code for "PreCardCastBehaviour" finds only this definition; its uses
  // appear under PreCastTrigger.
  static constexpr std::string_view PreCastTrigger = "PreCardCastBehaviour";
  static constexpr std::string_view WhenSpawnTrigger = "WhenSpawned";
  static constexpr std::string_view OnAttackersConfirmedTrigger = "OnAttackersConfirmedBehaviour";
  // The stored name has "Behaviour" added, but the similar UpdateDefendableObjects is stored
  // without it. One cannot be derived from the other by swapping the word Targetable for
  // Defendable.
  static constexpr std::string_view UpdateTargetableObjects = "UpdateTargetableObjectsBehaviour";
  static constexpr std::string_view WayriderText = "Wayrider";
  // "OnDebutBehaviour" is a different trigger name from "DebutBehaviour", which has its own
  // constant above. The identifiers OnDebut and DebutBehaviour do not show how close the texts
  // are.
  static constexpr std::string_view OnDebut = "OnDebutBehaviour";
  static constexpr std::string_view WayriderAuraTypeString = "WayriderAuraType";
  static constexpr std::string_view CardVariableTypeString = "CardVariableType";
  static constexpr std::string_view AuraUITypeString = "AuraUIType";
  static constexpr std::string_view TooltipList = "Tooltips";
  // The infinite suffix on the next line also ends in "_Tooltip". A key such as
  // "Stunned_Infinite_Tooltip" therefore passes an ends-with test for either suffix, so code that
  // tells them apart has to try the longer one first.
  static constexpr std::string_view TooltipExt = "_Tooltip";
  static constexpr std::string_view TooltipInfiniteExt = "_Infinite_Tooltip";
  static constexpr std::string_view DynamicDescriptionParameters = "DynamicParameters";
  static constexpr std::string_view DefaultDescriptionParameters = "DefaultParameters";
  static constexpr std::string_view MatchEndReasonStr = "MatchEndReason";
  static constexpr std::string_view CardColorStr = "CardColor";
  // The keys for unbound graphs are short names without "Behaviour". "OnDying" is also the name of
  // a member of EssentialTriggerGraphType, and it differs from the longer "OnPawnDyingBehaviour".
  static constexpr std::string_view OnDyingUnboundGraphKey = "OnDying";
  static constexpr std::string_view OnSpawnUnboundGraphKey = "OnSpawn";
  static constexpr std::string_view RelentlessUnboundGraphKey = "Relentless";
  // This has the same text as OnKeywordTriggered, so in one map keyed by name the two constants
  // reach the same entry. It does not follow the pattern of RelentlessUnboundGraphKey, whose text
  // is the keyword's own name.
  static constexpr std::string_view PaincastUnboundGraphKey = "OnKeywordTriggered";
  static constexpr std::string_view MoonlightEffectsGraphKey = "MoonlightEffects";
  // Ids are held as text, so a comparison is exact: the same id with capital hex digits or without
  // hyphens would not match. Bring an id from elsewhere into this form before comparing.
  static constexpr std::string_view HalderPawnId = "91db77df-7164-4a33-84e3-6fe300458c33";
  static constexpr std::string_view MarroPawnId = "ac282516-8b8f-4690-b7c6-0274e11dc0d1";
  // The text "Rage" is also the name of the single member of Cost.
  static constexpr std::string_view RageAmount = "Rage";

  // ---- static arrays ----
  static constexpr std::array<Color, 5> WUBRG = {Color::White, Color::Blue, Color::Black, Color::Red, Color::Green};
  // Index i means the same colour as in WUBRG, which lets code step through both arrays together.
  // The values differ: at index i a QueryColor is i + 1 and a Color is 1 shifted left by i, so
  // index 2, Black, is 3 here and 4 there.
  static constexpr std::array<QueryColor, 5> QueryColorWUBRG = {QueryColor::White, QueryColor::Blue, QueryColor::Black,
                                                                QueryColor::Red, QueryColor::Green};
  // These location arrays overlap and do not split CardLocation into groups: Hand is in all three,
  // Deck is here and in PrivateCardLocations, and Destroyed and Resolving are in none. Walking
  // them one after another would visit Hand three times.
  static constexpr std::array<CardLocation, 3> EssentialCardLocations = {CardLocation::Deck, CardLocation::Hand,
                                                                         CardLocation::Graveyard};
  // Hand is listed here and also in PrivateCardLocations, so "visible" and "private" are not
  // opposites, and a location missing from one array is not thereby in the other.
  static constexpr std::array<CardLocation, 4> VisibleCardLocations = {CardLocation::Board, CardLocation::Hand,
                                                                       CardLocation::Lands, CardLocation::Mulligan};
  static constexpr std::array<CardLocation, 2> PrivateCardLocations = {CardLocation::Deck, CardLocation::Hand};
  // Sort position of each colour set (indexed 0 to 31): single colours in
  // the order W, U, B, R, G, then pairs, triples, four colours, all five, and
  // colourless last.
  static constexpr std::array<int32_t, 32> ColorSortLookupTable = {
      31, 0, 1, 5, 2, 6, 7, 15, 3, 12, 8, 23, 9, 20, 16, 25, 4, 13, 14, 19, 10, 22, 24, 29, 11, 18, 21, 28, 17, 27, 26, 30};

  // ---- colour helpers ----
  static int32_t HammingWeight(uint32_t value);
  // Counts every set bit, including bits outside the five colours: 17, White with Green, gives 2,
  // and a stray value of 32 gives 1 although it names no colour.
  static int32_t ColorCount(Color c);
  // True only for the value 0. A value with just a stray bit, such as 32, is not colourless, even
  // though GetShortcode returns an empty string for it.
  static bool IsColorless(Color c);
  // Exactly two bits: 3, White with Blue, passes, while 7, which adds Black, does not.
  static bool IsDualColor(Color c);
  // Two or more, so each dual colour set is also a multicolour one. Where pairs need separate
  // treatment, test IsDualColor first.
  static bool IsMultiColor(Color c);
  // The two sets share a colour.
  static bool HasColor(Color c, Color test);
  // The two sets are equal.
  static bool IsColor(Color c, Color test);
  // The Has tests ask for membership, so a set of several colours can pass more than one of them,
  // and Colorless passes none.
  static bool HasWhite(Color c);
  static bool HasBlue(Color c);
  static bool HasBlack(Color c);
  static bool HasRed(Color c);
  static bool HasGreen(Color c);
  // The set is exactly that one colour.
  static bool IsWhite(Color c);
  // Blue with Red, 10, shows the difference from the Has tests: HasBlue is true and IsBlue is
  // false. At most one of these five exact tests can be true for a value.
  static bool IsBlue(Color c);
  static bool IsBlack(Color c);
  static bool IsRed(Color c);
  static bool IsGreen(Color c);
  // White 0, Blue 1, Black 2, Red 3, Green 4, any multicolour set 5, colourless 6.
  static int32_t GetSortRank(Color c);
  // One letter per colour present, in the order W U B R G; empty for colourless.
  static std::string GetShortcode(Color c);
  // Pinned, NUE and Daily quests.
  static bool IsPinned(QuestType questType);
};

// Each specialization derives from std::true_type and so marks its enumeration as a bit set for
// code that consults IsFlagsEnum. It has to stand at namespace scope, and it must be declared
// before anything instantiates the trait for that type; a later one would be ill-formed.
template <>
struct IsFlagsEnum<SharedConstants::Color> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::PlayerType> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::TargetType> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::CopyMode> : std::true_type {};
// MenuContext has similar member names but no such mark, because its values are sequential.
template <>
struct IsFlagsEnum<SharedConstants::MenuState> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::CardPoolCategoryType> : std::true_type {};
// CardType itself is not marked: its values count from 0, and this proxy type supplies the bits.
template <>
struct IsFlagsEnum<SharedConstants::ProxyCardTypeForPools> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::ProxyCardRarityForPools> : std::true_type {};

}  // namespace Corvane

// These lines stand outside the namespace and give each type its full name. They list the same 23
// enumerations, in the same order, as the PLATFORM_JSON_INSTANTIATE lines in SharedConstants.cpp,
// so an addition or removal in one list belongs in the other too.
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardLocation);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardStatus);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MatchEndReason);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MatchType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MulliganType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardRarity);
// Color and QueryColor are both listed, and their numbers differ from Black onward, so a reader of
// stored data has to know which of the two types a field uses.
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::Color);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QueryColor);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::KeyWords);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::SubType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::ArtifactType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::PlayerType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::SelectionDisplayType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::WayriderAuraType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::AuraFlagType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::TurnBoundary);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::EssentialTriggerGraphType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::BattleSceneComponents);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::ListOperationType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::LogicSigns);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QuestGoal);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QuestType);
