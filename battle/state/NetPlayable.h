#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/state/KeywordExtensions.h"
#include "battle/state/NetObject.h"
#include "common/BattleEnums.h"
#include "common/BattleLimits.h"
#include "common/CardEnums.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class NetPlayer;

// A battle object with health and power: cards, pawns, artifacts, players
// and enchantments. Printed (canon) stats are fields; buffs from the
// variable map's "StatBuffs" add to them: permanent additions make the base
// values, temporary ones the current ones. Power is capped at
// SharedConstants::MaximumPowerCap; health has no bounds.
//
// Keyword and tooltip changes need the variable map and throw
// std::logic_error without one. Main thread only.
class NetPlayable : public NetObject {
 public:
  using KeyWords = SharedConstants::KeyWords;

  // The owning player (a player is its own); null before the owner is set or
  // once the player is gone.
  virtual NetPlayer* Player() const { return _player.lock().get(); }
  void SetPlayer(const std::shared_ptr<NetPlayer>& player) { _player = player; }

  virtual int32_t CanonHealth() const { return _baseMaxHealth; }
  virtual void SetCanonHealth(int32_t v) { _baseMaxHealth = v; }
  virtual int32_t BaseMaxHealth() const;
  virtual int32_t MaxHealth() const;
  virtual int32_t Health() const { return _health; }
  virtual void SetHealth(int32_t v) { _health = v; }
  virtual int32_t CanonPower() const { return _basePower; }
  virtual void SetCanonPower(int32_t v) { _basePower = v; }
  virtual int32_t BasePower() const;
  virtual int32_t Power() const;

  // From a graph blackboard: only the integer variables present change stats.
  void SetStatsFromBlackboard(const platform::graph::Blackboard& blackboard);
  // From a variable map: a missing canon value reads as 0 (health itself
  // only changes when "Health" is present).
  void SetStatsFromBlackboard(const ImmutableBBVariables& bbVars);

  bool HasKeyWord(KeyWords keyword) const;
  bool HasKeyWords(const std::vector<KeyWords>& keywords) const;
  bool HasAnyKeyWords(const std::vector<KeyWords>& keywords) const;

  bool AddKeyword(const KeywordModel& model);
  bool AddKeyword(KeyWords keyword, int32_t sourceLivingId, int32_t numberOfTurns, SharedConstants::PlayerType tickType,
                  SharedConstants::TurnBoundary tickTiming, bool isPermanent, bool isInfinite, int32_t magnitude,
                  bool removeWithSourceDeath, bool wasAdded);
  // By the object itself (source = own id) the keyword is consumed, by
  // another source removed. True when something was taken away.
  bool RemoveKeyword(KeyWords keyword, int32_t sourceLivingId);

  // "<Keyword>_Tooltip" and "<Keyword>_Infinite_Tooltip".
  static std::string TooltipId(KeyWords keyword);
  static std::string InfiniteTooltipId(KeyWords keyword);

  void AddToolTips(const KeywordList& keywordModels, int32_t sourceLivingId);
  void AddToolTip(const std::string& id, KeyWords keyword, int32_t sourceLivingId,
                  const std::vector<std::string>& args = {});
  void RemoveToolTips(const std::vector<KeyWords>& keywords, int32_t sourceLivingId);
  void RemoveToolTip(const std::string& id, int32_t sourceLivingId);
  void RemoveTooltipBySource(const std::string& locsId, int32_t sourceId);

 protected:
  NetPlayable() = default;
  // Sets the canon mana cost of a card; other kinds have none.
  virtual void SetCanonManaCostFromStats(int32_t) {}
  Corvane::BBVariables& RequireMap(const char* operation) const;

  std::weak_ptr<NetPlayer> _player;
  int32_t _health = 0;
  int32_t _baseMaxHealth = 0;
  int32_t _basePower = 0;
};

}  // namespace Corvane
