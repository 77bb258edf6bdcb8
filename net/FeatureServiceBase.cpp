/*
 * Splits relative paths into the segments that request builders take.
 */
#include "net/FeatureServiceBase.h"

namespace Corvane::Net {

std::vector<std::string> FeatureServiceBase::PathSegments(std::string_view path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    // Skips empty pieces: "/a//b/" gives {"a", "b"}, and an empty path gives no segments.
    if (end > start) segments.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

}  // namespace Corvane::Net
