#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/protocol/Buff.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// One keyword grant. An object's keywords are a list of grants (several may
// grant one keyword); a grant counts unless it is permanent and consumed.
// Read from JSON field by field over the construction without arguments, so
// a missing member keeps that construction's value.
class KeywordModel final : public Buff {
 public:
  // Timer -1, tick type 3 (both sides), Beginning, source -1, Deathtouch.
  KeywordModel();
  KeywordModel(SharedConstants::KeyWords keyword, bool isInfinite, int32_t magnitude, int32_t timer,
               SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming, bool isPermanent,
               bool isUnique, int32_t source, bool removeWithSourceDeath, bool wasAdded);

  SharedConstants::KeyWords Keyword = SharedConstants::KeyWords::Deathtouch;
  // The keyword's number (the amount its label shows).
  int32_t Magnitude = 0;
  // Consuming does not take the keyword away; texts show its infinite form.
  bool IsInfinite = false;
  // A permanent grant removed or used up: it stays listed but does not count.
  bool IsConsumed = false;
  // Set by the granting side; carried along by copies and merges.
  bool WasAdded = false;

  bool IsActive() const { return !(IsPermanent && IsConsumed); }

  // "PermaArmor 2 Permanently  [Source: 14, will be removed on source death]".
  std::string ToString() const override;
  // Through the buff construction (timer 0 -> -1, tick type None -> 3); keeps
  // the timing.
  std::shared_ptr<Buff> Copy() const override;
  using Buff::Copy;
  void OnMigratePermanentAddition() override { IsConsumed = false; }
  bool ShouldTransferOnShallowCopy() const override { return IsActive(); }
  // A copy of this grant with the other merged in: either permanent, either
  // infinite, magnitudes summed, consumed when both are, the larger timer.
  std::shared_ptr<KeywordModel> Merge(const KeywordModel& toBeMerged) const;
};
BOOST_DESCRIBE_STRUCT(KeywordModel, (Buff), (Keyword, Magnitude, IsInfinite, IsConsumed, WasAdded))
CORVANE_JSON(KeywordModel, AsIs, (Keyword, AnyInteger), (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::KeywordModel);
