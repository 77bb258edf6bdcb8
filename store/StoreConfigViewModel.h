#pragma once

#include <optional>
#include <utility>

#include <boost/describe/class.hpp>

#include "net/FeatureConfigs.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"

namespace Corvane {
class FeatureConfigService;
}

namespace Corvane::UI::Store {

// Caches the store's feature configuration for the scene: fetched once when
// the component starts (after the application's start and the gateway's
// configuration), then handed out until invalidated. A faulted fetch is
// replaced at the next ask; a reply with no or several feature entries, or
// a failed envelope, gives none (and a failed envelope drops the cache).
class StoreConfigViewModel : public MetaViewModel {
 public:
  using ConfigRequest = Request<std::optional<StoreConfig>>;

  // The feature configuration service its fetch goes to; given by whoever
  // places this view model.
  void GiveFeatureConfigService(GivenService<FeatureConfigService>::Source source) {
    _featureConfigService.Give(std::move(source));
  }

  RequestPtr<std::optional<StoreConfig>> GetStoreConfig();
  void InvalidateStoreConfig() { _storeConfig.reset(); }

 protected:
  void Start() override;
  void OnDestroy() override { _storeConfig.reset(); }

 private:
  engine::Routine StartRoutine();
  engine::Routine Fetch(ConfigRequest::Setter result);

  RequestPtr<std::optional<StoreConfig>> _storeConfig;
  GivenService<FeatureConfigService> _featureConfigService{"feature configuration service"};
};

BOOST_DESCRIBE_STRUCT(StoreConfigViewModel, (MetaViewModel), ())

}  // namespace Corvane::UI::Store
