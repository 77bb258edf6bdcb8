#pragma once

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/Instantiate.h"

namespace Tolvar {

// Base of every preference asset: a named data asset whose described fields
// can be retuned per build by an override file (see Preferences).
class PrefScriptableObject : public engine::DataAsset {
 public:
  // A copy of this asset of the same concrete class with every field copied.
  virtual engine::Ref<PrefScriptableObject> InstantiateCopy() const = 0;
  // The described fields of the concrete class.
  virtual const engine::FieldTable& Fields() const = 0;

 protected:
  PrefScriptableObject() = default;
};

BOOST_DESCRIBE_STRUCT(PrefScriptableObject, (engine::DataAsset), ())

}  // namespace Tolvar

// Inside the class body of each concrete preference asset T.
#define TOLVAR_PREFERENCE_ASSET(T)                                                        \
 public:                                                                                  \
  engine::Ref<Tolvar::PrefScriptableObject> InstantiateCopy() const override {            \
    return engine::InstantiateAsset(*this);                                               \
  }                                                                                       \
  const engine::FieldTable& Fields() const override { return engine::FieldTable::For<T>(); }
