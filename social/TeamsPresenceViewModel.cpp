/*
 * Connects the roster to the presence service: it forwards live changes and answers queries, both
 * only after the team model is ready. The service can be replaced while a coroutine waits, so it
 * is looked up again after waits instead of being kept. Each failed query ends in a single onError
 * call.
 */
#include "social/TeamsPresenceViewModel.h"

#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "social/PresenceService.h"
#include "social/TeamsViewModel.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsPresenceViewModel, Corvane::UI::Teams::SocialSdkViewModel);

namespace Corvane::UI::Teams {

TeamsPresenceViewModel::TeamsPresenceViewModel()
    : _teamsViewModel(DynamicRef<>::SearchByType<TeamsViewModel>()) {
  PresenceUpdated.Add([](const Net::PresenceStatus&) {});
}

TeamsPresenceViewModel::~TeamsPresenceViewModel() = default;

void TeamsPresenceViewModel::Start() { StartCoroutine(SubscribeWhenReady()); }

engine::Routine TeamsPresenceViewModel::SubscribeWhenReady() {
  co_await _teamsViewModel->Wait();
  Net::PresenceService* service = PresenceService();
  // Without a service at this moment no live changes are forwarded, but later queries still look
  // it up anew.
  if (!service) co_return;
  service->PresenceUpdated.Add(this, [this](const Net::PresenceStatus& status) { PresenceUpdated(status); });
  _subscribedTo = service;
}

void TeamsPresenceViewModel::OnDestroy() {
  // Only while the service the handler was added to is still the one in use.
  if (_subscribedTo && _subscribedTo == PresenceService()) _subscribedTo->PresenceUpdated.RemoveAll(this);
  _subscribedTo = nullptr;
}

void TeamsPresenceViewModel::GetPresence(
    std::vector<std::string> externalPlayerIds,
    std::function<void(const std::vector<Net::PresenceStatus>&)> callback, std::function<void()> onError) {
  StartCoroutine(QueryPresence(std::move(externalPlayerIds), std::move(callback), std::move(onError)));
}

// Takes its arguments by value, since the coroutine runs on after the caller's own objects are
// gone.
engine::Routine TeamsPresenceViewModel::QueryPresence(
    std::vector<std::string> ids, std::function<void(const std::vector<Net::PresenceStatus>&)> callback,
    std::function<void()> onError) {
  co_await _teamsViewModel->Wait();
  Net::PresenceService* service = PresenceService();
  if (!service) {
    SetWasUnavailable(true);
    if (onError) onError();
    co_return;
  }
  bool available = false;
  // The service in use at each check: a restart may replace the gateway client meanwhile.
  auto wait = WhenAvailable(
      [self = engine::Ref<TeamsPresenceViewModel>(this)] {
        return static_cast<const Net::OnlineServiceBase*>(self ? self->PresenceService() : nullptr);
      },
      [&available] { available = true; }, onError);
  co_await wait;
  // WhenAvailable was given onError and has already run it, so calling it here would report the
  // failure twice.
  if (!available) co_return;
  engine::Ref<TeamsViewModel> teams = _teamsViewModel->Value();
  // The pointer from before the wait may belong to a service that has since been replaced.
  service = PresenceService();
  if (!teams || !service) {
    if (onError) onError();
    co_return;
  }
  using Answer = Net::SocialSdkResponse<Net::GetPresenceResponse>;
  auto asked = StartAnswerRequest<Answer>(
      [service, channel = teams->PresenceChannelName(), ids](std::function<void(Answer)> done) {
        service->GetPresence(channel, ids, done);
      });
  co_await engine::EnumPtr(asked);
  const Answer answer = asked->Result();
  // HandleError runs onError itself when the answer is an error.
  if (HandleError(answer, onError)) co_return;
  if (callback)
    callback(answer.Payload ? answer.Payload->PresenceStatuses : std::vector<Net::PresenceStatus>{});
}

}  // namespace Corvane::UI::Teams
