#pragma once

#include <boost/json/value.hpp>

#include "engine/Object.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonTraits.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace platform::json {
namespace detail {

// A handle to an object of this run (a material, a playing effect) has no
// stored form: it writes as null and reads only from null, refusing anything
// else with what it is. Blackboards and lists that hold such handles go
// through these.
template <class T, const char* Refusal>
struct RunObjectJson {
  static void Read(const boost::json::value& j, engine::Ref<T>& out, const ReadOptions&) {
    if (!j.is_null()) throw JsonError(Refusal);
    out = {};
  }
  static boost::json::value Write(const engine::Ref<T>&, const WriteOptions&) { return nullptr; }
};

inline constexpr char kMaterialRefusal[] = "a material has no stored form";
inline constexpr char kPlayingEffectRefusal[] = "a playing effect has no stored form";

}  // namespace detail

template <>
struct JsonTraits<engine::Ref<engine::Material>>
    : detail::RunObjectJson<engine::Material, detail::kMaterialRefusal> {};
template <>
struct JsonTraits<engine::Ref<engine::ParticleSystem>>
    : detail::RunObjectJson<engine::ParticleSystem, detail::kPlayingEffectRefusal> {};

}  // namespace platform::json
