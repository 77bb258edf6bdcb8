#include "social/TeamRecords.h"

namespace Corvane::Net {

std::string TeamSummary::TeamNumber() const {
  if (!UniqueName) return {};
  const std::size_t hash = UniqueName->find('#');
  return hash == std::string::npos ? std::string() : UniqueName->substr(hash);
}

}  // namespace Corvane::Net
