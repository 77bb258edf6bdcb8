/*
 * Loads the store configuration through one cached request: StartRoutine asks for it early,
 * GetStoreConfig hands it out, and Fetch fills it through the setter.
 */
#include "store/StoreConfigViewModel.h"

#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "net/FeatureConfigService.h"
#include "net/GatewayConfiguration.h"

ENGINE_TYPE(Corvane::UI::Store::StoreConfigViewModel, Corvane::MetaViewModel);

namespace Corvane::UI::Store {

MetaViewModel::RequestPtr<std::optional<StoreConfig>> StoreConfigViewModel::GetStoreConfig() {
  return CachedRequest(_storeConfig,
                       [this](ConfigRequest::Setter result) { return Fetch(std::move(result)); });
}

void StoreConfigViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine StoreConfigViewModel::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await GatewayConfiguration::IsReady();
  co_await engine::EnumPtr(GetStoreConfig());
}

engine::Routine StoreConfigViewModel::Fetch(ConfigRequest::Setter result) {
  // Waited for here too, since GetStoreConfig can be called before StartRoutine gets this far.
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _featureConfigService->GetStoreConfig();
  co_await call->Call();
  // Throwing faults the request, which tells a failed call apart from a reply without a
  // configuration.
  if (call->IsError) throw RequestFault::OfCall(*call);
  if (!call->Response.Success) {
    InvalidateStoreConfig();
    co_return;
  }
  const auto& configs = call->Response.Payload.FeatureConfigs;
  // With no entry or several, the setter isn't called and the result stays empty.
  if (configs.size() == 1) result(configs.front().Config);
}

}  // namespace Corvane::UI::Store
