/*
 * Checks links and hands the accepted ones to the engine's link opener. A click goes to OpenURL,
 * which asks the player first if a confirmation template is found and otherwise falls through to
 * OpenInBrowser. OpenInBrowser runs IsOpenable again on its own, so each path to the engine passes
 * the check, and refusals are logged there.
 */
#include "ui/OpenHyperLinks.h"

#include <algorithm>
#include <cctype>

#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(OpenHyperLinks, engine::Behaviour, engine::IPointerClickHandler);

namespace {

constexpr std::size_t kMaxUrl = 8192;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The URL without query and fragment, shortened, for the log.
std::string ForLog(const std::string& url) {
  // Without a query or fragment find_first_of gives npos, and min then picks the limit of 200
  // characters.
  std::string shown = url.substr(0, std::min(url.find_first_of("?#"), std::size_t{200}));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return shown;
}

}  // namespace

bool OpenHyperLinks::IsOpenable(const std::string& url) {
  if (url.empty() || url.size() > kMaxUrl) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"') return false;
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  const std::string scheme = Lower(std::string_view(url).substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  const std::size_t hostStart = colon + 3;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string_view authority = std::string_view(url).substr(
      hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (authority.find('@') != std::string_view::npos) return false;  // no credentials in links we open
  const std::string_view host = authority.substr(
      0, authority.rfind(':') == std::string_view::npos || authority.front() == '[' ? authority.size()
                                                                                    : authority.rfind(':'));
  return !host.empty();
}

bool OpenHyperLinks::OpenInBrowser(const std::string& url) {
  if (!IsOpenable(url)) {
    Tolvar::Log::Error(
        "OpenHyperLinks",
        "A link that leaves the game was refused (only http and https links open): " + ForLog(url));
    return false;
  }
  return engine::Application::OpenURL(url);
}

bool OpenHyperLinks::OpenURL(const std::string& url, const std::optional<std::string>& purposeKey) {
  engine::Ref<CancelConfirmDialog> confirmation =
      Corvane::DynamicRef<>::FindById<CancelConfirmDialog>("ThirdPartyExitConfirmDialog");
  if (!confirmation) return OpenInBrowser(url);
  // Refused before asking: the player is never asked to leave for a link that cannot open.
  if (!IsOpenable(url)) return OpenInBrowser(url);
  auto loc = [](std::string_view key) { return Harrowfen::Localization::LocalizationSource::GetText(key); };
  // The lambda holds its own copy of the URL, since the answer comes after this call has returned.
  confirmation->Show([url] { OpenInBrowser(url); }, nullptr, loc("openurl_header"),
                     loc(purposeKey ? *purposeKey : std::string("openurl_body")), loc("openurl_yes"),
                     loc("openUrl_no"));
  // True here means that the player was asked, not that the link opened.
  return true;
}

void OpenHyperLinks::OnPointerClick(engine::PointerEventData& /*eventData*/) { OpenURL(url); }
