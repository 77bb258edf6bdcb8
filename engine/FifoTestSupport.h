#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>

namespace engine::test {

// Calls `read` on another thread and returns its result. When it has not
// returned within five seconds, as a read blocked on the FIFO at `fifo`
// would not, the test fails and a writer opens the FIFO once, which lets
// the read go on, so the test ends instead of hanging.
//
// Header-only, so that any folder's tests can use it without linking the
// engine's test support.
template <class Read>
auto CallNotBlockedBy(const std::filesystem::path& fifo, Read read) {
  auto call = std::async(std::launch::async, std::move(read));
  if (call.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the read of " << fifo << " blocked";
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  return call.get();
}

}  // namespace engine::test
