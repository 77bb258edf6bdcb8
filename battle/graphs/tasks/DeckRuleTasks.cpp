// The rule actions of card graphs that change decks, cards and creatures.
// The server does their work; on the client each ends at once, except the
// typed draw, which replays its run as a draw does.
#include <memory>
#include <string>

#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/state/KeywordModel.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

namespace SC = SharedConstants;

// The graph value is a shared pointer, so copies of it refer to the same model. GetKeywordModel
// puts it in its Output, and the two detail rows take it in their KeywordModel field.
GRAPH_VALUE_TYPE(std::shared_ptr<KeywordModel>, "KeywordModel");
GRAPH_VALUE_TYPE(SC::KeywordBoolDetailType, "KeywordBoolDetailType");
GRAPH_VALUE_TYPE(SC::KeywordIntDetailType, "KeywordIntDetailType");
// The pool types use the flag form of the macro, unlike the plain enums around them. In
// CreateDraftPool the field TargetCardType has the type ProxyCardTypeForPools, while the field of
// the same name in DrawCardOfCardType is a CardType.
GRAPH_FLAG_VALUE_TYPE(SC::CardPoolCategoryType, "CardPoolCategoryType");
GRAPH_FLAG_VALUE_TYPE(SC::ProxyCardTypeForPools, "ProxyCardTypeForPools");
GRAPH_FLAG_VALUE_TYPE(SC::ProxyCardRarityForPools, "ProxyCardRarityForPools");
GRAPH_VALUE_TYPE(SC::CardNumericalFilterType, "CardNumericalFilterType");
// The type name includes the "list<...>" part, exactly as CreateDraftPool writes it for
// TargetCardSubType.
GRAPH_VALUE_TYPE(platform::graph::ListRef<SC::SubType>, "list<SubType>");

namespace {

// Reads a field as exactly T and gives the fallback when there is no value or it has another type.
// T is deduced from the fallback if not spelled out: false gives bool, but nullptr would give
// std::nullptr_t, so list callers must name the type.
template <class T>
T ValueOr(const CatalogueFields& f, std::string_view field, T fallback) {
  std::optional<std::any> v = f.Value(field);
  // The pointer form of any_cast returns null on a type mismatch or an empty any, where the
  // reference form would throw. No numeric conversion takes place: an int64_t 2 asked for as
  // int32_t yields the fallback, not 2.
  const T* p = v ? std::any_cast<T>(&*v) : nullptr;
  // Returned by value because p points into the local v, which is gone after the return.
  return p ? *p : fallback;
}

std::string ChangeManaCostInfo(const CatalogueFields& f) {
  std::string out =
      "Change Mana Cost of " + f.DisplayText("Target") + " to " + f.DisplayText("TargetManaCost");
  // A Timer that is zero, negative or without an int32_t value adds no duration. The number only
  // decides whether the phrase appears; the wording comes from DisplayText.
  if (ValueOr<int32_t>(f, "Timer", 0) > 0) out += " for " + f.DisplayText("Timer") + " turns";
  // The clauses are independent, so several can follow one another. Each brings its own leading
  // space, which leaves no stray blank when one is left out.
  if (ValueOr(f, "RemoveWithDeathOfSource", false)) out += " until I die";
  if (ValueOr(f, "IgnoreOtherBuffs", false)) out += " and ignore other buffs";
  return out;
}

// Builds the text for the GetKeywordModel row, which also leaves its display text empty. Only the
// first target is named: ids 12 and 15 give "from 12", while a missing or empty list gives "from
// target".
std::string GetKeywordModelInfo(const CatalogueFields& f) {
  // The null fallback stands for a list that has no value yet, so the pointer has to be tested
  // before the list is used.
  const auto target = ValueOr<platform::graph::ListRef<int32_t>>(f, "Target", nullptr);
  // The order of the tests matters: null first, then empty, since front() on an empty list is
  // undefined. The parentheses are needed because + binds tighter than the conditional operator.
  return "Get KeywordModel for " + f.ValueText("Keyword") + " from " +
         (target && !target->empty() ? std::to_string(target->front()) : std::string("target"));
}

constexpr const char* kDeck = "! Mirelle Actions/Deck";
constexpr const char* kKeywords = "! Mirelle Actions/Creatures/Keywords";
constexpr const char* kDraw = "! Mirelle Actions/Cards/Draw";
// GiveKeywordToTarget in DataTasks.cpp is filed under the same path through a literal, so a rename
// has to reach that row too.
constexpr const char* kCreatureStatus = "! Mirelle Actions/Creatures/Status";

// GetKeywordModel and ChangeManaCost hold three hook columns open with nullptr so that their text
// builder lands in the tenth; dropping one would move it into a different column.
// DrawCardOfCardType is the only Synced row, and its field list starts with "@DrawCard" ahead of
// its own field. An empty field list, as in ShuffleOwnersDeck, means the action declares no
// fields.
const TaskRow kDeckRuleTaskRows[] = {
    {"AddCardsToDeck", TaskBase::ClientRule,
     "SpawnCardID:list<string>; Target:list<int>!; DeckPosition:list<int> ?Top of deck is 0, for bottom of "
     "deck any value greater than deck size works",
     kDeck, "Add cards to deck",
     "Add card to the Deck with ID {SpawnCardID} at position {DeckPosition}and{Target}has the spawned cards"},
    {"GetPlayerCurrentDeckList", TaskBase::Rule, "PlayerTarget:PlayerType; Target:list<int>!", kDeck,
     "Get players current deck as target list",
     "Get player {PlayerTarget.value} current deck as {Target.value}"},
    {"MoveTargetDeckCardToPosition", TaskBase::Rule,
     "Target:list<int>!; FirstOrLast:bool; WhichEndOfDeck:IndexPosition; Index:int", kDeck,
     "Move Target Card in Deck To Top or Bottom of the Deck",
     "Move the cards in {Target} in the deck to {?FirstOrLast|{WhichEndOfDeck.value}|{Index}}"},
    {"ShuffleOwnersDeck", TaskBase::ProxyRule, "", kDeck, "shuffle owner's deck", "Shuffle owner's deck"},
    {"GetKeywordModel", TaskBase::Rule, "Target:list<int>!; Keyword:KeyWords; Output:KeywordModel!",
     kKeywords, "Get the model of a keyword of the target", "", nullptr, nullptr, nullptr,
     &GetKeywordModelInfo},
    {"GetBoolFromKeywordModel", TaskBase::Rule,
     "KeywordModel:KeywordModel!; Detail:KeywordBoolDetailType; Output:bool!", kKeywords,
     "Get a bool detail of a keyword model", "Get Bool {Detail.value} from KeywordModel"},
    {"GetIntFromKeywordModel", TaskBase::Rule,
     "KeywordModel:KeywordModel!; Detail:KeywordIntDetailType; Output:int!", kKeywords,
     "Get an int detail of a keyword model", "Get Int {Detail.value} from KeywordModel"},
    {"ChangeManaCost", TaskBase::ClientRule,
     "Target:list<int>!Target; TargetManaCost:int; Timer:int; RemoveWithDeathOfSource:bool; "
     "IgnoreOtherBuffs:bool",
     "! Mirelle Actions/Cards/Mana Cost", "Change ManaCost of Target List Cards", "", nullptr, nullptr,
     nullptr, &ChangeManaCostInfo},
    {"CopyPawnVariablesToCard", TaskBase::ClientRule,
     "TargetSource:list<int>!Target; TargetCopy:list<int> ?Card to Copy To; CopyMode:CopyMode; "
     "BuffCopyMode:BuffCopyMode",
     "! Mirelle Actions/Cards/Attribute", "Copy Variables from Pawn to Card",
     "Copy variables from {TargetSource} to the Cards in {TargetCopy}"},
    {"SetCardVariableValue", TaskBase::Rule,
     "Target:list<int>!Target; CardVariableType:BlackboardVariableSelection; NewValueToSet:int; "
     "NewValueToSetAsList:list<int>; Timer:int; IsPermanent:bool; IsUnique:bool; "
     "RemoveWithDeathOfSource:bool",
     "! Mirelle Actions/Cards/Attribute",
     "Set Health/Max Health/Power/Mana Cost/Turn Allowed to Attack for target (can include players)",
     "Set {CardVariableType.value} of target to "
     "{@NewValueToSetAsList|{NewValueToSetAsList}|{NewValueToSet}}"},
    {"DrawCardOfCardType", TaskBase::Synced, "@DrawCard; TargetCardType:CardType", kDraw,
     "Draw a card from deck of specific card type", "Draw {TargetCardType.value} card from deck"},
    {"CreateDraftPool", TaskBase::ProxyRule,
     "GUIDsOfPossibleCards:list<string>!GUIDsOfPossibleCards; CardPoolType:CardPoolCategoryType; "
     "TargetCardType:ProxyCardTypeForPools; TargetCardSubType:list<SubType>; TargetCardColor:Color; "
     "TargetCardRarity:CardRarity; TargetCardIsLegendary:bool; NumericalFilterType:CardNumericalFilterType; "
     "LogicSign:LogicSigns; ManaFilter:int; PowerFilter:int; HealthFilter:int; ColorCountFilter:int",
     kDraw, "Create a pool for the draft", "Grab pool of cards from all cards"},
    {"PlayCardFromHand", TaskBase::ProxyRule, "Target:list<int>!Target; PlayCardFreeOfCost:bool",
     "! Mirelle Actions/Cards/Play", "Play Creature/Artifact Cards From Players Hand",
     "Plays {Target} cards from active player hand {?PlayCardFreeOfCost|for free|if playable}"},
    {"SetCardEnableValue", TaskBase::ProxyRule, "isEnabled:bool; Target:list<int>!",
     "! Mirelle Actions/Cards/Presentation", "Set Target Cards enabled/disabled",
     "Set Target Cards enable value to {isEnabled.value}"},
    {"UserChoiceDiscard", TaskBase::ProxyRule, "Target:list<int>!Target; NumberOfTarget:int",
     "! Mirelle Actions/Cards/Removal", "Discard Card",
     "Make User Discard {NumberOfTarget.value} card(s) from {Target}"},
    {"AddKeywordToVariable", TaskBase::ClientRule,
     "CurrentKeywords:list<KeyWords>!; KeywordsToAdd:KeyWords; KeywordsOutput:list<KeyWords>!",
     kCreatureStatus, "Add keyword to BB variable",
     "Add Keywords {KeywordsToAdd.value} to {CurrentKeywords}"},
    {"MarkTarget", TaskBase::ClientRule, "Target:list<int>!Target", kCreatureStatus, "Mark target",
     "Mark {Target}"},
    {"RemoveKeywordFromTarget", TaskBase::ClientRule,
     "Target:list<int>!Target; KeyWordsToRemove:KeyWords; ByPassWard:bool; OutputWasSuccessful:bool",
     kCreatureStatus, "Remove Keywords from Target", "Remove {KeyWordsToRemove} from {Target}"},
    {"StunTargetCreature", TaskBase::Rule, "Target:list<int>!Target", kCreatureStatus,
     "Stun a creature on the board", "Stun {Target} Creature"},
    {"GetPowerToughness", TaskBase::ClientRule,
     "Target:list<int>!Target; PowerTarget:list<int>!; HealthTarget:list<int>!",
     "! Mirelle Actions/Creatures/Stats", "get Power and Toughness of Target Pawn",
     "Get Power and Toughness of {Target}"},
    {"SummonPawnOrArtifact", TaskBase::ClientRule, "SpawnableGUID:string!; TargetSummoned:list<int>",
     "! Mirelle Actions/Creatures/Creation", "Summon Pawn or Artifact From Card",
     "Summon Pawn or Artifact from card Guid"},
    {"CountdownAction", TaskBase::ProxyRule, "", "! Mirelle Actions/Artifacts", "Decrement this Artifact",
     "Decrement Artifact"},
    {"SetFieldIndexByPawnCount", TaskBase::Rule, "", "! Mirelle Actions/Field",
     "Set Field Index by Pawn Count", "Set Field Index by Pawn Count"},
};

// Runs the registration at start-up under the group name "decks", which differs from the names the
// other task tables use. If this file is linked from a static library, something must pull its
// object in, or the initialiser does not run.
[[maybe_unused]] const bool kDeckRuleTasksRegistered = TaskCatalogue::Register("decks", kDeckRuleTaskRows);

}  // namespace
}  // namespace Corvane
