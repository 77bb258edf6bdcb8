/*
 * Opens bundle files as engine objects and builds their entries on first demand. LoadAsset and
 * LoadAllAssets both end in Build, which chooses a builder by encoding and kind, then remembers
 * the object in loaded_ or the name in failed_. Builders call back into LoadAsset for assets that
 * name others, and building_ lists the names under construction so that circular references end.
 * The asynchronous opening calls do their work before they return and queue a request that already
 * holds the outcome. After Unload the file is gone and lookups give empty results.
 */
#include "engine/AssetBundle.h"

#include <filesystem>

#include "engine/AssetBundleManifest.h"
#include "engine/Debug.h"
#include "engine/FieldTable.h"
#include "engine/RawAsset.h"
#include "engine/Template.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistration.h"
#include "engine/World.h"

ENGINE_TYPE(engine::AssetBundle, engine::DataAsset);
ENGINE_TYPE(engine::AssetBundleManifest, engine::DataAsset);
ENGINE_TYPE(engine::RawAsset, engine::DataAsset);

namespace engine {

namespace {

namespace json = boost::json;

struct RegisteredKind {
  AssetBundle::KindLoader loader;
  std::vector<std::string> after;  // kinds whose entries are built first
};

// A function-local static, so kinds can be registered from static initialisers regardless of their
// order.
std::unordered_map<std::string, RegisteredKind>& KindLoaders() {
  static std::unordered_map<std::string, RegisteredKind> loaders;
  return loaders;
}

// The kinds Build handles itself; RegisterKind refuses them so that a loader cannot replace the
// built-in handling.
bool EngineKind(std::string_view kind) {
  return kind == "template" || kind == "asset" || kind == AssetBundleManifest::kKind;
}

// Whether the entries of `kind` wait, directly or through the kinds they
// wait on, for those of `on`.
bool WaitsOn(const std::string& kind, const std::string& on, std::unordered_set<std::string>& seen) {
  const auto it = KindLoaders().find(kind);
  // A kind not registered yet waits on nothing; its own registration later runs this check against
  // the kinds known by then.
  if (it == KindLoaders().end()) return false;
  for (const std::string& first : it->second.after)
    if (first == on || (seen.insert(first).second && WaitsOn(first, on, seen))) return true;
  return false;
}

Ref<Object> Adopted(std::unique_ptr<DataAsset> asset, const std::string& name);

Ref<Object> Adopted(std::unique_ptr<DataAsset> asset, const std::string& name) {
  asset->SetName(name);
  // The raw pointer is taken first because the move leaves `asset` empty.
  DataAsset* raw = asset.get();
  DataAsset::Adopt(std::move(asset));
  return Ref<Object>(raw, raw->cell());
}

}  // namespace

// A data asset from {"type": "<registered class>", "fields": {...}}.
Ref<Object> AssetBundle::BuildDataAsset(const json::value& doc, const std::string& name, std::string& error) {
  const json::object* o = doc.if_object();
  const json::value* type = o ? o->if_contains("type") : nullptr;
  if (!type || !type->is_string()) {
    error = "a data asset needs a \"type\" string";
    return {};
  }
  const TypeInfo* info = TypeRegistry::find(type->get_string());
  // A registered class without newAsset cannot be created as a data asset, so it is reported like
  // an unknown name.
  if (!info || !info->newAsset) {
    error = "no data asset class named '" + std::string(type->get_string()) + "'";
    return {};
  }
  const json::value* fields = o->if_contains("fields");
  if (fields && !fields->is_object()) {
    error = "\"fields\" must be a JSON object";
    return {};
  }
  std::unique_ptr<DataAsset> asset(info->newAsset());
  if (fields) {
    const FieldTable* table = info->fields;
    // Setters take the pointer fromObject returns, not the asset pointer itself. Without a field
    // table `self` is null, and the lookups below then find no field.
    void* self = table && table->fromObject ? table->fromObject(asset.get()) : nullptr;
    json::object plain;
    std::vector<std::pair<std::string, std::vector<std::string>>> links;
    std::vector<std::pair<const FieldTable::Field*, const json::value*>> records;
    // Sorts the fields into three groups. Records are recognised by their field and tested first,
    // since they may hold handles themselves; a value such as {"$asset": "Name"} becomes a link,
    // and the rest are plain values.
    for (const auto& kv : fields->get_object()) {
      const FieldTable::Field* f = self ? table->find(kv.key()) : nullptr;
      if (f && f->setRecords)
        records.emplace_back(f, &kv.value());
      else if (auto names = detail::ReferenceNames(kv.value(), "$asset"))
        links.emplace_back(std::string(kv.key()), std::move(*names));
      else
        plain.emplace(kv.key(), kv.value());
    }
    // A bad value is logged and the asset is still built, so one wrong field does not lose the
    // others.
    for (const FieldResult& r : FieldTable::SetAll(*asset, plain))
      if (r.kind == FieldResult::Kind::BadValue)
        Debug::LogError("Asset '" + name + "' (" + info->name + "): " + r.error);
    // Must come before any reference is followed. If A names B and B names A, building B finds A
    // in this set, logs the field and leaves it unset; B is then finished and A receives it.
    building_.insert(name);
    // Records holding handles name the bundle's assets as {"$asset": "Name"}.
    const HandleResolver resolve = [this](const json::value& v, const std::function<bool(Object*)>& accepts,
                                          std::string& why) -> Object* {
      auto names = detail::ReferenceNames(v, "$asset");
      if (!names || names->size() != 1) {
        why = "a handle must be {\"$asset\": \"Name\"}";
        return nullptr;
      }
      const std::string& n = names->front();
      // LoadAsset may build the target now, nested inside this build; a name in building_ is never
      // passed on to it.
      Ref<Object> target = building_.count(n) ? Ref<Object>() : LoadAsset(n);
      if (target && accepts(target.get())) return target.get();
      why = building_.count(n) ? "'" + n + "' refers back to an asset being built"
            : target           ? "'" + n + "' is not of the field's type"
                               : "no asset '" + n + "' in the bundle";
      return nullptr;
    };
    for (const auto& [f, value] : records)
      if (std::string why = f->setRecords(self, *value, resolve); !why.empty())
        Debug::LogError("Asset '" + name + "' (" + info->name + "): " + why);
    for (const auto& link : links) {
      const std::string& field = link.first;
      const auto& names = link.second;
      auto report = [&](const std::string& why) {
        Debug::LogError("Asset '" + name + "' (" + info->name + "): field '" + field + "': " + why);
      };
      const FieldTable::Field* f = self ? table->find(field) : nullptr;
      // The same test skips links when the class has no usable field table.
      if (!f) continue;  // unknown names are ignored
      if (!f->setRefs) {
        report("not a handle, so it cannot take an asset");
        continue;
      }
      if (!f->refList && names.size() != 1) {
        report("a single handle takes one asset, not a list");
        continue;
      }
      std::vector<Object*> targets;
      // References are set all or not at all: if the second of three names fails, `targets` holds
      // one entry, the sizes differ below and the field keeps its previous value.
      for (const std::string& n : names) {
        Ref<Object> target = building_.count(n) ? Ref<Object>() : LoadAsset(n);
        if (!target || !f->refAccepts(target.get())) {
          report(building_.count(n) ? "'" + n + "' refers back to an asset being built"
                 : target           ? "'" + n + "' is not of the field's type"
                                    : "no asset '" + n + "' in the bundle");
          break;
        }
        targets.push_back(target.get());
      }
      if (targets.size() == names.size()) f->setRefs(self, targets);
    }
    building_.erase(name);
  }
  // The name is only given here, so the messages above use the `name` argument.
  return Adopted(std::move(asset), name);
}

Ref<AssetBundle> AssetBundle::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string name,
                                   std::string& error) {
  detail::AssertMainThread("AssetBundle::LoadFromFile");
  auto file = AssetBundleFile::Parse(std::move(bytes), error);
  // Parse has put the reason into `error`, which both callers log.
  if (!file) return {};
  std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(*file)));
  bundle->SetName(std::move(name));
  AssetBundle* raw = bundle.get();
  DataAsset::Adopt(std::move(bundle));
  return Ref<AssetBundle>(raw, raw->cell());
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
  std::string why;
  Ref<AssetBundle> b;
  // The bundle is named after the last path component: "data/ui.bundle" gives "ui.bundle".
  if (auto bytes = AssetBundleFile::ReadFile(path, why))
    b = Open(std::move(bytes), std::filesystem::path(path).filename().string(), why);
  if (!b) {
    Debug::LogError("Unable to open the asset bundle '" + path + "': " + why);
    if (error) *error = why;
  }
  return b;
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string* error) {
  std::string why;
  Ref<AssetBundle> b = Open(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), "", why);
  if (!b) {
    Debug::LogError("Unable to open the asset bundle from memory: " + why);
    if (error) *error = why;
  }
  return b;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto op = std::make_shared<AssetBundleCreateRequest>();
  // Reads and parses the file within this call, so the caller waits for the disk here; the request
  // only carries the finished bundle or the error.
  op->bundle_ = LoadFromFile(path, &op->error_);
  World::Current().otherOps.push_back(op);
  return op;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes) {
  auto op = std::make_shared<AssetBundleCreateRequest>();
  op->bundle_ = LoadFromMemory(std::move(bytes), &op->error_);
  World::Current().otherOps.push_back(op);
  return op;
}

// An unknown name or an unloaded bundle gives an empty reference without a log line; only a failed
// build is logged.
Ref<Object> AssetBundle::LoadAsset(std::string_view name) {
  if (!file_) return {};
  const AssetBundleFile::Entry* e = file_->Find(name);
  if (!e) return {};
  return Build(*e);
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
  std::vector<Ref<Object>> out;
  if (!file_) return out;
  for (const AssetBundleFile::Entry& e : file_->entries())
    if (Ref<Object> o = Build(e)) out.push_back(std::move(o));
  return out;
}

Ref<Object> AssetBundle::Build(const AssetBundleFile::Entry& e) {
  // A remembered reference that has since become empty does not count, and the entry is built
  // again.
  if (auto it = loaded_.find(e.name); it != loaded_.end() && it->second) return it->second;
  // A failure is remembered, so repeated requests neither retry the build nor repeat the error
  // line.
  if (failed_.count(e.name)) return {};
  const std::span<const uint8_t> bytes = file_->Contents(e);
  std::string error;
  Ref<Object> obj;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<json::value> doc;
  const bool isJson = e.encoding == AssetBundleFile::Encoding::Json;
  if (isJson) doc = AssetBundleFile::ParseJson(text, error);
  // A JSON entry that does not parse skips every builder and reaches the failure branch with the
  // parser's error.
  if (!isJson || doc) {
    if (isJson && e.kind == "template") {
      // The template's {"$asset": ...} fields name this bundle's assets; a
      // template naming itself (or one that names it back) gets nothing.
      building_.insert(e.name);
      TemplateAssetScope scope(
          [this](const std::string& n) { return building_.count(n) ? Ref<Object>() : LoadAsset(n); });
      obj = detail::BuildTemplate(*doc, e.name, error);
      building_.erase(e.name);
      if (auto g = obj.as<GameObject>()) g->SetName(e.name);
    } else if (isJson && e.kind == "asset") {
      obj = BuildDataAsset(*doc, e.name, error);
    } else if (isJson && e.kind == AssetBundleManifest::kKind) {
      auto m = std::make_unique<AssetBundleManifest>();
      if (m->Read(*doc, error)) obj = Adopted(std::move(m), e.name);
    } else if (auto it = KindLoaders().find(e.kind); it != KindLoaders().end() && !EngineKind(e.kind)) {
      // Copied so that the running loader survives if its kind is registered again during the
      // nested builds.
      const KindLoader loader = it->second.loader;
      // Builds the entries this kind waits on, so they are in loaded_ before the loader runs. A
      // failure among them does not stop this entry. The recursion ends because RegisterKind
      // refuses rings and entries of the same kind are skipped.
      for (const std::string& first : it->second.after)
        for (const AssetBundleFile::Entry& other : file_->entries())
          if (other.kind == first && other.kind != e.kind) Build(other);
      // An entry may name another asset of this bundle (a sprite its sheet);
      // one naming itself, or one that names it back, gets nothing.
      building_.insert(e.name);
      TemplateAssetScope scope(
          [this](const std::string& n) { return building_.count(n) ? Ref<Object>() : LoadAsset(n); });
      try {
        obj = loader(e.name, bytes, doc ? &*doc : nullptr, error);
      } catch (const std::exception& x) {
        obj = {};
        error = x.what();
      }
      building_.erase(e.name);
      if (!obj && error.empty()) error = "the loader of the kind '" + e.kind + "' gave nothing";
    } else {
      // Unregistered kinds end here, as do built-in kinds not stored as JSON. The bytes are
      // copied, so the RawAsset does not depend on the bundle's file.
      obj = Adopted(std::make_unique<RawAsset>(e.kind, std::vector<uint8_t>(bytes.begin(), bytes.end())),
                    e.name);
    }
  }
  if (!obj) {
    failed_.insert(e.name);
    Debug::LogError("Asset '" + e.name + "' of the bundle '" + name() + "' cannot be loaded: " + error, this);
    return {};
  }
  loaded_[e.name] = obj;
  return obj;
}

// The asset is already loaded when it arrives here; the request only hands it over.
std::shared_ptr<AssetBundleRequest> AssetBundle::Request(Ref<Object> asset) {
  auto op = std::make_shared<AssetBundleRequest>();
  op->asset_ = std::move(asset);
  World::Current().otherOps.push_back(op);
  return op;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!file_) return;
  // Dropped first, so a second Unload returns at once and nothing can be loaded while the objects
  // are being destroyed.
  file_.reset();
  std::unordered_map<std::string, Ref<Object>> loaded;
  // Moves the map into a local one, so the loop does not walk loaded_ while destruction may change
  // it.
  loaded.swap(loaded_);
  if (unloadAllLoadedObjects)
    for (auto& [name, obj] : loaded)
      if (obj) DestroyImmediate(obj);
  // Destroys the bundle itself in both cases, so it must stay the last step. With false, the
  // loaded objects are left alone.
  DestroyImmediate(Ref<Object>(this));
}

// Also covers a bundle destroyed without Unload: it drops its references but does not destroy the
// loaded objects.
void AssetBundle::OnDestroy() {
  file_.reset();
  loaded_.clear();
}

bool AssetBundle::RegisterKind(std::string kind, KindLoader loader, std::vector<std::string> after) {
  if (EngineKind(kind) || !loader) return false;
  // Kinds waiting on each other in a ring would build each other's entries
  // without end.
  std::unordered_set<std::string> seen;
  for (const std::string& first : after)
    if (first != kind && WaitsOn(first, kind, seen)) return false;
  // Registering a kind again replaces its earlier loader and list.
  KindLoaders()[std::move(kind)] = {std::move(loader), std::move(after)};
  return true;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (!file_) return out;
  for (const AssetBundleFile::Entry& e : file_->entries()) out.push_back(e.name);
  return out;
}

// Tells only that the entry exists; building it can still fail.
bool AssetBundle::Contains(std::string_view name) const { return file_ && file_->Find(name); }

}  // namespace engine
