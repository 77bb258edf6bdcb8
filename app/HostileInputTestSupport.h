#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "net/webmanager/ResponseReaders.h"
#include "net/webmanager/WebStream.h"

namespace Corvane::Test {

// Outside text shaped to break a reader, each with the name a failure
// reports.
struct HostileInput {
  std::string name;
  std::string text;
};

namespace hostile_detail {

// Each member of every object within the document (in arrays too) given a
// value of another kind than its own; null members are left alone.
inline void AddWrongTypedMembers(const boost::json::value& whole, const std::vector<std::string>& path,
                                 const boost::json::value& at, std::vector<HostileInput>& out) {
  auto replaced = [&](const std::vector<std::string>& here, boost::json::value other) {
    boost::json::value changed = whole;
    boost::json::value* target = &changed;
    std::string name;
    for (const auto& step : here) {
      if (target->is_array()) {
        target = &target->as_array().at(std::stoul(step));
        name += "[" + step + "]";
      } else {
        target = &target->as_object()[step];
        name += (name.empty() ? "" : ".") + step;
      }
    }
    *target = std::move(other);
    out.push_back({"wrong-typed " + name, boost::json::serialize(changed)});
  };
  if (const auto* a = at.if_array()) {
    for (std::size_t i = 0; i < a->size(); ++i) {
      std::vector<std::string> here = path;
      here.push_back(std::to_string(i));
      if ((*a)[i].is_object()) AddWrongTypedMembers(whole, here, (*a)[i], out);
    }
    return;
  }
  const auto* o = at.if_object();
  if (!o) return;
  for (const auto& member : *o) {
    const boost::json::value& v = member.value();
    std::vector<std::string> here = path;
    here.emplace_back(member.key());
    // Never a valid value of the member's own kind: no enumeration reads
    // true, and no number-as-text member reads it either.
    if (v.is_string() || v.is_number())
      replaced(here, true);
    else if (v.is_bool())
      replaced(here, "yes");
    else if (v.is_object())
      replaced(here, boost::json::array{1});
    else if (v.is_array())
      replaced(here, boost::json::object{{"a", 1}});
    if (v.is_object() || v.is_array()) AddWrongTypedMembers(whole, here, v, out);
  }
}

}  // namespace hostile_detail

// From one valid JSON document of a record (an object or a list): huge (past the readers' 4 MiB),
// empty, invalid UTF-8 (a stray byte, an overlong form, a lone surrogate),
// truncated, deeply nested, the wrong kind of document, and each member of
// every object in it given a value of another kind.
//
// Header-only, so that any folder's tests can use it without linking another
// folder's test support.
inline std::vector<HostileInput> HostileJson(std::string_view validDocument) {
  const boost::json::value valid = boost::json::parse(validDocument);
  const std::string text(validDocument);
  std::vector<HostileInput> out;
  out.push_back({"huge", R"({"x":")" + std::string(std::size_t{5} << 20, 'a') + R"("})"});
  out.push_back({"empty", ""});
  out.push_back({"blank", " \n\t "});
  const auto quote = text.find('"');
  for (const char* bytes : {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82"}) {
    std::string broken = text;
    broken.insert(quote + 1, bytes);
    out.push_back({"invalid UTF-8 in a name", broken});
  }
  out.push_back({"truncated at the half", text.substr(0, text.size() / 2)});
  out.push_back({"truncated by one", text.substr(0, text.size() - 1)});
  out.push_back({"deeply nested", std::string(100000, '[') + std::string(100000, ']')});
  {
    std::string nested = text;
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    nested.insert(1, valid.is_object() ? R"("deep":)" + deep + "," : deep + ",");
    out.push_back({"deeply nested member", nested});
  }
  out.push_back({valid.is_object() ? "an array" : "an object",
                 valid.is_object() ? "[" + text + "]" : R"({"a":)" + text + "}"});
  out.push_back({"a string", R"("text")"});
  out.push_back({"a number", "7"});
  out.push_back({"null", "null"});
  out.push_back({"two documents", text + text});
  hostile_detail::AddWrongTypedMembers(valid, {}, valid, out);
  return out;
}

// Reads text as a gateway call does (the JSON reply reader): "" when it gave a
// value, else the reader's error.
template <class T>
std::string ReadAsAReply(const std::string& text, T* value = nullptr) {
  Tolvar::WebManager::JsonResponseReader<T> reader;
  T read{};
  try {
    reader.ReadResponse(Tolvar::WebManager::WebResponse{},
                        std::make_shared<Tolvar::WebManager::MemoryStream>(text), read);
  } catch (const std::exception& e) {
    return std::string(e.what()).empty() ? "an error without a message" : e.what();
  }
  if (value) *value = std::move(read);
  return {};
}

}  // namespace Corvane::Test
