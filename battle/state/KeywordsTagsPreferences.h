#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include "common/CardEnums.h"
#include "common/PrefScriptableObject.h"

namespace Corvane {

// Formatting tags of descriptions in the order the asset lists them: each
// tag with its opening and closing replacement. Read from and written as a
// JSON object whose member order is kept ({"<kw>": ["<b>", "</b>"]}).
struct TagFormats {
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;

  bool empty() const { return entries.empty(); }
  bool operator==(const TagFormats&) const = default;
};
TagFormats tag_invoke(boost::json::value_to_tag<TagFormats>, const boost::json::value& v);
void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const TagFormats& v);

// How keyword tags of card descriptions become display text (see
// Keywords::Utils): the tag of each keyword, the markup put around its
// label, the formatting tags, and the keywords kept out of descriptions or
// tooltips. Pairs are two texts, prefix then suffix; a missing text counts
// as empty.
class KeywordsTagsPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(KeywordsTagsPreferences)

 public:
  using KeyWords = SharedConstants::KeyWords;

  KeywordsTagsPreferences() = default;

  // Standard Keyword format for keywords.
  std::vector<std::string> StandardKeywordFormat;
  // Custom format for keywords to tags: member name -> tag. Missing
  // keywords get the default tag, the member name between "<" and ">".
  std::map<std::string, std::string> KeywordsToTags;
  // Custom format for keywords: member name -> the pair used instead of the
  // standard format.
  std::map<std::string, std::vector<std::string>> CustomFormatKeywords;
  // Custom format for tags: tag -> opening and closing replacement.
  TagFormats CustomFormatTags;
  // Non Description list, text will not show in description but on tool tips.
  std::vector<KeyWords> NonDescriptionKeywordList;
  // Doesn't show tool tips.
  std::vector<KeyWords> NonTooltipKeywordList;
  // Invisible list, doesn't show in description or tool tips.
  std::vector<KeyWords> InvisibleKeywordList;
  // The cache behind KeywordList; not part of the asset's data.
  std::vector<KeyWords> _keywords;

  // "<" + the member name + ">".
  static std::string DefaultTag(KeyWords keyword);

  // The keywords the tables cover: every keyword in ascending value order
  // unless the cache was set.
  const std::vector<KeyWords>& KeywordList();
  void SetKeyTags();
  // Adds the default tag of each keyword of KeywordList that has none;
  // existing entries are kept.
  void RefreshKeywordsToTags();

 protected:
  // The first asset enabled becomes the one the keyword texts use.
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(KeywordsTagsPreferences, (Tolvar::PrefScriptableObject),
                      (StandardKeywordFormat, KeywordsToTags, CustomFormatKeywords, CustomFormatTags,
                       NonDescriptionKeywordList, NonTooltipKeywordList, InvisibleKeywordList))

}  // namespace Corvane
