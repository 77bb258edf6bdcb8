/*
 * Typed readers for the members of a JSON object, shared by the animation data forms. Each looks
 * up a key, checks the kind and range of the value and only then assigns the output; on a mismatch
 * Fail builds a message with the member's full path. No error is cleared here, so a caller that
 * tests the string for emptiness must start with an empty one.
 */
#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine::detail {

namespace {
// An empty `where` stands for the document itself, so "length" stays "length", while "clips[0]"
// gives "clips[0].length".
std::string Path(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}
}  // namespace

bool AnimationJson::Fail(std::string& error, const std::string& where, std::string_view key,
                         std::string_view what) {
  // The constant false lets callers report and leave in one return statement.
  error = "'" + Path(where, key) + "' " + std::string(what);
  return false;
}

const boost::json::object* AnimationJson::Object(const boost::json::value& v, const std::string& where,
                                                 std::string& error) {
  if (const auto* o = v.if_object()) return o;
  error = "'" + (where.empty() ? std::string("(document)") : where) + "' must be an object";
  return nullptr;
}

const boost::json::array* AnimationJson::Array(const boost::json::object& o, std::string_view key,
                                               const std::string& where, std::string& error) {
  const auto* v = o.if_contains(key);
  if (!v) return nullptr;
  if (const auto* a = v->if_array()) return a;
  Fail(error, where, key, "must be an array");
  return nullptr;
}

bool AnimationJson::Number(const boost::json::object& o, std::string_view key, float& out,
                           const std::string& where, std::string& error, bool required) {
  const auto* v = o.if_contains(key);
  if (!v) return required ? Fail(error, where, key, "is missing") : true;
  double d = 0.0;
  if (v->is_double()) {
    d = v->get_double();
  } else if (v->is_int64()) {
    d = static_cast<double>(v->get_int64());
  } else if (v->is_uint64()) {
    d = static_cast<double>(v->get_uint64());
  } else {
    return Fail(error, where, key, "must be a number");
  }
  // Tested as a double, before narrowing: 1e300 is finite but does not fit a float, and converting
  // it would be undefined behaviour.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return Fail(error, where, key, "is out of range");
  out = static_cast<float>(d);
  return true;
}

bool AnimationJson::Integer(const boost::json::object& o, std::string_view key, int32_t& out,
                            const std::string& where, std::string& error) {
  const auto* v = o.if_contains(key);
  if (!v) return true;
  // Only values stored as integers pass, so 1.5 is refused and so is 1.0, which is parsed as a
  // double. Both integer kinds are checked because the library keeps signed and unsigned numbers
  // apart.
  if (v->is_int64() && std::in_range<int32_t>(v->get_int64())) {
    out = static_cast<int32_t>(v->get_int64());
    return true;
  }
  if (v->is_uint64() && std::in_range<int32_t>(v->get_uint64())) {
    out = static_cast<int32_t>(v->get_uint64());
    return true;
  }
  return Fail(error, where, key, "must be a 32-bit integer");
}

bool AnimationJson::Bool(const boost::json::object& o, std::string_view key, bool& out,
                         const std::string& where, std::string& error) {
  const auto* v = o.if_contains(key);
  if (!v) return true;
  if (!v->is_bool()) return Fail(error, where, key, "must be true or false");
  out = v->get_bool();
  return true;
}

bool AnimationJson::String(const boost::json::object& o, std::string_view key, std::string& out,
                           const std::string& where, std::string& error, bool required) {
  const auto* v = o.if_contains(key);
  if (!v) return required ? Fail(error, where, key, "is missing") : true;
  if (!v->is_string()) return Fail(error, where, key, "must be a string");
  out = std::string(v->get_string());
  // Required text must also be non-empty; optional text may be "".
  if (required && out.empty()) return Fail(error, where, key, "must not be empty");
  return true;
}

}  // namespace engine::detail
