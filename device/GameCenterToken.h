/*
 * Holds six values as plain data, which the constructor stores without checking them.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Corvane {

// The iOS game service's identity-verification data; not used on this
// platform.
struct GameCenterToken {
  // The strings are taken by value and moved into the fields, so a caller that passes temporaries
  // pays for no copy.
  GameCenterToken(std::string publicKeyUrl, std::string signature, std::string salt, uint64_t timestamp,
                  std::string playerId, std::string bundleId)
      : PublicKeyUrl(std::move(publicKeyUrl)),
        Signature(std::move(signature)),
        Salt(std::move(salt)),
        Timestamp(timestamp),
        PlayerId(std::move(playerId)),
        BundleId(std::move(bundleId)) {}

  std::string PublicKeyUrl;
  std::string Signature;
  std::string Salt;
  uint64_t Timestamp = 0;
  std::string PlayerId;
  std::string BundleId;
};

}  // namespace Corvane
