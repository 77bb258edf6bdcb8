#include "battle/state/NetObject.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "battle/protocol/BBVariables.h"
#include "engine/Utf8.h"
#include "platform/json/Json.h"

namespace Corvane {

void NetObject::SetDefinition(std::string guid) {
  _definition = std::move(guid);
  _name = _definition;
}

std::string NetObject::ToString() const {
  return "{ \"LivingID\": " + std::to_string(LivingID()) + ", \"Name\": \"" +
         JsonEscape(_name.empty() ? std::string("N/A") : _name) + "\" }";
}

std::string NetObject::JsonAttributes(const std::vector<std::shared_ptr<AbstractAttribute>>& attributes) {
  std::string out = "{";
  bool first = true;
  for (const std::shared_ptr<AbstractAttribute>& attribute : attributes) {
    // No attribute, no member: an empty one between commas is no JSON.
    if (!attribute) continue;
    if (!first) out += ",";
    first = false;
    out += attribute->ToString();
  }
  return out + "}";
}

namespace {

// A JSON number has no NaN or infinity: those are written null.
template <class F>
std::string NumberMember(const std::string& title, F value) {
  return "\"" + NetObject::JsonEscape(title) +
         "\": " + (std::isfinite(value) ? Format("{0}", value) : "null");
}

}  // namespace

std::string NetObject::AttributeString(const std::string& title, int32_t value) {
  return Format("\"{0}\": {1}", JsonEscape(title), value);
}
std::string NetObject::AttributeString(const std::string& title, float value) {
  return NumberMember(title, value);
}
std::string NetObject::AttributeString(const std::string& title, double value) {
  return NumberMember(title, value);
}

std::string NetObject::JsonEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto c = static_cast<unsigned char>(rest.front());
    if (c >= 0x80) {
      // JSON text is UTF-8: a sequence that is not well-formed is written as
      // the replacement character.
      const engine::utf8::Character character = engine::utf8::Next(rest);
      if (character.valid)
        out.append(rest.substr(0, character.bytes));
      else
        out += "\\ufffd";
      rest.remove_prefix(character.bytes);
      continue;
    }
    rest.remove_prefix(1);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out;
}

std::string NetObject::DictionaryJson(const ImmutableBBVariables& map) {
  // A description never fails: a NaN is written null, and a map the writer
  // refuses (a text that is no UTF-8) is written as the writer's error text.
  platform::json::WriteOptions options;
  options.nonFinite = platform::json::NonFinite::WriteNull;
  try {
    const boost::json::value v = platform::json::ToValue(map, options);
    if (const auto* o = v.if_object(); o && o->contains("VariablesMap"))
      return platform::json::Serialize(o->at("VariablesMap"), options);
    return "{}";
  } catch (const platform::json::JsonError& e) {
    return "\"" + JsonEscape("unwritable: " + platform::json::ErrorText(e)) + "\"";
  }
}

}  // namespace Corvane
