#pragma once

#include <cstdint>
#include <string_view>

namespace Corvane::SharedConstants {

// The battle link's port and protocol version, and the keys of its handshake
// and headers: the server reads these names.

inline constexpr int32_t DediServicePort = 4242;
inline constexpr std::string_view ProtocolVersion = "1.9.23";
inline constexpr std::string_view SecretKeyCookie = "Key";
inline constexpr std::string_view LastMsgCookie = "LastMsgReceived";
inline constexpr std::string_view PersonaID = "externalPlayerId";
inline constexpr std::string_view AuthHeaderKey = "X-ZhetAccessToken";
inline constexpr std::string_view SessionIdHeaderKey = "X-Session-ID";
inline constexpr std::string_view PayloadKey = "X-PayloadKey";
inline constexpr std::string_view DediHostName = "X-Dedi-Name";
inline constexpr std::string_view ClientIdKey = "clientId";
inline constexpr std::string_view AttemptCountKey = "attemptCount";
inline constexpr std::string_view VersionKey = "version";

}  // namespace Corvane::SharedConstants
