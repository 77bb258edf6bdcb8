/*
 * Quotes a text for SQL in one pass, so "it's" becomes 'it''s'.
 */
#include "common/SqlLiteral.h"

namespace Corvane {

std::string SqlLiteral(std::string_view text, std::string_view field) {
  std::string out;
  // Room for the text and both outer quotes; doubled quotes may grow it.
  out.reserve(text.size() + 2);
  out.push_back('\'');
  for (char c : text) {
    if (c == '\0') {
      throw std::invalid_argument("SQL text of '" + std::string(field) + "' holds a NUL character");
    }
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

}  // namespace Corvane
