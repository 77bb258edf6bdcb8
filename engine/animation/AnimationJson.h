#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace engine::detail {

// Readers of the animation data forms. Each reads the member `key` of `o`
// (the object found at `where`): an absent member keeps `out` unless
// required; a member of the wrong type or out of range sets `error` to a
// text naming "where.key" and returns false.
struct AnimationJson {
  static const boost::json::object* Object(const boost::json::value& v, const std::string& where,
                                           std::string& error);
  static const boost::json::array* Array(const boost::json::object& o, std::string_view key,
                                         const std::string& where,
                                         std::string& error);  // null and no error when absent
  static bool Number(const boost::json::object& o, std::string_view key, float& out, const std::string& where,
                     std::string& error, bool required = false);
  static bool Integer(const boost::json::object& o, std::string_view key, int32_t& out,
                      const std::string& where, std::string& error);
  static bool Bool(const boost::json::object& o, std::string_view key, bool& out, const std::string& where,
                   std::string& error);
  static bool String(const boost::json::object& o, std::string_view key, std::string& out,
                     const std::string& where, std::string& error, bool required = false);
  static bool Fail(std::string& error, const std::string& where, std::string_view key, std::string_view what);
  static std::string At(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
  }
};

}  // namespace engine::detail
