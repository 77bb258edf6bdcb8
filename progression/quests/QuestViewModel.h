#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/DynamicRef.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "progression/quests/PlayerQuest.h"

namespace Corvane {

class QuestService;

class ForgeQuestManager;

// The one holder of the player's quest list in the menus: the fetch is
// cached in whatever state it ends (a faulted one too) until
// InvalidateQuestData; each successful fetch sorts the list (by type name,
// then by name, both ordinal) and restarts the reroll timer, which drops the
// cache once the server clock passes the reroll instant and the quest HUD
// manager exists. Claims and
// discards drop the cache after the server answered; a claim also raises
// OnQuestClaimed. The player setting "playerQuests" remembers the quests
// last shown. Main thread only.
class QuestViewModel : public MetaViewModel {
 public:
  // The quest service its calls go to; given by whoever places this view model.
  void GiveQuestService(GivenService<QuestService>::Source source) { _questService.Give(std::move(source)); }

  static constexpr const char* PlayerQuestsKey = "playerQuests";

  engine::Event<> QuestsUpdated;
  engine::Event<> OnQuestClaimed;

  RequestPtr<Mirelle::Quest::PlayerQuestResponse> GetQuestData();
  RequestPtr<std::vector<std::string>> ClaimQuest(std::string questId);
  RequestPtr<boost::json::value> DiscardQuest(std::string questId);
  void InvalidateQuestData();
  void SignalQuestClaimed() { OnQuestClaimed(); }
  // Rewrites "playerQuests": one member per name with its assignment stamp
  // as text; of two records with one name a finished later one wins.
  static void CacheQuests(const std::vector<Mirelle::Quest::PlayerQuest>& quests);
  static std::unordered_map<std::string, std::string> GetCachedQuests();
  int64_t QuestResetTime() const { return _questResetTime; }
  // The display order: true when a comes before b.
  static bool QuestOrder(const Mirelle::Quest::PlayerQuest& a, const Mirelle::Quest::PlayerQuest& b);

  QuestViewModel();

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Fetch(Request<Mirelle::Quest::PlayerQuestResponse>::Setter result);
  engine::Routine RerollTimer(int64_t instant);
  engine::Routine Claim(std::string questId, Request<std::vector<std::string>>::Setter result);
  engine::Routine Discard(std::string questId, Request<boost::json::value>::Setter result);

  std::shared_ptr<DynamicRef<ForgeQuestManager>> _forgeQuestManager;
  engine::RoutineHandle _questRefreshCoroutine;
  RequestPtr<Mirelle::Quest::PlayerQuestResponse> _cachedPlayerQuestResponse;
  int64_t _questResetTime = 0;
  std::optional<int64_t> _droppedRerollInstant;  // the reroll instant the timer last dropped the list for
  GivenService<QuestService> _questService{"quest service"};
};

BOOST_DESCRIBE_STRUCT(QuestViewModel, (MetaViewModel), ())

}  // namespace Corvane
