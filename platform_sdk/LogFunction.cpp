#include "platform_sdk/LogFunction.h"

#include "engine/Debug.h"

namespace Brennic::Platform::Sdk {

LogFunction VerboseLog(bool enableVerboseLogs, std::string typeName) {
  if (!enableVerboseLogs) return {};
  return Redacting([typeName = std::move(typeName)](const std::string& message) {
    engine::Debug::Log("[" + typeName + "] " + message);
  });
}

}  // namespace Brennic::Platform::Sdk
