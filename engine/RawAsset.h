#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"

namespace engine {

// An asset kept as named bytes with a kind tag ("png", "wav", "graph", ...):
// textures, clips and other contents the engine does not model, and JSON
// documents of kinds the engine does not build itself.
class RawAsset final : public DataAsset {
 public:
  RawAsset() = default;
  RawAsset(std::string kind, std::vector<uint8_t> bytes) : kind_(std::move(kind)), bytes_(std::move(bytes)) {}

  const std::string& kind() const { return kind_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // The bytes as text.
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  std::string kind_;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
