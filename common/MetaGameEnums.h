/*
 * Defines the enums that the menus, quests and matches share, each with explicit numbers and a
 * Boost.Describe list that makes its names available to reflection. MenuState differs from the
 * rest: its values are single bits meant to be combined, and a trait specialization near the end
 * marks it as a flags enum. MatchType, QuestGoal and QuestType also get JSON declarations, which
 * pair with the instantiations in the source file.
 */
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

#include "common/EnumFlags.h"
#include "platform/json/JsonExtern.h"

namespace Corvane::SharedConstants {

// The meta-game's vocabulary: match types, quests, menu contexts and menu
// states (a bit set). The values travel in web calls and tutorial content and
// keep their numbers.

enum class MatchType : int32_t {
  Default = 0,
  Practice = 1,
  EasyBots = 2,
  NUE1 = 3,
  NUE2 = 4,
  TUTORIAL1 = 5,
  TUTORIAL2 = 6,
  TUTORIAL3 = 7,
  TUTORIAL4 = 8,
  TUTORIAL5 = 9,
  REPLAY = 10,
  TEST_BOT = 11,
  EXTERNAL_REPLAY = 12,
  TeamsFriendlyMatch = 13,
  QX_EVT_0000 = 14,
  QX_EVT_0001 = 15,
  QX_EVT_0002 = 16,
  QX_EVT_0003 = 17,
  QX_EVT_0004 = 18,
  QX_EVT_0005 = 19,
  QX_EVT_0006 = 20,
  QX_EVT_0007 = 21,
  QX_EVT_0008 = 22,
  // The suffix is no offset from here on: 0009 and 0012 have no enumerator, so 0008 is 22, 0010 is
  // 23 and 0013 is 25. Code must not compute a value from the suffix.
  QX_EVT_0010 = 23,
  QX_EVT_0011 = 24,
  QX_EVT_0013 = 25,
  // A new match type takes 27 or higher, because a reused or shifted number would change the
  // meaning of values already exchanged.
  FriendlyMatchByCode = 26
};
// Reflection sees only the names listed here. An enumerator added above but left out of this list
// still compiles, yet has no name at run time.
BOOST_DESCRIBE_ENUM(MatchType, Default, Practice, EasyBots, NUE1, NUE2, TUTORIAL1, TUTORIAL2, TUTORIAL3,
                    TUTORIAL4, TUTORIAL5, REPLAY, TEST_BOT, EXTERNAL_REPLAY, TeamsFriendlyMatch, QX_EVT_0000,
                    QX_EVT_0001, QX_EVT_0002, QX_EVT_0003, QX_EVT_0004, QX_EVT_0005, QX_EVT_0006, QX_EVT_0007,
                    QX_EVT_0008, QX_EVT_0010, QX_EVT_0011, QX_EVT_0013, FriendlyMatchByCode)

enum class QuestGoal : int32_t {
  Attack = 0,
  Buff = 1,
  Complete = 2,
  Counter = 3,
  Donate = 4,
  Damage = 5,
  Draw = 6,
  WRGainLife = 7,
  WRGainMana = 8,
  Heal = 9,
  KO = 10,
  Play = 11,
  Stun = 12,
  Win = 13,
  JoinTeam = 14
};
BOOST_DESCRIBE_ENUM(QuestGoal, Attack, Buff, Complete, Counter, Donate, Damage, Draw, WRGainLife, WRGainMana,
                    Heal, KO, Play, Stun, Win, JoinTeam)

enum class QuestType : int32_t { Pinned = 0, Rotating = 1, Always = 2, NUE = 3, Daily = 4, Team = 5 };
// IsPinned accepts 0, 3 and 4, which is no contiguous range, so a numeric comparison cannot
// replace it.
BOOST_DESCRIBE_ENUM(QuestType, Pinned, Rotating, Always, NUE, Daily, Team)

enum class QuestCharacter : int32_t {
  Miren = 0,
  Sedrine = 1,
  Lioma = 2,
  GoblinFan = 3,
  Pyrelle = 4,
  Wumple = 5,
  Halder = 6,
  Brakkel = 7
};
// Described for reflection, but not among the JSON declarations at the end of the header.
BOOST_DESCRIBE_ENUM(QuestCharacter, Miren, Sedrine, Lioma, GoblinFan, Pyrelle, Wumple, Halder, Brakkel)

enum class MenuContext : int32_t {
  // Contexts are consecutive numbers, not bits: Collection | Main would be 3, which is Store.
  None = 0,
  Main = 1,
  Collection = 2,
  Store = 3,
  Guild = 4,
  News = 5,
  Forge = 6,
  League = 7,
  WayriderSelect = 8,
  Inspect = 9,
  NewDeck = 10,
  DeckInspect = 11,
  DeckEdit = 12,
  ForgeSelect = 13,
  PackOpen = 14,
  Rewards = 15,
  ChestRewards = 16,
  ForgeReward = 17,
  Battle = 18,
  StoreConfirmation = 19,
  WayriderInspect = 20,
  CreateTeam = 21,
  Settings = 22,
  Tutorial = 23,
  OrloTalking1 = 24,
  OrloTalking2 = 25,
  CardExplosion = 26,
  WayriderMontageVideo = 27,
  RewardsFlowComplete = 28,
  IntroMatchMakingDialog = 29,
  DeckFeed = 30,
  ModeSelect = 31,
  EventDetails = 32,
  ShowChallenges = 33,
  UnownedWrSelected = 34,
  StandardMode = 35,
  TrainingMode = 36,
  // An ordinary value, not a mask. 37 is 32 + 4 + 1, so a bit test against it would match some
  // contexts and miss others.
  All = 37
};
BOOST_DESCRIBE_ENUM(MenuContext, None, Main, Collection, Store, Guild, News, Forge, League, WayriderSelect,
                    Inspect, NewDeck, DeckInspect, DeckEdit, ForgeSelect, PackOpen, Rewards, ChestRewards,
                    ForgeReward, Battle, StoreConfirmation, WayriderInspect, CreateTeam, Settings, Tutorial,
                    OrloTalking1, OrloTalking2, CardExplosion, WayriderMontageVideo, RewardsFlowComplete,
                    IntroMatchMakingDialog, DeckFeed, ModeSelect, EventDetails, ShowChallenges,
                    UnownedWrSelected, StandardMode, TrainingMode, All)

enum class MenuState : int32_t {
  None = 0,
  Main = 1,
  Collection = 2,
  // Each state is a power of two, here bit 2, so Main | Store is 5. The numbers differ from
  // MenuContext, where Store is 3, so a cast between the two enums does not translate a menu.
  Store = 4,
  Guild = 8,
  News = 16,
  Forge = 32,
  League = 64,
  WayriderSelect = 128,
  MatchType = 256,
  PlayerProfile = 512,
  BuyGold = 1024,
  BuyGems = 2048,
  Play = 4096,
  Settings = 8192,
  ForgeSelect = 16384,
  PackOpen = 32768,
  ForgeChoose = 65536,
  StorePurchase = 131072,
  WRRecruit = 262144,
  CollectionDeckEdit = 524288,
  CollectionSortBy = 1048576,
  CollectionAll = 2097152,
  CollectionOwned = 4194304,
  CollectionUnowned = 8388608,
  CollectionFilter = 16777216,
  ModeSelect = 33554432,
  Close = 67108864,
  OtherSettingsButtons = 134217728,
  Tutorial = 268435456,
  // Bit 29, the highest named one. Only bit 30 is still free below the sign bit of int32_t.
  LeaguePlay = 536870912,
  // Has all 31 non-negative bits set, including the unnamed bit 30. The named states combined give
  // 1073741823, so comparing such a set with All for equality fails.
  All = 2147483647
};
BOOST_DESCRIBE_ENUM(MenuState, None, Main, Collection, Store, Guild, News, Forge, League, WayriderSelect,
                    MatchType, PlayerProfile, BuyGold, BuyGems, Play, Settings, ForgeSelect, PackOpen,
                    ForgeChoose, StorePurchase, WRRecruit, CollectionDeckEdit, CollectionSortBy,
                    CollectionAll, CollectionOwned, CollectionUnowned, CollectionFilter, ModeSelect, Close,
                    OtherSettingsButtons, Tutorial, LeaguePlay, All)

enum class MarketingEventType : int32_t {
  PlayerLogin = 0,
  SceneTransistion = 1,
  Quarn_NUECompletion = 2,
  QUARN_navMain = 3,
  QUARN_navShop = 4,
  QUARN_purchaseFirst = 5,
  QUARN_purchase = 6,
  QUARN_promoteLevel = 7,
  QUARN_promoteLeague = 8,
  QUARN_craftRequest = 9,
  QUARN_postAccountCreate = 10,
  QUARN_win = 11
};
// Reflected names are the exact enumerator spellings, including the mixed case of
// Quarn_NUECompletion, so renaming an enumerator changes its string too.
BOOST_DESCRIBE_ENUM(MarketingEventType, PlayerLogin, SceneTransistion, Quarn_NUECompletion, QUARN_navMain,
                    QUARN_navShop, QUARN_purchaseFirst, QUARN_purchase, QUARN_promoteLevel,
                    QUARN_promoteLeague, QUARN_craftRequest, QUARN_postAccountCreate, QUARN_win)

// Pinned, NUE and Daily quests.
bool IsPinned(QuestType questType);

}  // namespace Corvane::SharedConstants

namespace Corvane {

// The specialization stays beside the enum because it must be declared before anything
// instantiates the trait for MenuState. It sits in namespace Corvane, hence the closing and
// reopening of namespaces.
template <>
struct IsFlagsEnum<SharedConstants::MenuState> : std::true_type {};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::SharedConstants::MatchType);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QuestGoal);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QuestType);
