#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecError.h"

namespace platform::codec {

// Text that is not well-formed CSV (an unclosed or misplaced quote).
class CsvError : public CodecError {
 public:
  using CodecError::CodecError;
};

// Reads CSV text (RFC 4180: comma separated, fields may be quoted with '"',
// a doubled quote inside a quoted field is one quote, quoted fields may hold
// commas and line breaks; rows end with LF or CRLF). Every row is returned,
// the header row included, with its cells in order; blank lines give no row.
// A UTF-8 byte-order mark at the start is skipped. Throws CsvError for a
// quote that is never closed or that stands inside an unquoted field.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text);

// Writes rows as CSV (RFC 4180), each row ended by "\n". A field is quoted
// when it holds a comma, a quote, a line break, or starts or ends with a
// blank (so that readers keep the blanks); a quote inside is doubled. An
// empty row writes an empty line. ReadCsv reads back every non-empty row.
std::string WriteCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace platform::codec
