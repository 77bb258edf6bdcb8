/*
 * Derives the encoded client credentials once, at construction; assigning the id or secret later
 * does not update them.
 */
#include "platform_sdk/Config/Configuration.h"

#include "platform/codec/Base64.h"

namespace Brennic::Platform::Sdk::Config {

// Relies on declaration order: ClientID and ClientSecret are declared before BasicAuthBase64 and
// so are already initialized here.
Configuration::Configuration() : BasicAuthBase64(Base64(ClientID + ":" + ClientSecret)) {}

std::string Configuration::Base64(std::string_view text) { return platform::codec::Base64Encode(text); }

}  // namespace Brennic::Platform::Sdk::Config
