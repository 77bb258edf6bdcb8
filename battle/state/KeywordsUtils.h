#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordsTagsPreferences.h"
#include "common/CardEnums.h"
#include "engine/Object.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {
class ImmutableBBVariables;
}

namespace Corvane::Keywords {

// A description's keyword text could not be built: a label that contains
// its own tag (directly or through other labels), or a text that grows past
// Utils::MaxTextLength.
class KeywordTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keyword text engine: makes a card description agree with the
// object's keywords and turns its tags into display text.
//
// 1. Keyword tags the object no longer has are taken out of the text; the
//    keywords it gained are appended on a new last line (AddRemoveKeywords).
// 2. Each keyword tag becomes the keyword's localised label in its format,
//    with the magnitude of the object's grants filling "{0}" of the label.
//    Infinite grants have a tag of their own (":Infinite" before the tag's
//    last character) and a label of their own.
// 3. Formatting tags become their configured markup (ReplaceTagsInText).
// 4. "{0}", "{1}", ... of a dynamic text are filled with the object's
//    localised dynamic (else default) parameters (ParseString).
//
// For example, with the default tags, the label "Flies" for "<Flying>" and
// the format ("[", "]"), an object with Flying and the description "Hits."
// gives "Hits.\n[Flies]".
//
// Labels are the localised texts whose keys are the tags themselves. The
// tag and label tables are built by Init, which the localisation service
// runs once its texts are settled. Main thread only: the tables and the
// shared text builder are not locked.
class Utils {
 public:
  using KeyWords = SharedConstants::KeyWords;

  // One form of a keyword's tag and grant.
  struct KeywordVariant {
    std::string TagSuffix;
    std::function<std::shared_ptr<KeywordModel>(KeyWords)> CreateModel;
    std::function<bool(const KeywordModel&)> IsMatch;

    // The tag with TagSuffix in front of its last character; "" for "".
    std::string ApplyToTag(std::string_view tag) const;
    bool TextContains(std::string_view text, std::string_view tag) const;
  };

  // One top-level expansion and its nested ones, which share the count.
  struct KeywordExpander {
    // The expansions run so far, nested ones included.
    int32_t StackCount = 0;
    // More than this many nested expansions fail with KeywordTextError.
    static constexpr int32_t MaxDepth = 50;

    std::string ExpandKeywordsFromText(std::string text, const KeywordList* keywordModels,
                                       std::string* builder);
  };

  // No expansion grows a text past this many bytes (labels that hold other
  // tags could otherwise multiply it at every keyword).
  static constexpr std::size_t MaxTextLength = 1 << 20;

  // The plain form, then the infinite one (":Infinite").
  static const std::array<KeywordVariant, 2>& KeywordVariants();

  // The asset in use; when unset, Init takes the application's.
  static engine::Ref<KeywordsTagsPreferences> Preferences;
  // The shared text builder of the operations below and of the card faces'
  // description colouring; each use empties it first.
  static std::string& StringBuilder();

  // Builds the tag and label tables from the asset and the localisation
  // source in force. Without an asset it asserts and leaves the tables
  // empty; two keywords with one tag, or an empty tag, are a configuration
  // error that is logged and leaves the tables empty.
  static void Init();

  static const KeywordVariant& GetVariantForModel(const KeywordModel& model);
  // "" for a keyword without a tag (tables not built).
  static std::string GetTagForModel(const KeywordModel& model);
  // Same variant and keyword; magnitudes, sources and timers aside.
  static bool DoKeywordsMatchTextually(const KeywordModel& a, const KeywordModel& b);
  // Both "{" and "}" anywhere in the text.
  static bool IsDynamicText(std::string_view text);
  static bool IsKeywordInSpecialList(KeyWords keyword, bool includeNonDesc, bool includeInvisible);

  // A new model per keyword and variant whose tag the text holds, in
  // keyword order.
  static KeywordList GetKeywordsFromText(std::string_view text, bool includeNonDescription,
                                         bool includeInvisible);
  // The merged grant of each keyword the list holds (active), in keyword
  // order; none for no list.
  static KeywordList GetKeywordsFromValue(const KeywordList* keyWords, bool includeNonDescription,
                                          bool includeInvisible);

  // Each model's tag taken out, and a ", " that follows it.
  static std::string RemoveKeywordsFromText(std::string text, const KeywordList& toRemove);
  // The text, a line break unless it is empty, and the tags joined with ", ".
  static std::string AddKeywordsFromText(std::string text, const KeywordList& toAdd);
  // The text with the tags of keywords the object lacks taken out and those
  // of keywords it has appended; the special lists are left alone.
  static std::string AddRemoveKeywords(std::string toParse, const KeywordList* keywords);
  // Tags replaced by their formatted labels; "{0}" of a label filled with
  // the merged magnitude when the models hold the keyword. Throws
  // KeywordTextError (see KeywordExpander).
  static std::string ReplaceKeywordsFromText(std::string text, const KeywordList* keywordModels = nullptr,
                                             std::string* builder = nullptr);
  // Formatting tags replaced by their markup; the shared builder when none.
  static std::string ReplaceTagsInText(std::string text, std::string* builder = nullptr);

  // The whole pipeline for one description, from an object's variable map
  // or its blackboard ("KeyWords", "DynamicParameters",
  // "DefaultParameters"). Throws KeywordTextError as above.
  static std::string ParseString(std::string toParse, const ImmutableBBVariables& map);
  static std::string ParseString(std::string toParse, const platform::graph::Blackboard& blackboard);

  // Whether the keyword tooltip (its id with "_Tooltip" taken out, between
  // "<" and ">") belongs to a keyword whose tooltips are never shown.
  static bool TooltipIsOnDoNotShowList(std::string_view locsId);

  // The tables Init builds.
  static const std::map<std::string, KeyWords, std::less<>>& TagToKeyword() { return _tagToKeyword; }
  static const std::map<KeyWords, std::string>& KeywordToTag() { return _keywordToTag; }
  static const std::map<KeyWords, std::array<std::string, 2>>& KeywordToLabel() { return _keywordToLabel; }

  // Forgets the asset and the tables (tests).
  static void ResetForTesting();

 private:
  static std::string Finish(std::string text, bool dynamic, std::vector<std::string> parameters);

  static std::map<std::string, KeyWords, std::less<>> _tagToKeyword;
  static std::map<KeyWords, std::string> _keywordToTag;
  static std::map<KeyWords, std::array<std::string, 2>> _keywordToLabel;
};

}  // namespace Corvane::Keywords
