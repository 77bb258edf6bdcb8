#include "platform_sdk/Config/Configuration.h"

#include <openssl/evp.h>

namespace Brennic::Platform::Sdk::Config {

Configuration::Configuration() : BasicAuthBase64(Base64(ClientID + ":" + ClientSecret)) {}

std::string Configuration::Base64(std::string_view text) {
  std::string out(4 * ((text.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace Brennic::Platform::Sdk::Config
