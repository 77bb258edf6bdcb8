/*
 * Gates work on the online service and turns failed answers into callbacks or popups. Both waits
 * end in the overload that takes a function, which either fails in its first step or hands over to
 * OnlineService::WhenAvailable. Each unavailable path raises the shared flag before onError, so
 * the callback already finds it set.
 */
#include "social/SocialSdkViewModel.h"

#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "social/OnlineServiceBase.h"
#include "social/SocialSdkErrorSettings.h"
#include "ui/ErrorMessageDialog.h"

ENGINE_TYPE(Corvane::UI::Teams::SocialSdkViewModel, Corvane::MetaViewModel);

namespace Corvane::UI::Teams {

engine::Routine SocialSdkViewModel::WhenAvailable(const Net::OnlineServiceBase* service,
                                                  std::function<void()> onAvailable,
                                                  std::function<void()> onError) {
  // Captures the pointer by value, so the caller must keep the service alive until the wait ends.
  return WhenAvailable([service] { return service; }, std::move(onAvailable), std::move(onError));
}

engine::Routine SocialSdkViewModel::WhenAvailable(std::function<const Net::OnlineServiceBase*()> service,
                                                  std::function<void()> onAvailable,
                                                  std::function<void()> onError) {
  // Calling an empty std::function throws, so an unset OnlineEnabled is tested first and counts as
  // off.
  if (!OnlineEnabled || !OnlineEnabled()) {
    SetWasUnavailable(true);
    if (onError) onError();
    co_return;
  }
  // Holds this, so the model must outlive the wait; onError is a copy.
  auto unavailable = [this, onError] {
    SetWasUnavailable(true);
    if (onError) onError();
  };
  auto wait =
      Net::OnlineService::WhenAvailable(std::move(service), std::move(onAvailable), unavailable, 1.0f);
  co_await wait;
}

bool SocialSdkViewModel::HandleError(const Net::SocialSdkResponse<>& response,
                                     const std::function<void()>& onError) {
  if (response.Success()) return false;
  if (onError) onError();
  return true;
}

bool SocialSdkViewModel::ShowErrorPopup(Net::SocialSdkErrorCode error,
                                        const std::vector<std::string>& paramList) {
  if (!_errorSettings) return false;
  const auto entry = _errorSettings->GetError(error);
  // Only the body is required: an entry with an empty title still goes on to the dialog.
  if (!entry || entry->BodyKey().empty()) return false;
  if (!_errorDialog) return false;
  using Harrowfen::Localization::LocalizationSource;
  _errorDialog->ShowMessageDialog(LocalizationSource::GetText(entry->TitleKey()),
                                  Format(LocalizationSource::GetText(entry->BodyKey()), paramList), "", "",
                                  nullptr);
  return true;
}

}  // namespace Corvane::UI::Teams
