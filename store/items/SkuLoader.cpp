/*
 * Turns a sku into a live display object in two stages: an asynchronous load of its specification,
 * then instantiation of the template that the specification picks for the requested context. The
 * Load constructor starts the first stage, and polling keepWaiting drives the rest, so a request
 * that isn't polled creates no object. The SkuLoader and SkuAggregateLoader functions wrap this in
 * shared requests, or in coroutines that wait on one. A finished request may have no result, so
 * callers must check it.
 */
#include "store/items/SkuLoader.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/GameConstants.h"
#include "common/Log.h"
#include "engine/Instantiate.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "net/MetaViewModel.h"

namespace Corvane {

namespace {

// Starts with a space because it is appended directly to the loader name.
constexpr const char* kMissingAssetText =
    " couldn't find a valid asset.\nClean Editor Asset Cache (QuarnTools->AssetBundles) and try again. If "
    "that "
    "doesn't work there could be a mismatch between client and back-end sku asset name.";

// Throws when no loader is found, so constructing a Load fails at once instead of yielding a
// request that could not finish.
engine::Ref<AssetLoader> Loader() {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) throw std::runtime_error("There is no asset loader for the item displays");
  return loader;
}

}  // namespace

namespace SkuLoading {

void SetLayerRecursively(engine::GameObject& object, int32_t layer) {
  object.SetLayer(layer);
  engine::Transform& t = object.transform();
  for (int32_t i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i).gameObject(), layer);
}

template <class Asset, class Spec>
Load<Asset, Spec>::Load(std::string uiAsset, engine::Ref<engine::Transform> parent,
                        SkuSpecification::SkuContext context,
                        std::optional<SkuSpecification::SkuContext> fallbackContext, std::string loaderName)
    : _parent(std::move(parent)), _context(context), _loaderName(std::move(loaderName)) {
  // Remembers whether a parent was given, since an empty _parent later could mean either "none
  // requested" or "gone during the load".
  _hadParent = static_cast<bool>(_parent);
  if (fallbackContext) {
    _tryFallbackContext = true;
    _fallbackContext = *fallbackContext;
  }
  _request = Loader()->LoadAsync<Spec>(AssetLoader::MirelleAssetBundle::Skus, uiAsset);
}

template <class Asset, class Spec>
void Load<Asset, Spec>::Finish() {
  // The flag must be set along with the reset: keepWaiting tests it before touching _request,
  // which is null from here on.
  _isDone = true;
  _request.reset();
}

// Returns true while the specification loads. The first poll after that does all the remaining
// work in one call, and later polls return false without repeating it.
template <class Asset, class Spec>
bool Load<Asset, Spec>::keepWaiting() {
  if (_isDone) return false;
  if (_request->keepWaiting()) return true;
  engine::Ref<Spec> spec = _request->Result();
  if (!spec) {
    MetaViewModel::ShowError(ErrorInfo(GameConstants::ErrorAnimal::Fox, "AssetBundles", "assetError",
                                       _loaderName + kMissingAssetText));
    Finish();
    return false;
  }
  engine::Ref<engine::GameObject> prefab = spec->TemplateFor(_context);
  // Templates are tried in order: requested context, fallback context if one was given, then
  // UiPrefab. With no template for the first two, UiPrefab is used; only if that is empty too does
  // the request end without a result.
  if (!prefab && _tryFallbackContext) prefab = spec->TemplateFor(_fallbackContext);
  if (!prefab) prefab = spec->UiPrefab;
  if (!prefab) {
    Tolvar::Log::Error("SkuLoader", _loaderName + ": the display asset " + spec->name() + " has no template");
    Finish();
    return false;
  }
  if (_hadParent && !_parent) {  // the host went while the display asset loaded
    Finish();
    return false;
  }
  engine::Ref<engine::GameObject> created = engine::Instantiate(*prefab, _parent ? _parent.get() : nullptr);
  // Without a parent, the root's own layer is spread to its descendants.
  SetLayerRecursively(*created, _parent ? _parent->gameObject().layer() : created->layer());
  engine::Ref<Asset> asset = created->template GetComponent<Asset>();
  try {
    if (!asset) throw std::runtime_error("the template " + prefab->name() + " carries no display asset");
    SetMetaData(*asset, _context);
  } catch (const std::bad_cast&) {
    engine::Object::Destroy(created);
    Finish();
    throw;
  } catch (const std::exception& e) {
    Tolvar::Log::Error("SkuLoader", _loaderName + ": " + e.what());
    engine::Object::Destroy(created);
    Finish();
    return false;
  }
  // Set only after the metadata succeeded, so a half-initialised asset is not exposed.
  _result = asset;
  Finish();
  return false;
}

// The template bodies live in this source file, so the two supported pairs are instantiated
// explicitly for use elsewhere.
template class Load<SkuAsset, SkuSpecification>;
template class Load<SkuAggregateAsset, Scripts::Rewards::SkuAggregateSpecification>;

}  // namespace SkuLoading

std::shared_ptr<AssetLoader::Request<SkuAsset>> SkuLoader::InstantiateSkuItem(
    const SkuDescriptor& sku, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context) {
  return std::make_shared<RawMetaSkuLoadRequest>(sku, std::move(parent), context, std::nullopt);
}

std::shared_ptr<AssetLoader::Request<SkuAsset>> SkuLoader::InstantiateSkuItem(
    const SkuDescriptor& sku, engine::Ref<engine::Transform> parent, SkuSpecification::SkuContext context,
    SkuSpecification::SkuContext fallbackContext) {
  return std::make_shared<RawMetaSkuLoadRequest>(sku, std::move(parent), context, fallbackContext);
}

// The sku is taken by value so that the coroutine frame owns it across suspension.
engine::Routine SkuLoader::InstantiateSkuItemRoutine(SkuDescriptor sku, engine::Ref<engine::Transform> parent,
                                                     SkuSpecification::SkuContext context) {
  auto request = InstantiateSkuItem(sku, std::move(parent), context);
  co_await engine::EnumPtr(request);
}

}  // namespace Corvane

namespace Corvane::Scripts::Rewards {

namespace {

// Finished from birth, with no result.
class NoAggregate final : public AssetLoader::Request<SkuAggregateAsset> {
 public:
  bool keepWaiting() override { return false; }
  engine::Ref<SkuAggregateAsset> Result() override { return {}; }
};

}  // namespace

SkuAggregateLoader::RequestPtr SkuAggregateLoader::Nothing() { return std::make_shared<NoAggregate>(); }

SkuAggregateLoader::RequestPtr SkuAggregateLoader::InstantiateSkuItem(
    const SkuInfoAggregateT<boost::json::value>* sku, engine::Ref<engine::Transform> parent,
    SkuSpecification::SkuContext context) {
  // A null sku gives an already finished request, so callers can wait on the return value without
  // a null check.
  if (!sku) return Nothing();
  return std::make_shared<RawMetaSkuLoadRequest>(*sku, std::move(parent), context);
}

engine::Routine SkuAggregateLoader::InstantiateSkuItemRoutine(
    std::optional<SkuInfoAggregateT<boost::json::value>> sku, engine::Ref<engine::Transform> parent,
    SkuSpecification::SkuContext context) {
  // The pointer refers to the optional held in this coroutine's frame, which outlives the wait; an
  // empty optional becomes null and takes the finished-request path.
  auto request = InstantiateSkuItem(sku ? &*sku : nullptr, std::move(parent), context);
  co_await engine::EnumPtr(request);
}

}  // namespace Corvane::Scripts::Rewards
