#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A named data object outside any scene (preference assets, tuning tables).
// Made with CreateInstance; copied with Instantiate (an independent deep copy
// of its fields). OnEnable runs when it is made, OnDisable and OnDestroy when
// it is destroyed.
class DataAsset : public Object {
 public:
  template <class T>
  static Ref<T> CreateInstance();

 protected:
  DataAsset() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnValidate() {}

 private:
  friend class World;

 public:
  // Takes ownership and runs Awake and OnEnable.
  static void Adopt(std::unique_ptr<DataAsset> asset);
};

BOOST_DESCRIBE_STRUCT(DataAsset, (Object), ())

template <class T>
Ref<T> DataAsset::CreateInstance() {
  static_assert(std::is_base_of_v<DataAsset, T>, "CreateInstance needs a data asset class");
  auto asset = std::unique_ptr<T>(new T());
  T* raw = asset.get();
  Adopt(std::move(asset));
  return Ref<T>(raw, raw->cell());
}

}  // namespace engine
