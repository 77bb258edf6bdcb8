/*
 * Defines the enums that classify a card and the bit sets that select pools of cards. A card
 * carries plain sequential values such as CardType and CardRarity, while the pool enums give the
 * same names one bit each so that several can be chosen at once. Boost.Describe lines expose the
 * members' names and values, the IsFlagsEnum specialisations mark the pool enums as combinable,
 * and five enums have their JSON support instantiated in common/CardEnums.cpp.
 */
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

#include "common/EnumFlags.h"
#include "platform/json/JsonExtern.h"

namespace Corvane::SharedConstants {

// A card's kind, rarity, sub-types and keywords, and the pools cards are drawn
// from by kind. The values travel in battle messages, web calls and card
// content and keep their numbers (the pools' sets are bit sets).

enum class CardType : int32_t { Creature = 0, Artifact = 1, Sorcery = 2, Trick = 3, Land = 4, Skill = 5 };
// CardType is sequential, not a mask: Sorcery is 2, while its pool bit in ProxyCardTypeForPools is
// 4. Convert before testing a card against a pool.
BOOST_DESCRIBE_ENUM(CardType, Creature, Artifact, Sorcery, Trick, Land, Skill)

enum class CardRarity : int32_t {
  // The values do not rank rarity all the way up: Token and Signature come after Mythic, so rarity
  // >= Epic would accept both of them.
  Base = 0,
  Common = 1,
  Rare = 2,
  Epic = 3,
  Mythic = 4,
  Token = 5,
  Signature = 6
};
BOOST_DESCRIBE_ENUM(CardRarity, Base, Common, Rare, Epic, Mythic, Token, Signature)

enum class KeyWords : int32_t {
  // Zero is a real keyword, Deathtouch, so no value here means "no keyword".
  Deathtouch = 0,
  Undead = 1,
  Flying = 2,
  Spellward = 3,
  Spellcast = 4,
  Haste = 5,
  Shadowstrike = 6,
  Reach = 7,
  Trample = 8,
  Armor = 9,
  Dauntless = 10,
  Assail = 11,
  OnFire = 12,
  Stunned = 13,
  Debut = 14,
  Finale = 15,
  Attack = 16,
  CantAttack = 17,
  CantDefend = 18,
  Uncounterable = 19,
  Fight = 20,
  Breakthrough = 21,
  Changeling = 22,
  NonTargetable = 23,
  Charmed = 24,
  Blanked = 25,
  Untrickable = 26,
  Unstunnable = 27,
  MultiBlock = 28,
  MustBlock = 29,
  DamagesEnemy = 30,
  DamagesFriendly = 31,
  // From this member on the values no longer fit a 32-bit mask: shifting a 32-bit 1 left by 32 is
  // undefined, so a set of keywords kept as bits needs a 64-bit type.
  Upgrade = 32,
  UsesExtendedPawnSlot = 33,
  Miracle = 34,
  Moonlight = 35,
  Fleeting = 36,
  Heals = 37,
  Drain = 38,
  SpecialEffect = 39,
  Paincast = 40
};
BOOST_DESCRIBE_ENUM(KeyWords, Deathtouch, Undead, Flying, Spellward, Spellcast, Haste, Shadowstrike, Reach,
                    Trample, Armor, Dauntless, Assail, OnFire, Stunned, Debut, Finale, Attack, CantAttack,
                    CantDefend, Uncounterable, Fight, Breakthrough, Changeling, NonTargetable, Charmed,
                    Blanked, Untrickable, Unstunnable, MultiBlock, MustBlock, DamagesEnemy, DamagesFriendly,
                    Upgrade, UsesExtendedPawnSlot, Miracle, Moonlight, Fleeting, Heals, Drain, SpecialEffect,
                    Paincast)

enum class KeyWordsCheckType : int32_t { Equal = 0, Contains = 1 };
// Equal and Contains can disagree: a card with Flying and Haste contains Flying, but its keywords
// are not equal to Flying alone.
BOOST_DESCRIBE_ENUM(KeyWordsCheckType, Equal, Contains)

enum class KeywordIntDetailType : int32_t { Magnitude = 0, Timer = 1 };
BOOST_DESCRIBE_ENUM(KeywordIntDetailType, Magnitude, Timer)

enum class KeywordBoolDetailType : int32_t { Infinite = 0, Permanent = 1, Consumed = 2 };
// Int and bool details are numbered separately, and both start at 0: Magnitude and Infinite share
// that number, so a stored value needs its kind beside it.
BOOST_DESCRIBE_ENUM(KeywordBoolDetailType, Infinite, Permanent, Consumed)

enum class SubType : int32_t {
  // A zero-initialised sub-type reads as Angel, not Unknown. The members are not fully
  // alphabetical, so the numbers give no sort order by name.
  Angel = 0,
  Artificer = 1,
  Beast = 2,
  Blessing = 3,
  Civilian = 4,
  Construct = 5,
  Cleric = 6,
  Deal = 7,
  Demon = 8,
  Devil = 9,
  Dragon = 10,
  Elemental = 11,
  Elf = 12,
  Goblin = 13,
  Human = 14,
  Illusion = 15,
  Knight = 16,
  Merfolk = 17,
  Naga = 18,
  Ranger = 19,
  Rogue = 20,
  SeaMonster = 21,
  Shapeshifter = 22,
  Soldier = 23,
  Sphinx = 24,
  Spirit = 25,
  Titan = 26,
  Vampire = 27,
  Warrior = 28,
  Wizard = 29,
  Zombie = 30,
  Quillan = 31,
  Bird = 32,
  Pest = 33,
  Cat = 34,
  Dinosaur = 35,
  Dog = 36,
  Dwarf = 37,
  God = 38,
  Giant = 39,
  Vezovavara = 40,
  Leviathan = 41,
  Monster = 42,
  Mystic = 43,
  Ooze = 44,
  Pirate = 45,
  Plant = 46,
  Snake = 47,
  // Unknown sits in the middle of the range, so it is neither the default value nor an upper bound
  // for loops.
  Unknown = 48,
  // Shares its name with KeyWords::Upgrade but not its number, which is 32 there; the two are
  // different types and need separate checks.
  Upgrade = 49,
  Basic = 50,
  Barbarian = 51,
  Bard = 52,
  Fighter = 53,
  Monk = 54,
  Sorcerer = 55,
  Hornborn = 56,
  Warlock = 57,
  Werewolf = 58,
  Umbrak = 59,
  // A member added after this one also needs its own BOOST_DESCRIBE_ENUM_ENTRY line below, or code
  // that walks the description will not see it.
  Class = 60
};
// More members than the describe macro takes: the same entries written out.
BOOST_DESCRIBE_ENUM_BEGIN(SubType)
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
// ArtifactType starts at 1, so zero matches no member and can be told apart from every declared
// kind.
BOOST_DESCRIBE_ENUM(ArtifactType, Countdown, Activation, Targetable, Reaction)

enum class CardPoolCategoryType : int32_t {
  // One bit per criterion: ByCardType | ByRarity is 1 | 8 = 9. The numeric criteria share names
  // with CardNumericalFilterType in common/BattleEnums.h but not values, as ByManaCost is 128 here
  // and 0 there.
  ByCardType = 1,
  ByCardSubType = 2,
  ByColor = 4,
  ByRarity = 8,
  ByLegendary = 16,
  ByCardSet = 32,
  ByKeyWord = 64,
  ByManaCost = 128,
  ByPower = 256,
  ByHealth = 512,
  ByColorCount = 1024
};
BOOST_DESCRIBE_ENUM(CardPoolCategoryType, ByCardType, ByCardSubType, ByColor, ByRarity, ByLegendary,
                    ByCardSet, ByKeyWord, ByManaCost, ByPower, ByHealth, ByColorCount)

enum class ProxyCardTypeForPools : int32_t { Creature = 1, Artifact = 2, Sorcery = 4, Trick = 8 };
// Each bit is 1 shifted left by the CardType of the same name: Trick is 3 there, and 1 << 3 = 8.
// Land and Skill have no bit, so shifting them would give 16 and 32, which name nothing here.
BOOST_DESCRIBE_ENUM(ProxyCardTypeForPools, Creature, Artifact, Sorcery, Trick)

enum class ProxyCardRarityForPools : int32_t {
  // Follows CardRarity in the same way: Epic is 3 there, so its bit is 1 << 3 = 8. Renumbering
  // either enum alone would break the match.
  Base = 1,
  Common = 2,
  Rare = 4,
  Epic = 8,
  Mythic = 16,
  Token = 32,
  Signature = 64
};
BOOST_DESCRIBE_ENUM(ProxyCardRarityForPools, Base, Common, Rare, Epic, Mythic, Token, Signature)

}  // namespace Corvane::SharedConstants

namespace Corvane {

// Only the three pool enums are marked. CardType, CardRarity and KeyWords hold sequential values,
// where OR-ing two members can produce a third: Artifact | Sorcery would be 1 | 2 = 3, which is
// Trick.
template <>
struct IsFlagsEnum<SharedConstants::CardPoolCategoryType> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::ProxyCardTypeForPools> : std::true_type {};
template <>
struct IsFlagsEnum<SharedConstants::ProxyCardRarityForPools> : std::true_type {};

}  // namespace Corvane

// Keep these five in step with the PLATFORM_JSON_INSTANTIATE lines in common/CardEnums.cpp; the
// pool enums and keyword detail types are in neither list.
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::CardRarity);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::KeyWords);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::SubType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::ArtifactType);
