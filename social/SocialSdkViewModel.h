#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Object.h"
#include "net/MetaViewModel.h"
#include "social/SocialSdkResponse.h"

class ErrorMessageDialog;
class SocialSdkErrorSettings;

namespace Corvane::Net {
class OnlineServiceBase;
}

namespace Corvane::UI::Teams {

// The base of the team chat and presence models: it runs an action once the
// realtime service is online (or gives up after a second), keeps the shared
// flag that the social service was found unavailable (read by the team
// screens for their offline state; never cleared), and shows social errors as
// popups chosen by code. The service's answers are requests of the view
// model base (StartAnswerRequest), so they stop with the component. Main
// thread only.
class SocialSdkViewModel : public MetaViewModel {
 public:
  // Whether online play is on; the application sets it (unset: off).
  static inline std::function<bool()> OnlineEnabled;

  // Scene settings.
  engine::Ref<ErrorMessageDialog> _errorDialog;
  engine::Ref<SocialSdkErrorSettings> _errorSettings;

  // Replaces the shared flag for this instance when set.
  std::optional<bool> WasUnavailableOverride;
  bool WasUnavailable() const { return WasUnavailableOverride.value_or(_wasUnavailable); }
  // Writes the shared flag, never the override.
  void SetWasUnavailable(bool value) { _wasUnavailable = value; }

  // With online play off: the flag and onError in the same frame. Otherwise
  // onAvailable once the service is online, or the flag and onError after a
  // second of real time.
  engine::Routine WhenAvailable(const Net::OnlineServiceBase* service, std::function<void()> onAvailable,
                                std::function<void()> onError);
  // The same for the service in use at each check (see OnlineService::Source).
  engine::Routine WhenAvailable(std::function<const Net::OnlineServiceBase*()> service,
                                std::function<void()> onAvailable, std::function<void()> onError);
  // False for a success; otherwise onError (when given) and true.
  virtual bool HandleError(const Net::SocialSdkResponse<>& response, const std::function<void()>& onError);
  // The code's popup; false when the settings have no entry or an empty body.
  bool ShowErrorPopup(Net::SocialSdkErrorCode error, const std::vector<std::string>& paramList = {});

  // Tests: a fresh process.
  static void ResetSharedFlagForTesting() { _wasUnavailable = false; }

 private:
  static inline bool _wasUnavailable = false;
};

BOOST_DESCRIBE_STRUCT(SocialSdkViewModel, (MetaViewModel), ())

}  // namespace Corvane::UI::Teams
