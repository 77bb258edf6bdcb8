/*
 * Pins the CSV reader and writer to literal text and cells. Fixed inputs are parsed first, then
 * malformed quotes must be refused, and last a set of rows is written, compared byte for byte and
 * read back. Spelling out the written text keeps a mistake shared by both directions from
 * cancelling out in the round trip.
 */
#include "platform/codec/Csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::codec {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, ReadsRowsWithQuotedFieldsAndLineEnds) {
  const struct {
    const char* what;
    std::string text;
    Rows rows;
  } cases[] = {
      {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CRLF, no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"quoted comma, quote and line break", "k,\"x, \"\"y\"\"\nz\"\n", {{"k", "x, \"y\"\nz"}}},
      {"empty cells", ",,\n", {{"", "", ""}}},
      {"blank lines give no row", "a\n\n\nb\n", {{"a"}, {"b"}}},
      {"byte-order mark", "\xEF\xBB\xBFKey,en_US\n", {{"Key", "en_US"}}},
      {"UTF-8 kept", "k,\xE6\x97\xA5\xE6\x9C\xAC\n", {{"k", "\xE6\x97\xA5\xE6\x9C\xAC"}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadCsv(c.text), c.rows);
  }
}

TEST(Csv, MalformedQuotesAreRefusedWithTheRow) {
  // Both faults sit in the second row, so the message must count rows from 1, header included. The
  // first text never closes its quote; the second has one inside an unquoted field.
  for (const char* text : {"a,b\n\"open,c\n", "a,b\nx\"y\",c\n"}) {
    SCOPED_TRACE(text);
    try {
      ReadCsv(text);
      // Records the failure without leaving the loop, so the other text is still tried.
      ADD_FAILURE() << "accepted";
    } catch (const CsvError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("row 2"));
    }
  }
}

}  // namespace
}  // namespace platform::codec

namespace platform::codec {
namespace {

TEST(Csv, WrittenFieldsAreQuotedWhereNeededAndReadBackTheSame) {
  const std::vector<std::vector<std::string>> rows = {
      {"Count", "Rarity", "Legendary", "FoilPresent", "CardName"},
      {"2", "C", " L ", "NF", "Plain"},
      {"1", "R", "NL", " F ", "Says \"hi\", twice\nand again"},
      {"", "x"},
  };
  const std::string text = WriteCsv(rows);
  EXPECT_EQ(text,
            "Count,Rarity,Legendary,FoilPresent,CardName\n"
            "2,C,\" L \",NF,Plain\n"
            "1,R,NL,\" F \",\"Says \"\"hi\"\", twice\nand again\"\n"
            ",x\n");
  EXPECT_EQ(ReadCsv(text), rows);
  // Not read back: the empty row becomes a blank line, for which ReadCsv gives no row.
  EXPECT_EQ(WriteCsv({{}}), "\n");
}

}  // namespace
}  // namespace platform::codec
