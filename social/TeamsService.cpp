/*
 * Builds the web calls for the team operations: each method looks up its address through Url,
 * cleans typed text where needed and hands the request to MakeApiCall.
 */
#include "social/TeamsService.h"

#include <stdexcept>

#include "common/StringExtensions.h"
#include "net/FeatureUnlockedRequest.h"

namespace Corvane::Net {

namespace {

// An absent text stays absent, so the request still differs from one that carries an empty text.
std::optional<std::string> Filtered(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return StringExtensions::FilterUnsupportedInput(*text);
}

}  // namespace

// Takes the path as a pointer to a GatewayConfig getter and calls it on the configuration current
// at that moment, so a changed configuration applies from the next call on.
std::string TeamsService::Url(std::string (GatewayConfig::*path)() const) const {
  auto config = _config();
  if (!config) throw std::runtime_error("no gateway configuration to address the teams service with");
  return ((*config).*path)();
}

TeamsService::Call<FeatureUnlockedResponse> TeamsService::IsFeatureUnlocked() {
  return MakeApiCall<FeatureUnlockedResponse>(Url(&GatewayConfig::TeamsFeatureUnlocked),
                                              FeatureUnlockedRequest{});
}

TeamsService::Call<TeamInfo> TeamsService::Create(TeamsCreateRequest& request) {
  request.Name = StringExtensions::FilterUnsupportedInput(request.Name);
  request.Description = Filtered(request.Description);
  return MakeApiCall<TeamInfo>(Url(&GatewayConfig::TeamsCreate), request);
}

// Uses the same address as GetOtherTeam; only the default request tells the two apart.
TeamsService::Call<std::optional<TeamInfo>> TeamsService::GetMyTeam() {
  return MakeApiCall<std::optional<TeamInfo>>(Url(&GatewayConfig::TeamsGet), TeamsGetRequest{});
}

TeamsService::Call<TeamInfo> TeamsService::GetOtherTeam(const TeamsGetRequest& request) {
  return MakeApiCall<TeamInfo>(Url(&GatewayConfig::TeamsGet), request);
}

TeamsService::Call<TeamHeaderInfo> TeamsService::UpdateTeam(TeamsUpdateRequest& request) {
  request.Description = Filtered(request.Description);
  return MakeApiCall<TeamHeaderInfo>(Url(&GatewayConfig::TeamsUpdate), request);
}

}  // namespace Corvane::Net
