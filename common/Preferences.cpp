#include "common/Preferences.h"

#include <charconv>
#include <string>

#include "common/Format.h"
#include "common/Log.h"
#include "common/PreferenceUtility.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Tolvar::PrefScriptableObject, engine::DataAsset);
ENGINE_TYPE(Tolvar::Preferences, engine::Behaviour);

namespace Tolvar {

namespace {

constexpr std::string_view kPreferencesTag = "Preferences";

// Sets one member: a field by its name, or, for a name holding "[", one
// existing element of a list field named by the text before the first ".",
// at the index written between the first "[" and the first "]". Returns ""
// on success (or for a plain name that matches no field), else the reason.
std::string ApplyMember(PrefScriptableObject& asset, std::string_view member,
                        const boost::json::value& value) {
  const engine::FieldTable& table = asset.Fields();
  void* self = table.fromObject ? table.fromObject(&asset) : nullptr;
  if (!self) return "the asset's fields cannot be reached";
  const std::size_t open = member.find('[');
  if (open == std::string_view::npos) {
    const engine::FieldTable::Field* f = table.find(member);
    if (!f) return {};  // not a field of this asset: ignored
    return f->set(self, value);
  }
  const std::size_t dot = member.find('.');
  if (dot == std::string_view::npos) return "no field name before '.' in '" + std::string(member) + "'";
  const std::string_view fieldName = member.substr(0, dot);
  const engine::FieldTable::Field* f = table.find(fieldName);
  if (!f) return "no list field '" + std::string(fieldName) + "'";
  if (!f->setElement) return "field '" + std::string(fieldName) + "' is not a list";
  const std::size_t close = member.find(']');
  if (close == std::string_view::npos || close < open)
    return "no element index in '" + std::string(member) + "'";
  const std::string_view digits = member.substr(open + 1, close - open - 1);
  std::size_t index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return "element index '" + std::string(digits) + "' is not a number";
  return f->setElement(self, index, value);
}

}  // namespace

void Preferences::Awake() { EnsureRuntimePrefs(); }

void Preferences::OnDestroy() {
  // The copies belong to this registry and go with it.
  if (_runtimePrefs)
    for (auto& p : *_runtimePrefs)
      if (p) engine::Destroy(p);
}

void Preferences::EnsureRuntimePrefs() {
  if (_runtimePrefs) return;
  _runtimePrefs.emplace();
  InstantiateRuntimePrefs(*_runtimePrefs, Prefs);
}

engine::Ref<PrefScriptableObject> Preferences::GetPreference(const std::type_info& type) {
  EnsureRuntimePrefs();
  for (const auto& p : *_runtimePrefs) {
    const PrefScriptableObject* pref = p.get();
    if (pref && typeid(*pref) == type) return p;
  }
  return {};
}

void Preferences::InstantiateRuntimePrefs(std::vector<engine::Ref<PrefScriptableObject>>& runtimePrefs,
                                          const std::vector<engine::Ref<PrefScriptableObject>>& prefs) {
  runtimePrefs.reserve(runtimePrefs.size() + prefs.size());
  for (const auto& pref : prefs) {
    if (!pref) {
      Log::Error(kPreferencesTag, "Preferences: a preference asset of the registry is missing");
      runtimePrefs.emplace_back();
      continue;
    }
    runtimePrefs.push_back(InstantiateRuntimePref(*pref));
  }
}

engine::Ref<PrefScriptableObject> Preferences::InstantiateRuntimePref(const PrefScriptableObject& pref) {
  const std::string name = pref.name();
  engine::Ref<PrefScriptableObject> copy = pref.InstantiateCopy();
  copy->SetName("Runtime" + name);
  if (const auto members = PreferenceUtility::TryLoadJObject(name)) ApplyOverride(*copy, *members, name);
  return copy;
}

int Preferences::ApplyOverride(PrefScriptableObject& asset, const boost::json::object& members,
                               const std::string& assetName) {
  int failures = 0;
  for (const auto& kv : members) {
    const std::string error = ApplyMember(asset, kv.key(), kv.value());
    if (error.empty()) continue;
    ++failures;
    Log::Error(kPreferencesTag,
               Corvane::Format("Unable to deserialize {0} in {1}", std::string_view(kv.key()), assetName) +
                   "\n" + error);
  }
  return failures;
}

}  // namespace Tolvar

ENGINE_TYPE_INSTANTIATE(Tolvar::Preferences);
