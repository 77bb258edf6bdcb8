#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::codec::test {

// The bytes as a string, one char per byte, for comparing decoded output.
inline std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace platform::codec::test
