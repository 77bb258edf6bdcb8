#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AssetLoader.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuInfo.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuSpecification.h"

namespace engine {
class Transform;
}

namespace Corvane {

namespace SkuLoading {

// The layer of object and of all its children.
void SetLayerRecursively(engine::GameObject& object, int32_t layer);

// One display load: the display asset named by the descriptor's UiAsset is
// loaded from the bundle "skus" (the descriptor's own bundle is not
// consulted), the template of the place is created under the parent with the
// parent's layer on every object, and the new display asset gets its meta
// object. Polled once a frame by the routine that waits on it; finishes once,
// with the asset or without one. A missing display asset raises one error of
// kind Fox; a template without a display asset of the expected class and a
// meta object that does not read into the kind's record are logged, and the
// created object is destroyed. Main thread only.
template <class Asset, class Spec>
class Load : public AssetLoader::Request<Asset> {
 public:
  Load(std::string uiAsset, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context,
       std::optional<SkuSpecification::SkuContext> fallbackContext, std::string loaderName);

  bool keepWaiting() override;
  engine::Ref<Asset> Result() override { return _result; }

 protected:
  // Applies the meta object to the new asset; throws when it cannot.
  virtual void SetMetaData(Asset& asset, SkuSpecification::SkuContext context) = 0;

 private:
  void Finish();

  engine::Ref<Asset> _result;
  bool _isDone = false;
  bool _tryFallbackContext = false;
  std::shared_ptr<AssetLoader::Request<Spec>> _request;
  engine::Ref<engine::Transform> _parent;
  bool _hadParent = false;
  SkuSpecification::SkuContext _context;
  SkuSpecification::SkuContext _fallbackContext = SkuSpecification::SkuContext::Base;
  std::string _loaderName;
};

}  // namespace SkuLoading

// Shows single items: creates the display of a descriptor in a place.
// Throws std::runtime_error when the bundle "skus" is not open or there is
// no asset loader.
class SkuLoader {
 public:
  template <class T>
  class SkuLoadRequest : public SkuLoading::Load<SkuAsset, SkuSpecification> {
   public:
    SkuLoadRequest(T sku, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context,
                   std::optional<SkuSpecification::SkuContext> fallback)
        : SkuLoading::Load<SkuAsset, SkuSpecification>(sku.UiAsset, std::move(parent), context, fallback,
                                                       "SkuLoader"),
          SkuInfo(std::move(sku)) {}
    T SkuInfo;
  };

  class RawMetaSkuLoadRequest final : public SkuLoadRequest<SkuDescriptor> {
   public:
    using SkuLoadRequest<SkuDescriptor>::SkuLoadRequest;

   protected:
    void SetMetaData(SkuAsset& asset, SkuSpecification::SkuContext context) override {
      asset.SetMetaData(SkuInfo.MetaData, context);
    }
  };

  static std::shared_ptr<AssetLoader::Request<SkuAsset>> InstantiateSkuItem(
      const SkuDescriptor& sku, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context);
  static std::shared_ptr<AssetLoader::Request<SkuAsset>> InstantiateSkuItem(
      const SkuDescriptor& sku, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context,
      SkuSpecification::SkuContext fallbackContext);
  // The same load awaited as a routine; the created asset is not handed back.
  static engine::Routine InstantiateSkuItemRoutine(SkuDescriptor sku, engine::Ref<engine::Transform> parent,
                                                   SkuSpecification::SkuContext context);
};

}  // namespace Corvane

namespace Corvane::Scripts::Rewards {

// Shows aggregate items (several locker items as one); no fallback place.
// Given no descriptor a load creates nothing and finishes at once.
class SkuAggregateLoader {
 public:
  template <class T>
  class SkuAggregateLoadRequest : public SkuLoading::Load<SkuAggregateAsset, SkuAggregateSpecification> {
   public:
    SkuAggregateLoadRequest(T sku, engine::Ref<engine::Transform> parent,
                            SkuSpecification::SkuContext context)
        : SkuLoading::Load<SkuAggregateAsset, SkuAggregateSpecification>(
              sku.UiAsset, std::move(parent), context, std::nullopt, "SkuAggregateLoader"),
          SkuInfo(std::move(sku)) {}
    T SkuInfo;
  };

  class RawMetaSkuLoadRequest final : public SkuAggregateLoadRequest<SkuInfoAggregateT<boost::json::value>> {
   public:
    using SkuAggregateLoadRequest::SkuAggregateLoadRequest;

   protected:
    void SetMetaData(SkuAggregateAsset& asset, SkuSpecification::SkuContext context) override {
      asset.SetMetaData(SkuInfo.MetaData, context);
    }
  };

  // Requires the display to be a SkuAggregateAssetT<T>; std::bad_cast otherwise.
  template <class T>
  class TypedSkuLoadRequest final : public SkuAggregateLoadRequest<SkuInfoAggregateT<T>> {
   public:
    using SkuAggregateLoadRequest<SkuInfoAggregateT<T>>::SkuAggregateLoadRequest;

   protected:
    void SetMetaData(SkuAggregateAsset& asset, SkuSpecification::SkuContext context) override {
      dynamic_cast<SkuAggregateAssetT<T>&>(asset).SetMetaData(this->SkuInfo.MetaData, context);
    }
  };

  using RequestPtr = std::shared_ptr<AssetLoader::Request<SkuAggregateAsset>>;

  static RequestPtr InstantiateSkuItem(const SkuInfoAggregateT<boost::json::value>* sku,
                                       engine::Ref<engine::Transform> parent,
                                       SkuSpecification::SkuContext context);
  template <class T>
  static RequestPtr InstantiateSkuItem(const SkuInfoAggregateT<T>* sku, engine::Ref<engine::Transform> parent,
                                       SkuSpecification::SkuContext context) {
    if (!sku) return Nothing();
    return std::make_shared<TypedSkuLoadRequest<T>>(*sku, std::move(parent), context);
  }
  static engine::Routine InstantiateSkuItemRoutine(std::optional<SkuInfoAggregateT<boost::json::value>> sku,
                                                   engine::Ref<engine::Transform> parent,
                                                   SkuSpecification::SkuContext context);

 private:
  static RequestPtr Nothing();
};

}  // namespace Corvane::Scripts::Rewards
