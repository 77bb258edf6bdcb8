#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/state/BuffExtensions.h"
#include "battle/state/KeywordModel.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

using KeywordList = BuffList<KeywordModel>;
using KeywordListRef = BuffListRef<KeywordModel>;

// The keyword-grant list operations every rule check, task and text uses.
// Lists hold the grants themselves: Get and ExtractMerged hand out the
// entries, not copies. A grant counts unless it is permanent and consumed.
struct KeywordExtensions {
  using KeyWords = SharedConstants::KeyWords;

  // An active entry of the keyword; no list gives false.
  static bool Contains(const KeywordListRef& list, KeyWords keyword);
  static bool Contains(const KeywordList& list, KeyWords keyword);
  // Every entry of the keyword, consumed ones included, in list order.
  static KeywordList Get(const KeywordList& list, KeyWords keyword);
  // None; the single entry itself; or the first entry's copy merged with
  // each following one in order (consumed ones included).
  static std::shared_ptr<KeywordModel> ExtractMerged(const KeywordList& list, KeyWords keyword);
  // The keyword of every unconsumed entry, in order, repetitions kept.
  static std::vector<KeyWords> GetActiveKeywords(const KeywordList& list);

  // Entries of the keyword from `source` (>= 1) take the new magnitude and
  // nothing is added; otherwise a new grant (never unique) is appended. True
  // when the list held no entry of the keyword before (consumed ones count).
  static bool Add(KeywordList& list, KeyWords keyword, bool isPermanent, bool isInfinite, int32_t timer,
                  SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming, int32_t magnitude,
                  int32_t source, bool removeWithSourceDeath, bool wasAdded);
  // Permanent entries are marked consumed, the others taken out. True when
  // the keyword is no longer contained.
  static bool Remove(KeywordList& list, KeyWords keyword);
  // As Remove, leaving infinite entries alone.
  static bool Consume(KeywordList& list, KeyWords keyword);
  // Takes out every entry of the source that goes with its source's death
  // (permanent ones too); the keywords taken, each once, in order. None for
  // a negative source.
  static std::optional<std::vector<KeyWords>> RemoveEffectsOfSource(KeywordList& list, int32_t source);

  // "KeyWords" of a map: the stored list when it reads as one, else a new
  // empty list (stored only in the changeable form). A map read from JSON
  // gives a converted copy that the caller stores back after changing it.
  static KeywordListRef GetKeywords(const ImmutableBBVariables& map);
  static KeywordListRef GetKeywords(BBVariables& map);
  // The list of the blackboard variable "KeyWords", or a new empty one.
  static KeywordListRef GetKeywords(const platform::graph::Blackboard& bb);

  static std::vector<KeyWords> GetActiveKeywords(const ImmutableBBVariables& map);
  static KeywordList GetKeywordEntries(const ImmutableBBVariables& map, KeyWords keyword);
  static std::shared_ptr<KeywordModel> GetMergedKeywordModel(const ImmutableBBVariables& map, KeyWords keyword);
  static bool HasKeyword(const ImmutableBBVariables& map, KeyWords keyword);

 private:
  static bool RemoveEntries(KeywordList& list, KeyWords keyword, bool spareInfinite);
};

}  // namespace Corvane
