#pragma once

#include <optional>
#include <typeinfo>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"

namespace Tolvar {

// The registry of preference assets. When it wakes it makes one run-time copy
// of each built asset, applies the asset's override file to the copy
// (PreferenceUtility) and from then on hands out the copies by class.
class Preferences : public engine::Behaviour {
 public:
  static constexpr const char* kPreferences = "Preferences";

  // The built assets, in order (scene data).
  std::vector<engine::Ref<PrefScriptableObject>> Prefs;
  // Their run-time copies, same order; absent until made.
  std::optional<std::vector<engine::Ref<PrefScriptableObject>>> _runtimePrefs;

  // The run-time copy whose class is exactly T (the first such), or empty.
  template <class T>
  engine::Ref<T> GetPreference() {
    return GetPreference(typeid(T)).template as<T>();
  }
  engine::Ref<PrefScriptableObject> GetPreference(const std::type_info& type);

  // One run-time copy of an asset, named "Runtime" + the asset's name, with
  // the asset's override file applied. A member that cannot be applied is
  // reported on the engine console ("Unable to deserialize {0} in {1}") and
  // skipped.
  template <class T>
  static engine::Ref<T> InstantiateRuntimePref(const T& pref) {
    return InstantiateRuntimePref(static_cast<const PrefScriptableObject&>(pref)).template as<T>();
  }
  static engine::Ref<PrefScriptableObject> InstantiateRuntimePref(const PrefScriptableObject& pref);
  static void InstantiateRuntimePrefs(std::vector<engine::Ref<PrefScriptableObject>>& runtimePrefs,
                                      const std::vector<engine::Ref<PrefScriptableObject>>& prefs);

  // Applies the members of an override object to an asset, in order; returns
  // how many failed.
  static int ApplyOverride(PrefScriptableObject& asset, const boost::json::object& members,
                           const std::string& assetName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EnsureRuntimePrefs();
};

BOOST_DESCRIBE_STRUCT(Preferences, (engine::Behaviour), (Prefs))

}  // namespace Tolvar

ENGINE_TYPE_EXTERN(Tolvar::Preferences);
