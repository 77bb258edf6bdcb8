/*
 * Holds constants, enumerations and lookup tables as static members of one struct, so that nothing
 * here needs an object. The numbers and key texts are compile-time constants; the trigger and
 * error tables are only declared here and get their contents in the source file at program start.
 * Each enumeration fixes its underlying type and numbers and is followed by a description that
 * lists its enumerators for code that works on their names. Four enumerations are also declared
 * for JSON at the end, outside the namespace.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <boost/describe/enum.hpp>

#include "platform/json/JsonExtern.h"

namespace Corvane {

// The game's shared vocabulary outside the battle rules: error kinds, team
// ranks, card sets, rarity, the tables from trigger names to graph types, and
// the keys of player settings, scene-intent extras, animator parameters and
// shader properties. Enumeration values travel in web calls; key texts are
// bound to stored settings and to scene and graph assets.
struct GameConstants {
  // A table from trigger name to the name of the graph component type that
  // runs it (registered by the card graph subsystem under that name).
  using GraphTable = std::unordered_map<std::string_view, std::string_view>;

  // ---- numbers ----
  static constexpr int32_t AnimatorLayerIndex = 0;
  static constexpr float AnimatorTransitState = 0.25f;
  static constexpr float CardPresentationPixelOffsetRightFromCenter = 0.08f;
  static constexpr float CardPresentationPixelOffsetBottomFromCenter = 1.2f;
  static constexpr int32_t MaxCollectionFilterManaValue = 20;

  // ---- enumerations ----
  enum class ErrorAnimal : int32_t {
      Snake = 0, Monkey = 1, Elephant = 2, Badger = 3, Zebra = 4, Parrot = 5, Crab = 6, Fox = 7, Unicorn = 8,
      Replay = 9
  };
  // Boost.Describe sees only the enumerators listed here, so a new one has to be added to both
  // lists; one left out would still compile but be missing from the described names.
  BOOST_DESCRIBE_NESTED_ENUM(ErrorAnimal, Snake, Monkey, Elephant, Badger, Zebra, Parrot, Crab, Fox, Unicorn, Replay)

  enum class TeamRank : int32_t { None = 0, Member = 1, Officer = 2, Leader = 3 };
  // The numbers rise from None to Leader, so ranks can be compared with < and >: Officer (2) is
  // above Member (1). A rank put in between would have to shift the numbers.
  BOOST_DESCRIBE_NESTED_ENUM(TeamRank, None, Member, Officer, Leader)

  enum class TeamPrivacy : int32_t { Open = 0, Private = 1, Closed = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(TeamPrivacy, Open, Private, Closed)

  enum class CardSet : int32_t {
      // Negative numbers are in use, so the type must stay signed and a value cannot index an
      // array directly: Cut is -4. The other sets count up from Base at 0 to Tarvik at 27.
      // SignatureSet lists its members one by one, so a set added here does not join it by itself.
      Cut = -4, Nue = -3, Debug = -2, Token = -1, Base = 0, Kelmar = 1, Fennit = 2, Rukan = 3, Dolmak = 4,
      Quorim = 5, Pyrelle = 6, Orvane = 7, Keshel = 8, Halder = 9, Miren = 10, Sulei = 11, Nauvi = 12,
      Sedrine = 13, Ezmar = 14, Lioma = 15, Olkar = 16, Belvast = 17, Aurel = 18, Oskan = 19, Tamsel = 20,
      Zhorra = 21, Imbrel = 22, Vodrin = 23, Drumel = 24, Brosk = 25, Valcor = 26, Tarvik = 27
  };
  BOOST_DESCRIBE_NESTED_ENUM(CardSet, Cut, Nue, Debug, Token, Base, Kelmar, Fennit, Rukan, Dolmak, Quorim, Pyrelle, Orvane, Keshel, Halder,
  Miren, Sulei, Nauvi, Sedrine, Ezmar, Lioma, Olkar, Belvast, Aurel, Oskan, Tamsel, Zhorra, Imbrel, Vodrin,
  Drumel, Brosk, Valcor, Tarvik)

  enum class Rarity : int32_t { Base = 0, Common = 1, Rare = 2, Epic = 3, Mythic = 4, Token = 5, Signature = 6 };
  // Token (5) and Signature (6) stand above Mythic (4) in number, so a test such as rarity >= Rare
  // also takes them in.
  BOOST_DESCRIBE_NESTED_ENUM(Rarity, Base, Common, Rare, Epic, Mythic, Token, Signature)

  enum class LockerType : int32_t {
      // Zero is Quest here, not an empty value, and the numbers differ from RewardSource, where
      // Quest is 5. Casting one enumeration to the other would mix up sources, even though
      // LeagueChest is 4 in both.
      Quest = 0, Forge = 1, Store = 2, CardPack = 3, LeagueChest = 4, LeaguePromotionAward = 5, Nue = 6,
      OpenedLeagueChest = 7, CS = 8, Influence = 9, WrAquisition = 10, PlayerLevel = 11, Crafting = 12,
      BaseCards = 13, EventReward = 14
  };
  BOOST_DESCRIBE_NESTED_ENUM(LockerType, Quest, Forge, Store, CardPack, LeagueChest, LeaguePromotionAward, Nue, OpenedLeagueChest, CS,
  Influence, WrAquisition, PlayerLevel, Crafting, BaseCards, EventReward)

  enum class RewardSource : int32_t {
      // None is zero, so a value-initialized source means no reward source. The six others each
      // have a text among the key texts below, from LeaguePromotionStr to EventStr.
      None = 0, LeaguePromotion = 1, MatchWin = 2, PlayerPromotion = 3, LeagueChest = 4, Quest = 5, Event = 6
  };
  BOOST_DESCRIBE_NESTED_ENUM(RewardSource, None, LeaguePromotion, MatchWin, PlayerPromotion, LeagueChest, Quest, Event)

  enum class GameOverState : int32_t { Won = 0, Lost = 1, Draw = 2 };
  // Won is zero, so a value-initialized state already reads as a win; a match still running needs
  // to be marked some other way.
  BOOST_DESCRIBE_NESTED_ENUM(GameOverState, Won, Lost, Draw)

  enum class TurnMessage : int32_t {
      StartGame = 0, ChooseBlockers = 1, YourTurn = 2, YourMove = 3, OpponentTurn = 4, Custom = 5
  };
  BOOST_DESCRIBE_NESTED_ENUM(TurnMessage, StartGame, ChooseBlockers, YourTurn, YourMove, OpponentTurn, Custom)

  enum class DamageType : int32_t { Small = 0, Medium = 1, Large = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(DamageType, Small, Medium, Large)

  enum class ShakeType : int32_t { Small = 0, Medium = 1, Large = 2, Variation1 = 3, Variation2 = 4 };
  BOOST_DESCRIBE_NESTED_ENUM(ShakeType, Small, Medium, Large, Variation1, Variation2)

  enum class MaterialEffectType : int32_t {
      // These are consecutive values and not bit flags. DimmedAndDarkened (3) happens to equal
      // Dimmed | Darkened, but None is 5, which as bits would be Brightened with Dimmed. None is
      // also distinct from Normal, which is zero.
      Normal = 0, Dimmed = 1, Darkened = 2, DimmedAndDarkened = 3, Brightened = 4, None = 5
  };
  BOOST_DESCRIBE_NESTED_ENUM(MaterialEffectType, Normal, Dimmed, Darkened, DimmedAndDarkened, Brightened, None)

  enum class CardVisualComponents : int32_t { None = 0, Mana = 1, Power = 2, Health = 3 };
  // Not bit flags: Mana (1) and Power (2) combined with | would give 3, which is Health.
  BOOST_DESCRIBE_NESTED_ENUM(CardVisualComponents, None, Mana, Power, Health)

  enum class ChevronType : int32_t {
      // Each position has an activate and a deactivate value: the even number activates and the
      // next odd one deactivates.
      HomePositionActivate = 0, HomePositionDeactivate = 1, AttackPositionActivate = 2,
      AttackPositionDeactivate = 3
  };
  BOOST_DESCRIBE_NESTED_ENUM(ChevronType, HomePositionActivate, HomePositionDeactivate, AttackPositionActivate, AttackPositionDeactivate)

  enum class CounterDataKey : int32_t { GoldMeterValue = 0, GemMeterValue = 1, XpMeterValue = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(CounterDataKey, GoldMeterValue, GemMeterValue, XpMeterValue)

  enum class CustomMeshUIType : int32_t { DeathtouchIcons = 0, EzmarSwordIcon = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(CustomMeshUIType, DeathtouchIcons, EzmarSwordIcon)

  // Hero sets (Rukan to Tarvik, except Drumel) are the sets whose cards count
  // as a hero's signature cards.
  static constexpr std::array<CardSet, 24> SignatureSet = {
      CardSet::Rukan,  CardSet::Dolmak, CardSet::Quorim,  CardSet::Pyrelle, CardSet::Orvane, CardSet::Keshel,
      CardSet::Halder, CardSet::Miren,  CardSet::Sulei,   CardSet::Nauvi,   CardSet::Sedrine, CardSet::Ezmar,
      CardSet::Lioma,  CardSet::Olkar,  CardSet::Belvast, CardSet::Aurel,   CardSet::Oskan,  CardSet::Tamsel,
      CardSet::Zhorra, CardSet::Imbrel, CardSet::Vodrin,  CardSet::Brosk,   CardSet::Valcor, CardSet::Tarvik};

  // Rare 1, Epic 2, Mythic 3; every other rarity 0.
  static int32_t RarityToVfxIndex(Rarity rarity);

  // ---- trigger tables ----
  static const GraphTable ClientDefaultTriggerGraphs;
  // This and the tables around it are built at run time. The order of initialization between
  // source files is not fixed, so a static initializer elsewhere must not read them; it could meet
  // an empty or unconstructed map.
  static const GraphTable CommonGraphs;
  // CommonGraphs without nine names, such as GraphToRun and PreUserChoiceVFX. A miss here does not
  // mean that CommonGraphs lacks the trigger.
  static const GraphTable TriggerGraphs;
  static const GraphTable GraphNameToPawnBtOwner;
  static const GraphTable VfxGraphs;
  static const GraphTable EnchantmentGraphs;
  static const GraphTable LandGraphs;
  static const GraphTable CardGraphs;
  // Has no entries, so find always returns end().
  static const GraphTable WayriderGraphs;
  static const GraphTable KeywordEffectsGraphs;

  // ---- other tables ----
  static constexpr std::array<std::string_view, 2> TriggerNamesOnPawnDying = {"FinaleBehaviour", "RelentlessBehaviour"};
  // Card design ids of the content set.
  static constexpr std::array<std::string_view, 2> MostPowerfulGraveyardCreatureTolvarIDs = {
      "5c0f9a3e-2d47-4b8e-9f61-3a7d2e8c4b10", "e81b6d24-7a93-4c05-b2fe-9d4a61c37f58"};
  // Display-name rejection texts of the server to localization keys.
  static const std::unordered_map<std::string_view, std::string_view> DisplayNameErrors;

  // ---- key texts ----
  static constexpr std::string_view BattleScene = "BattleScene";
  static constexpr std::string_view BeforeWayriderDeath = "BeforeWayriderDeath";
  static constexpr std::string_view Pawn_Idle = "Pawn_Idle";
  static constexpr std::string_view Scale_Up_Idle = "Scale_Up_Idle";
  static constexpr std::string_view CalmDown = "CalmDown";
  static constexpr std::string_view IsDead = "IsDead";
  static constexpr std::string_view HitTrigger = "HitTrigger";
  static constexpr std::string_view CombatBegan = "CombatBegan";
  static constexpr std::string_view CombatEnd = "CombatEnd";
  static constexpr std::string_view PawnAttackAfterWait = "PawnAttackAfterWait";
  static constexpr std::string_view IsLocal = "IsLocal";
  static constexpr std::string_view IsFlying = "IsFlying";
  static constexpr std::string_view PendingToast = "PendingToast";
  static constexpr std::string_view PendingToastSku = "PendingToastSku";
  static constexpr std::string_view LeaguePointsUpdate = "LeaguePointsUpdate";
  static constexpr std::string_view MatchId = "MatchId";
  static constexpr std::string_view ExtraTeamData = "ExtraTeamData";
  static constexpr std::string_view ExtraEventData = "ExtraEventData";
  static constexpr std::string_view LoopableVFX = "LoopableVFX";
  static constexpr std::string_view Name = "Name";
  static constexpr std::string_view SpawnAtBoardPosition = "SpawnAtBoardPosition";
  static constexpr std::string_view WasAuraPlayed = "WasAuraPlayed";
  static constexpr std::string_view RukanBuff = "RukanBuff";
  static constexpr std::string_view TargetNightmareCards = "TargetNightmareCards";
  static constexpr std::string_view WayriderPedestalTransform = "WayriderPedestalTransform";
  static constexpr std::string_view KickedOut = "KickedOut";
  static constexpr std::string_view KickedOutMessage = "KickedOutMessage";
  // This name and the two after it are both key and value in VfxGraphs, so a changed text here
  // changes the trigger and the component type it is looked up by.
  static constexpr std::string_view OnAuraUIDrag = "OnAuraUIDrag";
  static constexpr std::string_view OnAuraUIRest = "OnAuraUIRest";
  static constexpr std::string_view OnPlayerRejoin = "OnPlayerRejoin";
  static constexpr std::string_view EndGame = "EndGame";
  static constexpr std::string_view WayriderId = "WayriderId";
  static constexpr std::string_view NewDeck = "NewDeck";
  static constexpr std::string_view DeckId = "DeckId";
  static constexpr std::string_view ViewedDeckId = "ViewedDeckId";
  static constexpr std::string_view MainMenuSnap = "MainMenuSnap";
  static constexpr std::string_view MainMenu = "MainMenu";
  static constexpr std::string_view DeckFeed = "DeckFeed";
  static constexpr std::string_view Store = "Store";
  static constexpr std::string_view Teams = "Teams";
  static constexpr std::string_view SpecialDrag = "SpecialDrag";
  static constexpr std::string_view ManaRefreshVFX = "ManaRefreshVFX";
  static constexpr std::string_view WRPDestroy = "WRPDestroy";
  static constexpr std::string_view Visible = "Visible";
  static constexpr std::string_view Enabled = "Enabled";
  // Ends in a slash, so a file name can be appended directly.
  static constexpr std::string_view jsonDirectoryPath = "Assets/Corvane/JSON/";
  static constexpr std::string_view DeckNameString = "deckName";
  static constexpr std::string_view congratsNotifierKey = "congrats";
  // The text ends in its separator, so the name that follows is joined on without adding another
  // underscore.
  static constexpr std::string_view PreKeywordCSVValue = "Keyword_";
  static constexpr std::string_view PreArtifactTypeCSVValue = "ArtifactType_";
  static constexpr std::string_view CardSFXUniversal = "sx_card";
  static constexpr std::string_view PawnCombatTypeString = "PawnCombatType";
  static constexpr std::string_view PawnAttackVFXColorString = "PawnAttackVFXColor";
  static constexpr std::string_view RealtimePlayerLightingLocal = "RealtimeLight_Player";
  static constexpr std::string_view RealttimePlayerLightingRemote = "RealtimeLight_Opponent";
  static constexpr std::string_view SignatureValue = "Signature";
  // Shader property names are case-sensitive and the leading underscore belongs to them. The
  // darkening constants hold four different names, so each has to go with a material that has that
  // property.
  static constexpr std::string_view DesaturationVariable = "_sat_color";
  static constexpr std::string_view DarkeningVariable = "_flare_color";
  static constexpr std::string_view PortraitImageDarkeningVariable = "_darken_color";
  static constexpr std::string_view ManaSwirlBGColor = "_BkgColor";
  static constexpr std::string_view ManaSwirlTrailColor = "_TrailCol";
  static constexpr std::string_view FrameDarkeningVariable = "_Color";
  static constexpr std::string_view TextDarkeningVariable = "_FaceColor";
  static constexpr std::string_view ScaleDown = "Raise_Combat_ScaleDown";
  static constexpr std::string_view RemotePawnExcited = "Pawn_Excited_Remote";
  static constexpr std::string_view LocalPawnExcited = "Pawn_Excited_Local";
  static constexpr std::string_view BaseLayer = "Base Layer";
  // The suffix Trigger is only in the constant's name; the same holds for ExcitedTrigger, while
  // HitTrigger has it in its text.
  static constexpr std::string_view PermittedToAttackTrigger = "PermittedToAttack";
  static constexpr std::string_view ExcitedTrigger = "Excited";
  // The reward texts mix snake case, camel case and a plain plural, so they cannot be derived from
  // the RewardSource names; a mapping has to list them.
  static constexpr std::string_view LeaguePromotionStr = "league_promotion";
  static constexpr std::string_view PlayerPromotionStr = "playerPromotionReward";
  static constexpr std::string_view MatchWinStr = "matchReward";
  static constexpr std::string_view LeagueChestStr = "chests";
  static constexpr std::string_view QuestStr = "questReward";
  static constexpr std::string_view EventStr = "eventReward";
  static constexpr std::string_view ColorString = "Color";
  static constexpr std::string_view FullName = "Full Name";
  // HTTP header names are compared without regard to case, and HTTP/2 requires them in lower case,
  // so this form serves both.
  static constexpr std::string_view BasicAuthHeader = "authorization";
  // The trailing space separates the scheme from the Base64 credentials that follow it, so nothing
  // must be put between them.
  static constexpr std::string_view BasicAuthPre = "Basic ";
  static constexpr std::string_view PawnReplaceWarning = "replacePawnWarning";
  static constexpr std::string_view ArtifactReplaceWarning = "replaceArtifactWarning";
  static constexpr std::string_view ReplaceTarget = "replaceTarget";
  static constexpr std::string_view LogOutKey = "logOut";
  static constexpr std::string_view TurnOffDuringGameplayId = "TurnOffDuringGameplay";
  // A different key from MasterMuteKey, whose text is MasterMute; a value stored under one is not
  // found under the other.
  static constexpr std::string_view MasterAudioMuteKey = "MasterAudioMute";
  // Six sets have a wayrider id here, so code that needs the id for any other set must get it
  // elsewhere. The texts are lower case with hyphens, and a string comparison fails on another
  // spelling of the same id.
  static constexpr std::string_view PyrelleWayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  static constexpr std::string_view LiomaWayriderId = "d0e8ca24-f83a-4960-bfe7-86bbcbb87412";
  static constexpr std::string_view HalderWayriderId = "6882e63e-ec60-46f5-8e84-06477d89be38";
  static constexpr std::string_view MirenWayriderId = "a47c56f3-c262-4b4e-bf78-a7e289be676c";
  static constexpr std::string_view RukanWayriderId = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  static constexpr std::string_view QuorimWayriderId = "e5baecdd-f3f7-4926-ba9a-a9a8399e2d73";
  static constexpr std::string_view NueTagComplete = "NUEComplete";
  static constexpr std::string_view NueTagMission1 = "NUE1";
  static constexpr std::string_view NueTagFirstWayriderPurchased = "FirstWayriderPurchased";
  static constexpr std::string_view NueTagMission2 = "NUE2";
  static constexpr std::string_view NueTagStoreIsland = "StoreIslandStarted";
  static constexpr std::string_view NueTagStoreIslandComplete = "StoreIslandCompleted";
  static constexpr std::string_view NueTagFirstChallengeCompleted = "FirstChallengeCompleted";
  static constexpr std::string_view NueTagFirstChallengeCollected = "FirstChallengeCollected";
  static constexpr std::string_view NueTagFirstChallengePackOpened = "FirstChallengePackOpened";
  static constexpr std::string_view NueTagFirstForgeSelected = "FirstForgeSelected";
  static constexpr std::string_view NueTagFirstForgeComplete = "FirstForgeCompleted";
  static constexpr std::string_view NueTagFirstForgeCollected = "FirstForgeCollected";
  static constexpr std::string_view NueTagLeagueIsland = "LeagueIslandStarted";
  static constexpr std::string_view NueTagLeagueIslandComplete = "LeagueIslandCompleted";
  static constexpr std::string_view NueTagTutorialIsland = "TutorialIslandStarted";
  // Old stands in the constant's name alone; the text is TutorialIslandCompleted, matching the
  // Started tag above it.
  static constexpr std::string_view NueTagOldTutorialIslandCompleted = "TutorialIslandCompleted";
  static constexpr std::string_view NueTagKeyIsland = "KeyIslandStarted";
  static constexpr std::string_view NueTagKeyIslandComplete = "KeyIslandCompleted";
  static constexpr std::string_view NueTagLossIsland = "LossIslandStarted";
  static constexpr std::string_view NueTagLossIslandComplete = "LossIslandCompleted";
  static constexpr std::string_view NueTagFirstLoss = "FirstLoss";
  static constexpr std::string_view NueTagDeckFeedIsland = "DeckFeedIslandStarted";
  // Ends in Complete where the StoreIsland, LeagueIsland, KeyIsland, LossIsland and EventsIsland
  // texts end in Completed, so code that builds tags from a common suffix would miss it.
  static constexpr std::string_view NueTagDeckFeedIslandComplete = "DeckFeedIslandComplete";
  static constexpr std::string_view NueTagSecondChallengeCompleted = "SecondChallengeCompleted";
  static constexpr std::string_view NueTagSecondChallengeCollected = "SecondChallengeCollected";
  static constexpr std::string_view NueTagEventsIsland = "EventsIslandStarted";
  static constexpr std::string_view NueTagEventsIslandCompleted = "EventsIslandCompleted";
  // The five tutorial tags are upper case and differ in the last digit, unlike
  // TutorialIslandStarted, so a comparison must respect case.
  static constexpr std::string_view NueTagTutorial1 = "TUTORIAL1";
  static constexpr std::string_view NueTagTutorial2 = "TUTORIAL2";
  static constexpr std::string_view NueTagTutorial3 = "TUTORIAL3";
  static constexpr std::string_view NueTagTutorial4 = "TUTORIAL4";
  static constexpr std::string_view NueTagTutorial5 = "TUTORIAL5";
  static constexpr std::string_view CurrentModeTypeKey = "CurrentModeType";
  // Volume and mute are separate keys for each of the five channels, so muting need not overwrite
  // the saved volume.
  static constexpr std::string_view MasterVolumeKey = "MasterVolume";
  static constexpr std::string_view MasterMuteKey = "MasterMute";
  static constexpr std::string_view SFXVolumeKey = "SFXVolume";
  static constexpr std::string_view SFXMuteKey = "SFXMute";
  static constexpr std::string_view MusicVolumeKey = "MusicVolume";
  static constexpr std::string_view MusicMuteKey = "MusicMute";
  static constexpr std::string_view CrowdVolumeKey = "CrowdVolume";
  static constexpr std::string_view CrowdMuteKey = "CrowdMute";
  static constexpr std::string_view VOVolumeKey = "VOVolume";
  static constexpr std::string_view VOMuteKey = "VOMute";
  static constexpr std::string_view PlayerCachedQuests = "playerQuests";
  static constexpr std::string_view GraphDebuggingKey = "GraphDebugging";
  static constexpr std::string_view Attack = "attack";
  // GameOver below has the same text, so a received or stored "pass" cannot tell the two apart,
  // and a map keyed by these texts has room for one of them.
  static constexpr std::string_view Pass = "pass";
  static constexpr std::string_view Defend = "endDefense";
  static constexpr std::string_view GameOver = "pass";
  static constexpr std::string_view Deck = "DefaultDeck";
  static constexpr std::string_view SlotNumber = "Slot";
  static constexpr std::string_view WRDeckCount = "DeckCount";
  static constexpr std::string_view DeckSource = "Source";
  // WRDeck_ below contains this text, so a search anywhere in a key would match both; test the
  // start of the key instead.
  static constexpr std::string_view ChosenDeckSlotPrefix = "Deck_";
  static constexpr std::string_view ChosenWRDeckIDPre = "WRDeck_";
  static constexpr std::string_view CollectionActiveTab = "CollectionTab";
  static constexpr std::string_view WayriderTab = "WayriderSelect";
  static constexpr std::string_view DeviceId = "device_id";
  static constexpr std::string_view DuelIdKey = "DuelId";
  static constexpr std::string_view StandardSelectedWayriderIdKey = "StandardSelectedWayriderId";
  static constexpr std::string_view ImportedDeckLocKey = "imported";
  static constexpr std::string_view NueTagMarketingNUEEventSent = "MarketingNUEEventSent";
};

}  // namespace Corvane

// The same four enumerations are instantiated in the source file; one added here needs its line
// there as well. The macros stand outside the namespace and so take full names.
PLATFORM_JSON_EXTERN(Corvane::GameConstants::TeamRank);
PLATFORM_JSON_EXTERN(Corvane::GameConstants::TeamPrivacy);
PLATFORM_JSON_EXTERN(Corvane::GameConstants::CardSet);
PLATFORM_JSON_EXTERN(Corvane::GameConstants::Rarity);
