/*
 * Reads CSV through libcsv's callbacks and writes it with its own quoting rules. While reading,
 * fields gather in the current row, and the end of a row moves that row to the finished ones.
 */
#include "platform/codec/Csv.h"

#include <csv.h>

namespace platform::codec {
namespace {

struct Rows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};

void OnField(void* data, std::size_t len, void* out) {
  static_cast<Rows*>(out)->row.emplace_back(static_cast<const char*>(data), len);
}

void OnRow(int, void* out) {
  auto* r = static_cast<Rows*>(out);
  r->rows.push_back(std::move(r->row));
  // A moved-from vector has no promised content, so it is cleared before the next row.
  r->row.clear();
}

// Frees the parser on every way out.
class Parser {
 public:
  Parser() {
    // The strict flags turn misplaced quotes, and a quoted field still open at the end, into
    // errors.
    if (csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw CsvError("CSV: the reader could not be set up");
  }
  ~Parser() { csv_free(&p_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &p_; }

 private:
  csv_parser p_{};
};

}  // namespace

std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
  // A UTF-8 byte order mark would otherwise become part of the first field.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Parser parser;
  Rows out;
  // A short count means that parsing stopped at an error; csv_fini also delivers a last row that
  // has no line end.
  if (csv_parse(parser.get(), text.data(), text.size(), OnField, OnRow, &out) != text.size() ||
      csv_fini(parser.get(), OnField, OnRow, &out) != 0) {
    throw CsvError(std::string("CSV: ") + csv_strerror(csv_error(parser.get())) + " in row " +
                   std::to_string(out.rows.size() + 1));
  }
  return std::move(out.rows);
}

std::string WriteCsv(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) out.push_back(',');
      const std::string& field = row[i];
      // Outer spaces need quotes because libcsv trims them from unquoted fields.
      const bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
      if (!quote) {
        out += field;
        continue;
      }
      out.push_back('"');
      for (char c : field) {
        // An inner quote is doubled: a"b is written as "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
      }
      out.push_back('"');
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace platform::codec
