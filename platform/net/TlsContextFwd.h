#pragma once

#include <memory>

namespace platform::net {

// For headers that only pass TLS settings on (TlsContext.h has the type).
class TlsContext;
using TlsContextPtr = std::shared_ptr<TlsContext>;

}  // namespace platform::net
