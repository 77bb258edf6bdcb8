/*
 * Turns each profile request into a routine that waits for one web call and then passes the reply
 * on. Both operations hand their call and listener to the same Run template, so success and
 * failure are treated alike for one profile and for many.
 */
#include "ui/ProfileViewModel.h"

#include "Scripts/Account/ProfileService.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ProfileViewModel, engine::Behaviour);

namespace Corvane {

namespace {

// Runs the call; the listener hears of the reply only when it succeeded.
template <class T>
engine::Routine Run(std::shared_ptr<Tolvar::WebManager::WebCall<T>> call,
                    std::function<void(const T&)> listener) {
  co_await call->Call();
  if (call->IsError) co_return;
  // Calling an empty std::function throws, so this test lets a caller pass no listener.
  if (listener) listener(call->Response);
}

}  // namespace

engine::Routine ProfileViewModel::GetProfile(std::function<void(const ProfileResponse&)> resultListener) {
  return Run(_profileService->ZhetGetMyProfile(), std::move(resultListener));
}

engine::Routine ProfileViewModel::RequestMultiProfiles(
    std::vector<std::string> personaIds, std::function<void(const MultipleProfileResponse&)> resultListener) {
  return Run(_profileService->ZhetGetMultipleProfiles(personaIds), std::move(resultListener));
}

}  // namespace Corvane
