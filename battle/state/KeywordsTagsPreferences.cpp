/*
 * Converts formatting tags to and from JSON and derives default keyword tags from the described
 * enum names. KeywordList fills its cache on first use through SetKeyTags, and
 * RefreshKeywordsToTags walks that list to complete the tag table. OnEnable offers the asset to
 * the text engine through Keywords::Utils::Preferences.
 */
#include "battle/state/KeywordsTagsPreferences.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/state/KeywordsUtils.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::KeywordsTagsPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

TagFormats tag_invoke(boost::json::value_to_tag<TagFormats>, const boost::json::value& v) {
  TagFormats out;
  for (const auto& member : v.as_object()) {
    out.entries.emplace_back(std::string(member.key()),
                             boost::json::value_to<std::vector<std::string>>(member.value()));
  }
  return out;
}

void tag_invoke(boost::json::value_from_tag, boost::json::value& out, const TagFormats& v) {
  boost::json::object o;
  // A tag listed twice ends up as one member holding the later pair.
  for (const auto& [tag, pair] : v.entries) o[tag] = boost::json::value_from(pair);
  out = std::move(o);
}

std::string KeywordsTagsPreferences::DefaultTag(KeyWords keyword) {
  const char* name = boost::describe::enum_to_string(keyword, nullptr);
  return std::string("<") + (name ? name : std::to_string(static_cast<int32_t>(keyword))) + ">";
}

const std::vector<SharedConstants::KeyWords>& KeywordsTagsPreferences::KeywordList() {
  if (_keywords.empty()) SetKeyTags();
  return _keywords;
}

void KeywordsTagsPreferences::SetKeyTags() {
  _keywords.clear();
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<KeyWords>>(
      [&](auto e) { _keywords.push_back(e.value); });
  // The enumerators arrive in the order they are described; sorting turns that into ascending
  // value order.
  std::sort(_keywords.begin(), _keywords.end());
}

void KeywordsTagsPreferences::RefreshKeywordsToTags() {
  for (KeyWords keyword : KeywordList()) {
    const char* name = boost::describe::enum_to_string(keyword, nullptr);
    // An entry with an empty tag also counts as existing and stays empty, which Utils::Init then
    // rejects.
    if (name) KeywordsToTags.try_emplace(name, DefaultTag(keyword));
  }
}

void KeywordsTagsPreferences::OnEnable() {
  if (!Keywords::Utils::Preferences)
    Keywords::Utils::Preferences = engine::Ref<KeywordsTagsPreferences>(this, cell());
}

}  // namespace Corvane
