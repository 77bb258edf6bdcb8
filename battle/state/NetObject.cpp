#include "battle/state/NetObject.h"

#include <cstdio>

#include "battle/graphs/BBVariables.h"
#include "platform/json/Json.h"

namespace Corvane {

void NetObject::SetDefinition(std::string guid) {
  _definition = std::move(guid);
  _name = _definition;
}

std::string NetObject::ToString() const {
  return Format("{{ \"LivingID\": {0}, \"Name\": \"{1}\" }}", LivingID(), _name.empty() ? std::string("N/A") : _name);
}

std::string NetObject::JsonAttributes(const std::vector<std::shared_ptr<AbstractAttribute>>& attributes) {
  std::string out = "{";
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (i) out += ",";
    out += attributes[i] ? attributes[i]->ToString() : std::string();
  }
  return out + "}";
}

std::string NetObject::AttributeString(const std::string& title, int32_t value) {
  return Format("\"{0}\": {1}", JsonEscape(title), value);
}
std::string NetObject::AttributeString(const std::string& title, float value) {
  return Format("\"{0}\": {1}", JsonEscape(title), value);
}
std::string NetObject::AttributeString(const std::string& title, double value) {
  return Format("\"{0}\": {1}", JsonEscape(title), value);
}

std::string NetObject::JsonEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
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
  const boost::json::value v = platform::json::ToValue(map);
  if (const auto* o = v.if_object(); o && o->contains("VariablesMap")) return platform::json::Serialize(o->at("VariablesMap"));
  return "{}";
}

}  // namespace Corvane
