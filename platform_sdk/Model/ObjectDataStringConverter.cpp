#include "platform_sdk/Model/ObjectDataStringConverter.h"

#include <openssl/evp.h>

#include "platform/json/JsonError.h"
#include "platform_sdk/Config/Configuration.h"

namespace Brennic::Platform::Sdk::Model {

void ObjectDataStringConverter::Read(const boost::json::value& j, ObjectData& out) {
  if (j.is_null()) {
    out.bytes.clear();
    return;
  }
  if (!j.is_string()) throw platform::json::JsonError("expected Base64 text");
  out.bytes = Decode(j.get_string());
}

boost::json::value ObjectDataStringConverter::Write(const ObjectData& v) { return boost::json::value(Encode(v.bytes)); }

std::string ObjectDataStringConverter::Encode(std::string_view bytes) { return Config::Configuration::Base64(bytes); }

std::string ObjectDataStringConverter::Decode(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() % 4 != 0) throw platform::json::JsonError("invalid Base64 text");
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw platform::json::JsonError("invalid Base64 text");
  std::size_t size = static_cast<std::size_t>(n);
  // EVP_DecodeBlock keeps the bytes that stand for the padding.
  if (text.back() == '=') --size;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return out;
}

}  // namespace Brennic::Platform::Sdk::Model
