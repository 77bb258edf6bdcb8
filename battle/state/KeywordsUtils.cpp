/*
 * Rewrites a card description so that its keyword tags match an object's grants, then turns the
 * tags into display text. Both ParseString overloads run the same path: reconcile the tags with
 * AddRemoveKeywords, expand them through a KeywordExpander, then fill numbered placeholders in
 * Finish. Tags and labels come from static tables, and until Init has filled them no keyword tag
 * is recognised. The rewriting steps mostly work in one shared string builder, so they take their
 * input by value and nested expansions bring a builder of their own.
 */
#include "battle/state/KeywordsUtils.h"

#include <algorithm>
#include <any>

#include <boost/describe/enum_to_string.hpp>
#include <boost/json/array.hpp>

#include "battle/protocol/BBVariables.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/GraphNames.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "platform/graph/Blackboard.h"

namespace Corvane::Keywords {
namespace {

using KeyWords = SharedConstants::KeyWords;
constexpr std::string_view kTag = "Keywords";
// Written between appended tags and taken out along with a removed one, so both operations must
// use the same text.
constexpr std::string_view kSeparator = ", ";

bool Contains(std::string_view text, std::string_view part) {
  // An empty part would be found in every text; refusing it makes a keyword without a tag match
  // nothing.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

// Every occurrence of `from` in `text` replaced, left to right, without
// looking at what was put in.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty() || text.find(from) == std::string::npos) return;
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    // Tested before the append, so growth stops at the replacement that would cross the limit. The
    // work is done in a local string, so text is still unchanged when this throws.
    if (out.size() + to.size() > Utils::MaxTextLength)
      throw KeywordTextError("a keyword text grows past " + std::to_string(Utils::MaxTextLength) + " bytes");
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

// The builder emptied (length and capacity) and filled with text.
std::string& Fill(std::string& builder, std::string_view text) {
  // The old buffer is released before text is read, so text must not view the builder itself. The
  // callers pass their own by-value copy.
  std::string().swap(builder);
  builder.assign(text);
  return builder;
}

// Null for a value without a described name; callers test for it before using the name as a map
// key.
const char* MemberName(KeyWords keyword) { return boost::describe::enum_to_string(keyword, nullptr); }

bool OnList(const std::vector<KeyWords>& list, KeyWords keyword) {
  return std::find(list.begin(), list.end(), keyword) != list.end();
}

// Text i of a format pair; a pair too short counts as empty there.
std::string_view PairText(const std::vector<std::string>& pair, std::size_t i) {
  return i < pair.size() ? std::string_view(pair[i]) : std::string_view();
}

// Just the keyword and the infinite flag carry meaning here, since textual matching compares
// nothing else; the remaining arguments are neutral fillers.
std::shared_ptr<KeywordModel> PlainGrant(KeyWords keyword, bool infinite) {
  return std::make_shared<KeywordModel>(keyword, infinite, 0, -1, SharedConstants::PlayerType::None,
                                        SharedConstants::TurnBoundary::Beginning, false, false, -1, false,
                                        false);
}

// The keywords of a list of integers (a "KeyWords" list read from JSON that
// holds no grants): one plain grant per value that is a 32-bit integer.
KeywordList KeywordsOfIntegers(const boost::json::array& values) {
  KeywordList list;
  for (const boost::json::value& v : values) {
    std::optional<int64_t> i;
    if (v.is_int64()) i = v.get_int64();
    if (v.is_uint64() && v.get_uint64() <= static_cast<uint64_t>(INT32_MAX))
      i = static_cast<int64_t>(v.get_uint64());
    // Values that are not integers, or do not fit in 32 bits, are skipped, so one bad element does
    // not lose the rest of the list.
    if (!i || *i < INT32_MIN || *i > INT32_MAX) continue;
    KeywordExtensions::Add(list, static_cast<KeyWords>(*i), false, false, -1,
                           SharedConstants::PlayerType::None, SharedConstants::TurnBoundary::Beginning, 0, -1,
                           false, false);
  }
  return list;
}

// The "KeyWords" of a map: its grants, or the keywords of a list of
// integers read from JSON.
KeywordList MapKeywords(const ImmutableBBVariables& map) {
  const VariableValue* raw = map.VariablesMap.find(SharedConstants::KeyWordsKey);
  // Looked up ahead of the typed read, so that a failed conversion can be told apart: a JSON array
  // is read as integers, while another mismatch is passed on to the caller.
  const auto* json = raw ? raw->get_if<platform::graph::JsonArrayRef>() : nullptr;
  try {
    if (auto list = map.GetValue<KeywordListRef>(SharedConstants::KeyWordsKey)) return *list;
  } catch (const VariableConversionError&) {
    if (json && *json) return KeywordsOfIntegers(json->Document().get_array());
    throw;
  }
  return {};
}

KeywordsTagsPreferences* Prefs() { return Utils::Preferences ? Utils::Preferences.get() : nullptr; }

}  // namespace

engine::Ref<KeywordsTagsPreferences> Utils::Preferences;
std::map<std::string, Utils::KeyWords, std::less<>> Utils::_tagToKeyword;
std::map<Utils::KeyWords, std::string> Utils::_keywordToTag;
std::map<Utils::KeyWords, std::array<std::string, 2>> Utils::_keywordToLabel;

std::string Utils::KeywordVariant::ApplyToTag(std::string_view tag) const {
  if (tag.empty()) return {};
  // With the suffix ":Infinite", "<Flying>" becomes "<Flying:Infinite>". The plain tag is not a
  // substring of that, so searching for or replacing one form leaves the other alone.
  std::string out(tag.substr(0, tag.size() - 1));
  out += TagSuffix;
  out += tag.back();
  return out;
}

bool Utils::KeywordVariant::TextContains(std::string_view text, std::string_view tag) const {
  return Contains(text, ApplyToTag(tag));
}

const std::array<Utils::KeywordVariant, 2>& Utils::KeywordVariants() {
  static const std::array<KeywordVariant, 2> variants = {
      KeywordVariant{"", [](KeyWords k) { return PlainGrant(k, false); },
                     [](const KeywordModel& m) { return !m.IsInfinite; }},
      KeywordVariant{":Infinite", [](KeyWords k) { return PlainGrant(k, true); },
                     [](const KeywordModel& m) { return m.IsInfinite; }},
  };
  return variants;
}

std::string& Utils::StringBuilder() {
  static std::string builder;
  return builder;
}

void Utils::Init() {
  // Cleared first, so each early return below leaves the tables empty instead of keeping those of
  // an earlier run.
  _tagToKeyword.clear();
  _keywordToTag.clear();
  _keywordToLabel.clear();
  if (!Preferences) {
    engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    if (app && app->Preferences) Preferences = app->Preferences->GetPreference<KeywordsTagsPreferences>();
  }
  Tolvar::Log::Assert(static_cast<bool>(Preferences), "Keyword Tag Preference is null, does asset not exist");
  if (!Preferences) return;
  KeywordsTagsPreferences& prefs = *Preferences;
  // Must come before the tag lookups: it gives keywords the asset does not mention their default
  // tag, which would otherwise be reported as empty.
  prefs.RefreshKeywordsToTags();

  // Built in locals and moved into place after the loop, so a bad tag found halfway does not leave
  // half a table behind.
  std::map<std::string, KeyWords, std::less<>> tagToKeyword;
  std::map<KeyWords, std::string> keywordToTag;
  for (KeyWords keyword : prefs.KeywordList()) {
    const char* name = MemberName(keyword);
    const auto found = name ? prefs.KeywordsToTags.find(name) : prefs.KeywordsToTags.end();
    const std::string tag = found != prefs.KeywordsToTags.end() ? found->second : std::string();
    const char* shown = name ? name : "?";
    if (tag.empty()) {
      Tolvar::Log::Error(
          kTag, std::string("The keyword ") + shown + " has an empty tag; no keyword texts are built");
      return;
    }
    // A failed emplace leaves the earlier entry in place and points to it, which lets the message
    // name both keywords.
    if (auto [at, added] = tagToKeyword.emplace(tag, keyword); !added) {
      const char* other = MemberName(at->second);
      Tolvar::Log::Error(kTag, "The keywords " + std::string(other ? other : "?") + " and " + shown +
                                   " share the tag " + tag + "; no keyword texts are built");
      return;
    }
    keywordToTag.emplace(keyword, tag);
  }
  _tagToKeyword = std::move(tagToKeyword);
  _keywordToTag = std::move(keywordToTag);
  for (KeyWords keyword : prefs.KeywordList()) {
    std::array<std::string, 2> labels;
    // Label i belongs to KeywordVariants()[i]; the expansion relies on this pairing. For
    // "<Flying>" the two text keys are "<Flying>" and "<Flying:Infinite>".
    for (std::size_t i = 0; i < labels.size(); ++i) {
      labels[i] = Harrowfen::Localization::LocalizationSource::GetText(
          KeywordVariants()[i].ApplyToTag(_keywordToTag.at(keyword)));
    }
    _keywordToLabel[keyword] = std::move(labels);
  }
}

const Utils::KeywordVariant& Utils::GetVariantForModel(const KeywordModel& model) {
  for (const KeywordVariant& v : KeywordVariants()) {
    if (v.IsMatch(model)) return v;
  }
  return KeywordVariants().front();  // the two variants cover every grant
}

std::string Utils::GetTagForModel(const KeywordModel& model) {
  const auto tag = _keywordToTag.find(model.Keyword);
  return tag == _keywordToTag.end() ? std::string() : GetVariantForModel(model).ApplyToTag(tag->second);
}

bool Utils::DoKeywordsMatchTextually(const KeywordModel& a, const KeywordModel& b) {
  // Comparing addresses is enough because both references point into the one static array of
  // KeywordVariants.
  return &GetVariantForModel(a) == &GetVariantForModel(b) && a.Keyword == b.Keyword;
}

bool Utils::IsDynamicText(std::string_view text) {
  // Neither order nor pairing is checked, so "}{" counts as dynamic too.
  return text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos;
}

bool Utils::IsKeywordInSpecialList(KeyWords keyword, bool includeNonDesc, bool includeInvisible) {
  const KeywordsTagsPreferences* prefs = Prefs();
  if (!prefs) return false;
  // A true flag switches its list off; with both true, no keyword is special.
  return (!includeNonDesc && OnList(prefs->NonDescriptionKeywordList, keyword)) ||
         (!includeInvisible && OnList(prefs->InvisibleKeywordList, keyword));
}

KeywordList Utils::GetKeywordsFromText(std::string_view text, bool includeNonDescription,
                                       bool includeInvisible) {
  KeywordList out;
  KeywordsTagsPreferences* prefs = Prefs();
  if (!prefs) return out;
  for (KeyWords keyword : prefs->KeywordList()) {
    if (IsKeywordInSpecialList(keyword, includeNonDescription, includeInvisible)) continue;
    const auto tag = _keywordToTag.find(keyword);
    if (tag == _keywordToTag.end()) continue;
    for (const KeywordVariant& v : KeywordVariants()) {
      // Both forms are tested, so a text holding "<Flying>" and "<Flying:Infinite>" gives two
      // models for the one keyword.
      if (v.TextContains(text, tag->second)) out.push_back(v.CreateModel(keyword));
    }
  }
  return out;
}

KeywordList Utils::GetKeywordsFromValue(const KeywordList* keyWords, bool includeNonDescription,
                                        bool includeInvisible) {
  KeywordList out;
  KeywordsTagsPreferences* prefs = Prefs();
  if (!keyWords || !prefs) return out;
  for (KeyWords keyword : prefs->KeywordList()) {
    if (IsKeywordInSpecialList(keyword, includeNonDescription, includeInvisible)) continue;
    // Several grants of a keyword give one merged model, so the object side asks for a single tag,
    // plain or infinite.
    if (KeywordExtensions::Contains(*keyWords, keyword))
      out.push_back(KeywordExtensions::ExtractMerged(*keyWords, keyword));
  }
  return out;
}

std::string Utils::RemoveKeywordsFromText(std::string text, const KeywordList& toRemove) {
  std::string& builder = Fill(StringBuilder(), text);
  for (const auto& model : toRemove) {
    const std::string tag = GetTagForModel(*model);
    if (!Contains(text, tag)) continue;
    // The tag with its separator goes first; the other way round, the separator would be left
    // behind. Taking "<Flying>" out of "<Flying>, <Armor>" leaves "<Armor>".
    ReplaceAll(builder, tag + std::string(kSeparator), "");
    ReplaceAll(builder, tag, "");
  }
  return builder;
}

std::string Utils::AddKeywordsFromText(std::string text, const KeywordList& toAdd) {
  if (!text.empty()) text += "\n";
  for (std::size_t i = 0; i < toAdd.size(); ++i) {
    if (i > 0) text += kSeparator;
    text += GetTagForModel(*toAdd[i]);
  }
  return text;
}

std::string Utils::AddRemoveKeywords(std::string toParse, const KeywordList* keywords) {
  // Both sides leave out keywords on the special lists, so their tags are neither removed as
  // missing nor appended as gained.
  const KeywordList inText = GetKeywordsFromText(toParse, false, false);
  const KeywordList onObject = GetKeywordsFromValue(keywords, false, false);
  // Each side less the first textual match of each model of the other.
  const auto without = [](KeywordList from, const KeywordList& matches) {
    // Each match takes out at most one entry. The list arrives by value, so the originals stay
    // whole for the second comparison.
    for (const auto& m : matches) {
      const auto hit = std::find_if(from.begin(), from.end(), [&](const auto& candidate) {
        return DoKeywordsMatchTextually(*candidate, *m);
      });
      if (hit != from.end()) from.erase(hit);
    }
    return from;
  };
  // A change of form counts as one loss and one gain. For the text "<Flying>" and an infinite
  // merged grant, the plain tag is removed, the text is then empty, and the result is
  // "<Flying:Infinite>" without a line break.
  if (const KeywordList gone = without(inText, onObject); !gone.empty())
    toParse = RemoveKeywordsFromText(std::move(toParse), gone);
  if (const KeywordList gained = without(onObject, inText); !gained.empty())
    toParse = AddKeywordsFromText(std::move(toParse), gained);
  return toParse;
}

std::string Utils::KeywordExpander::ExpandKeywordsFromText(std::string text, const KeywordList* keywordModels,
                                                           std::string* builder) {
  // The count is not lowered on return, so it bounds the whole run and not just the nesting: the
  // top call and 50 nested ones pass with counts 0 to 50, and the next one throws. This is what
  // ends a label that leads back to its own tag.
  if (StackCount > MaxDepth) {
    throw KeywordTextError("ReplaceKeywordsFromText recursive loop detected " + text +
                           " probably needs a definition.");
  }
  ++StackCount;
  std::string& out = Fill(builder ? *builder : StringBuilder(), text);
  KeywordsTagsPreferences* prefs = Prefs();
  if (prefs) {
    for (KeyWords keyword : prefs->KeywordList()) {
      const auto tag = _keywordToTag.find(keyword);
      const auto labels = _keywordToLabel.find(keyword);
      if (tag == _keywordToTag.end() || labels == _keywordToLabel.end()) continue;
      for (std::size_t i = 0; i < KeywordVariants().size(); ++i) {
        const std::string tagV = KeywordVariants()[i].ApplyToTag(tag->second);
        // The test reads the incoming text, not the builder, so a tag that only a plain label
        // brought in does not start a replacement in this pass.
        if (!Contains(text, tagV)) continue;
        const char* name = MemberName(keyword);
        const auto custom = name ? prefs->CustomFormatKeywords.find(name) : prefs->CustomFormatKeywords.end();
        const std::vector<std::string>& format =
            custom != prefs->CustomFormatKeywords.end() ? custom->second : prefs->StandardKeywordFormat;
        std::string replacement;
        if (i == 0) {
          replacement =
              std::string(PairText(format, 0)) + labels->second[0] + std::string(PairText(format, 1));
        } else {
          // The nested call empties the builder it is given. Without one of its own it could fall
          // back on the shared builder, which may hold the outer text being rewritten.
          std::string own;
          // An infinite label gets no format pair itself; the tags inside it do. With the format
          // ("[", "]"), the label "Perma <Flying>" and the plain label "Flies", the result is
          // "Perma [Flies]".
          replacement = ExpandKeywordsFromText(labels->second[i], keywordModels, &own);
        }
        // Filled while the label still stands alone, so its "{0}" is not confused with a "{0}" of
        // the description, which Finish fills later. Without a grant of the keyword the
        // placeholder stays.
        if (keywordModels && Contains(replacement, "{0}") &&
            KeywordExtensions::Contains(*keywordModels, keyword)) {
          const int32_t magnitude = KeywordExtensions::ExtractMerged(*keywordModels, keyword)->Magnitude;
          replacement = Format(replacement, magnitude);
        }
        ReplaceAll(out, tagV, replacement);
      }
    }
  }
  // The first argument is copied before the call empties the builder, which is why out can serve
  // as both input and target.
  return ReplaceTagsInText(out, &out);
}

std::string Utils::ReplaceKeywordsFromText(std::string text, const KeywordList* keywordModels,
                                           std::string* builder) {
  KeywordExpander expander;
  return expander.ExpandKeywordsFromText(std::move(text), keywordModels, builder);
}

std::string Utils::ReplaceTagsInText(std::string text, std::string* builder) {
  const KeywordsTagsPreferences* prefs = Prefs();
  if (!prefs || prefs->CustomFormatTags.empty()) return text;
  std::string& out = Fill(builder ? *builder : StringBuilder(), text);
  for (const auto& [tag, pair] : prefs->CustomFormatTags.entries) {
    // The opening tag decides for both forms: a text holding just the closing one is left as it
    // is. A match also proves that the tag is not empty, which the substr(1) below needs.
    if (!Contains(text, tag)) continue;
    ReplaceAll(out, tag, PairText(pair, 0));
    // The closing form has a slash after the first character: "<kw>" gives "</kw>".
    ReplaceAll(out, tag.substr(0, 1) + "/" + tag.substr(1), PairText(pair, 1));
  }
  return out;
}

std::string Utils::Finish(std::string text, bool dynamic, std::vector<std::string> parameters) {
  // A text that is not dynamic skips Format, so a lone brace in it is left as written.
  if (!dynamic || parameters.empty()) return text;
  // The parameters are themselves text keys and are localised before they go in; the vector is a
  // by-value copy, so the object's own list keeps its keys.
  for (std::string& p : parameters) p = Harrowfen::Localization::LocalizationSource::GetText(p);
  return Format(text, parameters);
}

std::string Utils::ParseString(std::string toParse, const ImmutableBBVariables& map) {
  // Decided on the raw description, so braces that labels bring in later do not make it dynamic.
  const bool dynamic = IsDynamicText(toParse);
  platform::graph::ListRef<std::string> parameters;
  if (dynamic && map.ContainsKey(SharedConstants::DynamicDescriptionParameters))
    parameters =
        map.GetValue<platform::graph::ListRef<std::string>>(SharedConstants::DynamicDescriptionParameters);
  KeywordList keywords;
  // A missing variable and an empty list differ: without the variable the tags stay and are
  // expanded, while an empty list takes out each tag not on a special list.
  if (map.ContainsKey(SharedConstants::KeyWordsKey)) {
    keywords = MapKeywords(map);
    toParse = AddRemoveKeywords(std::move(toParse), &keywords);
  }
  KeywordExpander expander;
  std::string text = expander.ExpandKeywordsFromText(std::move(toParse), &keywords, &StringBuilder());
  // The defaults step in just when the dynamic list is absent or empty; the two lists are not
  // combined.
  if (dynamic && (!parameters || parameters->empty()) &&
      map.ContainsKey(SharedConstants::DefaultDescriptionParameters))
    parameters =
        map.GetValue<platform::graph::ListRef<std::string>>(SharedConstants::DefaultDescriptionParameters);
  return Finish(std::move(text), dynamic, parameters ? *parameters : std::vector<std::string>());
}

std::string Utils::ParseString(std::string toParse, const platform::graph::Blackboard& blackboard) {
  using Texts = platform::graph::ListRef<std::string>;
  const bool dynamic = IsDynamicText(toParse);
  const Texts* parameters =
      dynamic ? blackboard.GetValue<Texts>(SharedConstants::DynamicDescriptionParameters) : nullptr;
  const KeywordList* keywords = nullptr;
  // Separates a variable that is absent from one that holds no list. The latter still runs the
  // reconciliation, with null standing for an object without keywords.
  if (blackboard.FindVariable(SharedConstants::KeyWordsKey)) {
    const KeywordListRef* held = blackboard.GetValue<KeywordListRef>(SharedConstants::KeyWordsKey);
    // Borrowed from the blackboard, not copied, so the list must stay in place until the expansion
    // below has finished.
    keywords = held && *held ? held->get() : nullptr;
    toParse = AddRemoveKeywords(std::move(toParse), keywords);
  }
  KeywordExpander expander;
  std::string text = expander.ExpandKeywordsFromText(std::move(toParse), keywords, &StringBuilder());
  // The lookup may give null again; Finish then receives an empty vector and returns the text with
  // its placeholders unfilled.
  if (dynamic && (!parameters || !*parameters || (*parameters)->empty()))
    parameters = blackboard.GetValue<Texts>(SharedConstants::DefaultDescriptionParameters);
  return Finish(std::move(text), dynamic,
                parameters && *parameters ? **parameters : std::vector<std::string>());
}

bool Utils::TooltipIsOnDoNotShowList(std::string_view locsId) {
  std::string id(locsId);
  ReplaceAll(id, SharedConstants::TooltipExt, "");
  // Looked up by tag and not by member name: "Flying_Tooltip" becomes "<Flying>". The table holds
  // plain tags, so an id that fits none of them is reported as not hidden.
  const auto keyword = _tagToKeyword.find("<" + id + ">");
  const KeywordsTagsPreferences* prefs = Prefs();
  if (keyword == _tagToKeyword.end() || !prefs) return false;
  return OnList(prefs->InvisibleKeywordList, keyword->second) ||
         OnList(prefs->NonTooltipKeywordList, keyword->second);
}

void Utils::ResetForTesting() {
  // Init looks for the application's asset just when this is unset, so dropping it lets the next
  // Init take a different one.
  Preferences = {};
  _tagToKeyword.clear();
  _keywordToTag.clear();
  _keywordToLabel.clear();
  std::string().swap(StringBuilder());
}

}  // namespace Corvane::Keywords
