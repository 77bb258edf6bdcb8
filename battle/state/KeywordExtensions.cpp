/*
 * Looks up, merges and edits lists of keyword grants, mostly in one pass over the list. The list
 * functions hold the logic, while the map and blackboard forms at the end fetch a list through
 * BuffExtensions and the map lookups hand it on to them. Entries are shared pointers: a new
 * magnitude or a consumed mark is written into the grant itself and shows wherever that pointer is
 * held, whereas adding and dropping entries changes just the list passed in. Null entries are
 * skipped by the lookups and kept in place by the removals.
 */
#include "battle/state/KeywordExtensions.h"

#include <algorithm>

#include "common/GraphNames.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

bool KeywordExtensions::Contains(const KeywordListRef& list, KeyWords keyword) {
  return list && Contains(*list, keyword);
}

bool KeywordExtensions::Contains(const KeywordList& list, KeyWords keyword) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& k) { return k && k->Keyword == keyword && k->IsActive(); });
}

KeywordList KeywordExtensions::Get(const KeywordList& list, KeyWords keyword) {
  KeywordList out;
  for (const auto& k : list)
    if (k && k->Keyword == keyword) out.push_back(k);
  return out;
}

std::shared_ptr<KeywordModel> KeywordExtensions::ExtractMerged(const KeywordList& list, KeyWords keyword) {
  const KeywordList entries = Get(list, keyword);
  if (entries.empty()) return nullptr;
  // A write through this result reaches the grant in the list; with two or more entries the result
  // is built from a copy.
  if (entries.size() == 1) return entries.front();
  auto merged = entries.front()->Copy<KeywordModel>();
  for (std::size_t i = 1; i < entries.size(); ++i) merged = merged->Merge(*entries[i]);
  return merged;
}

std::vector<SharedConstants::KeyWords> KeywordExtensions::GetActiveKeywords(const KeywordList& list) {
  std::vector<KeyWords> out;
  for (const auto& k : list)
    if (k && !k->IsConsumed) out.push_back(k->Keyword);
  return out;
}

bool KeywordExtensions::Add(KeywordList& list, KeyWords keyword, bool isPermanent, bool isInfinite, int32_t timer,
                            SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming,
                            int32_t magnitude, int32_t source, bool removeWithSourceDeath, bool wasAdded) {
  // Taken before anything is appended, so the return value describes the list as it was on entry.
  const KeywordList entries = Get(list, keyword);
  bool matched = false;
  if (source >= 1)
    for (const auto& k : entries)
      if (k->Source == source) {
        // A match takes just the magnitude; its timer, flags and consumed mark stay, and the other
        // arguments are not used. There is no break, so several grants of one source all change.
        k->Magnitude = magnitude;
        matched = true;
      }
  if (!matched)
    list.push_back(std::make_shared<KeywordModel>(keyword, isInfinite, magnitude, timer, tickType, tickTiming,
                                                  isPermanent, false, source, removeWithSourceDeath, wasAdded));
  return entries.empty();
}

bool KeywordExtensions::RemoveEntries(KeywordList& list, KeyWords keyword, bool spareInfinite) {
  KeywordList kept;
  kept.reserve(list.size());
  for (auto& k : list) {
    // The infinite test comes before the permanent one, so Consume leaves a grant that is both
    // infinite and permanent unmarked.
    if (!k || k->Keyword != keyword || (spareInfinite && k->IsInfinite)) {
      kept.push_back(k);
    } else if (k->IsPermanent) {
      k->IsConsumed = true;
      kept.push_back(k);
    }
  }
  list = std::move(kept);
  // Consume on an infinite and a plain grant of one keyword drops the plain one and returns false,
  // since the infinite one still counts.
  return !Contains(list, keyword);
}

bool KeywordExtensions::Remove(KeywordList& list, KeyWords keyword) { return RemoveEntries(list, keyword, false); }

bool KeywordExtensions::Consume(KeywordList& list, KeyWords keyword) { return RemoveEntries(list, keyword, true); }

std::optional<std::vector<SharedConstants::KeyWords>> KeywordExtensions::RemoveEffectsOfSource(KeywordList& list,
                                                                                               int32_t source) {
  // Grants without a source carry -1, so a negative argument would otherwise match them.
  if (source < 0) return std::nullopt;
  std::vector<KeyWords> removed;
  KeywordList kept;
  kept.reserve(list.size());
  for (auto& k : list) {
    if (k && k->Source == source && k->RemoveWithSourceDeath) {
      if (std::find(removed.begin(), removed.end(), k->Keyword) == removed.end()) removed.push_back(k->Keyword);
    } else {
      kept.push_back(k);
    }
  }
  list = std::move(kept);
  // A keyword reported here can still be in the list through a grant of another source or one
  // without the flag.
  return removed;
}

KeywordListRef KeywordExtensions::GetKeywords(const ImmutableBBVariables& map) {
  return BuffExtensions::GetBuffList<KeywordModel>(&map, SharedConstants::KeyWordsKey);
}

KeywordListRef KeywordExtensions::GetKeywords(BBVariables& map) {
  return BuffExtensions::GetBuffList<KeywordModel>(&map, SharedConstants::KeyWordsKey);
}

KeywordListRef KeywordExtensions::GetKeywords(const platform::graph::Blackboard& bb) {
  return BuffExtensions::FromBlackboard<KeywordModel>(bb, SharedConstants::KeyWordsKey);
}

std::vector<SharedConstants::KeyWords> KeywordExtensions::GetActiveKeywords(const ImmutableBBVariables& map) {
  // GetKeywords gives an empty list rather than null, so this and the lookups below dereference it
  // unchecked.
  return GetActiveKeywords(*GetKeywords(map));
}

KeywordList KeywordExtensions::GetKeywordEntries(const ImmutableBBVariables& map, KeyWords keyword) {
  return Get(*GetKeywords(map), keyword);
}

std::shared_ptr<KeywordModel> KeywordExtensions::GetMergedKeywordModel(const ImmutableBBVariables& map,
                                                                       KeyWords keyword) {
  return ExtractMerged(*GetKeywords(map), keyword);
}

bool KeywordExtensions::HasKeyword(const ImmutableBBVariables& map, KeyWords keyword) {
  return Contains(*GetKeywords(map), keyword);
}

}  // namespace Corvane
