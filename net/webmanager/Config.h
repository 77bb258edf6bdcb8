#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "net/webmanager/WebInterfaces.h"
#include "net/webmanager/WebTransport.h"

namespace Tolvar::WebManager {

template <class TResponse>
class WebCall;

enum class Method : int32_t { GET = 0, PUT = 1, POST = 2, DELETE = 3 };
BOOST_DESCRIBE_ENUM(Method, GET, PUT, POST, DELETE)

// "GET", "PUT", "POST" or "DELETE".
const char* MethodName(Method m);

// The base of every web-manager configuration; members keep their names in JSON.
struct Config {
  std::string Version;
  int32_t Timeout = 0;     // milliseconds
  int32_t MaxRetries = 0;  // attempts
};
BOOST_DESCRIBE_STRUCT(Config, (), (Version, Timeout, MaxRetries))

template <class TConfig>
class IConfigService {
 public:
  virtual ~IConfigService() = default;
  // Adds the configuration headers to one attempt's request (any thread).
  virtual void AddConfigHeaders(WebRequest& request) = 0;
  // A new call that fetches the configuration and installs it when it completes.
  virtual std::shared_ptr<WebCall<TConfig>> UpdateConfig() = 0;
};

// A web manager publishes its configuration as an immutable snapshot, read
// whole from any thread.
template <class TConfig>
class IWebManager {
 public:
  virtual ~IWebManager() = default;
  virtual std::shared_ptr<const TConfig> GetConfig() const = 0;
  virtual void SetConfig(std::shared_ptr<const TConfig> config) = 0;
  virtual IConfigService<TConfig>& ConfigService() = 0;
  // The exchange of every call this manager makes; none: the registry's.
  virtual std::shared_ptr<const IWebTransport> Transport() const { return nullptr; }
};

}  // namespace Tolvar::WebManager
