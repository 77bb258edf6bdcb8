#include "progression/quests/QuestViewModel.h"

#include <algorithm>
#include <utility>

#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/Utils.h"
#include "engine/TypeRegistration.h"
#include "platform/json/Json.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/QuestService.h"

ENGINE_TYPE(Corvane::QuestViewModel, Corvane::MetaViewModel);

namespace Corvane {

using Mirelle::Quest::PlayerQuest;
using Mirelle::Quest::PlayerQuestResponse;

namespace {

std::string TypeName(SharedConstants::QuestType type) {
  const char* name = boost::describe::enum_to_string(type, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(type));
}

}  // namespace

QuestViewModel::QuestViewModel() : _forgeQuestManager(DynamicRef<>::SearchByType<ForgeQuestManager>()) {}

bool QuestViewModel::QuestOrder(const PlayerQuest& a, const PlayerQuest& b) {
  if (a.QuestType == b.QuestType) return a.Name < b.Name;
  return TypeName(a.QuestType) < TypeName(b.QuestType);
}

MetaViewModel::RequestPtr<PlayerQuestResponse> QuestViewModel::GetQuestData() {
  if (!_cachedPlayerQuestResponse) {
    _cachedPlayerQuestResponse = StartRequest<PlayerQuestResponse>(
        [this](Request<PlayerQuestResponse>::Setter r) { return Fetch(std::move(r)); });
  }
  return _cachedPlayerQuestResponse;
}

engine::Routine QuestViewModel::Fetch(Request<PlayerQuestResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _questService->GetQuestData();
  co_await call->Call();
  _questRefreshCoroutine.Stop();
  // A failed call or envelope faults the request; the timer stays stopped.
  PlayerQuestResponse response = ResponseOrThrowApiResponse(call);
  _questResetTime = response.RerollTime;
  _questRefreshCoroutine = StartCoroutine(RerollTimer(_questResetTime));
  std::sort(response.PlayerQuests.begin(), response.PlayerQuests.end(), &QuestViewModel::QuestOrder);
  result(std::move(response));
}

engine::Routine QuestViewModel::RerollTimer(int64_t instant) {
  // Never from inside the fetch that started it: that fetch completes first.
  do {
    co_await engine::NextFrame{};
  } while (Utils::RealTimeLeft(static_cast<double>(instant)) > 0.0);
  // Its listeners fetch the new list; the HUD manager is one of them.
  co_await _forgeQuestManager->Wait();
  // A list fetched again with the instant already dropped for is as new as
  // the server has it: dropping it once more would refetch every frame.
  if (_droppedRerollInstant == instant) co_return;
  _droppedRerollInstant = instant;
  InvalidateQuestData();
}

void QuestViewModel::InvalidateQuestData() {
  _cachedPlayerQuestResponse.reset();
  QuestsUpdated();
}

MetaViewModel::RequestPtr<std::vector<std::string>> QuestViewModel::ClaimQuest(std::string questId) {
  return StartRequest<std::vector<std::string>>(
      [this, id = std::move(questId)](Request<std::vector<std::string>>::Setter r) {
        return Claim(id, std::move(r));
      });
}

engine::Routine QuestViewModel::Claim(std::string questId, Request<std::vector<std::string>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _questService->ClaimQuest(questId);
  co_await call->Call();
  result(ResponseOrThrowApiResponse(call));
  InvalidateQuestData();
  SignalQuestClaimed();
}

MetaViewModel::RequestPtr<boost::json::value> QuestViewModel::DiscardQuest(std::string questId) {
  return StartRequest<boost::json::value>(
      [this, id = std::move(questId)](Request<boost::json::value>::Setter r) {
        return Discard(id, std::move(r));
      });
}

engine::Routine QuestViewModel::Discard(std::string questId, Request<boost::json::value>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _questService->DiscardQuest(questId);
  co_await call->Call();
  result(ResponseOrThrowApiResponse(call));
  InvalidateQuestData();
}

void QuestViewModel::CacheQuests(const std::vector<PlayerQuest>& quests) {
  std::vector<std::pair<std::string, std::string>> map;  // in first-seen order
  for (const PlayerQuest& quest : quests) {
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == quest.Name; });
    if (it == map.end()) {
      map.emplace_back(quest.Name, std::to_string(quest.assigned));
    } else if (quest.Finished) {
      it->second = std::to_string(quest.assigned);
    }
  }
  std::string text = "{";
  for (std::size_t i = 0; i < map.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    text += "  " + boost::json::serialize(boost::json::string(map[i].first)) + ": " +
            boost::json::serialize(boost::json::string(map[i].second));
  }
  text += map.empty() ? "}" : "\n}";
  PlayerPreferences::SetString(PlayerQuestsKey, text);
}

std::unordered_map<std::string, std::string> QuestViewModel::GetCachedQuests() {
  if (!PlayerPreferences::HasKey(PlayerQuestsKey)) return {};
  return platform::json::Read<std::unordered_map<std::string, std::string>>(
      PlayerPreferences::GetString(PlayerQuestsKey, "{}"));
}

void QuestViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine QuestViewModel::StartRoutine() { co_await engine::EnumPtr(GetQuestData()); }

}  // namespace Corvane
