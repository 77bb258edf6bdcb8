/*
 * Feeds literal byte strings to the HTTP head, chunk line and frame header parsers and compares
 * the fields they return. Most tests are tables: each row holds the input and the expected
 * outcome, and SCOPED_TRACE puts the row's name into a failure. Input that merely stops early must
 * give nullopt, while input that can never become valid must throw WireError; the tables keep
 * these two outcomes apart. The tests share no state except the head size limit, so they can run
 * in any order.
 */
#include "tools/fault-proxy/WireFormat.h"

#include <gtest/gtest.h>

namespace fault_proxy {
namespace {

// The table of bad heads spells this number out in its expected messages, so the two change
// together.
constexpr std::size_t kLimit = 256;

TEST(WireFormatTest, RequestHeadsNameTheirCallKindAndBodyLength) {
  struct Case {
    const char* name;
    std::string bytes;
    bool complete;
    std::string callKind;
    std::optional<uint64_t> length;
    bool chunked;
  };
  // The row with a body goes on after the empty line, which shows that those bytes count neither
  // as headers nor into the size. Its length has blanks on both sides of the 12, which must be
  // dropped before the digits are read.
  const Case cases[] = {
      {"incomplete", "GET /a HTTP/1.1\r\nHost: x\r\n", false, "", std::nullopt, false},
      {"plain", "GET /a?b=1&c=2 HTTP/1.1\r\nHost: x\r\n\r\n", true, "GET /a", std::nullopt, false},
      {"with a body", "POST /api/login HTTP/1.1\r\ncontent-length:  12 \r\n\r\n{\"a\":", true,
       "POST /api/login", 12, false},
      {"chunked last", "PUT /d HTTP/1.1\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n", true, "PUT /d",
       std::nullopt, true},
      {"chunked not last", "PUT /d HTTP/1.1\r\nTransfer-Encoding: chunked, gzip\r\n\r\n", true, "PUT /d",
       std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpHead> head = ParseRequestHead(c.bytes, kLimit);
    // A mismatch here leaves the whole test, not only this row, because the lines below would read
    // an empty optional.
    ASSERT_EQ(head.has_value(), c.complete);
    if (!head) continue;
    EXPECT_EQ(head->CallKind(), c.callKind);
    EXPECT_EQ(head->ContentLength(), c.length);
    EXPECT_EQ(head->Chunked(), c.chunked);
    EXPECT_EQ(head->size, c.bytes.find("\r\n\r\n") + 4);
  }
}

TEST(WireFormatTest, BadHeadsAreRefusedWithTheirFault) {
  struct Case {
    const char* name;
    std::string bytes;
    bool response;
    std::string error;
  };
  // Each error is a part of the message, not all of it. The first row has no line end at all: 257
  // bytes must be refused for their size instead of being reported as incomplete. In the quoted
  // row the byte 0x01 has to come back as a question mark.
  const Case cases[] = {
      {"too large unfinished", std::string(kLimit + 1, 'a'), false, "head larger than 256 bytes"},
      {"too large finished", "GET / HTTP/1.1\r\nX: " + std::string(kLimit, 'a') + "\r\n\r\n", false,
       "head larger than 256 bytes"},
      {"no version", "GET /a\r\n\r\n", false, "malformed request line"},
      {"empty target", "GET  HTTP/1.1\r\n\r\n", false, "malformed request line"},
      {"header without colon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", false, "malformed header line \"Host x\""},
      {"folded header", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", false, "malformed header line"},
      {"status not digits", "HTTP/1.1 2x0 OK\r\n\r\n", true, "malformed status line"},
      {"status out of range", "HTTP/1.1 999 Odd\r\n\r\n", true, "malformed status line"},
      {"unprintable quoted", std::string("GET\x01\r\n\r\n"), false, "\"GET?\""},
      {"method not a token", "GE?T /a HTTP/1.1\r\n\r\n", false, "malformed request line"},
      {"bare line feed in the start line", "GET /a HTTP/1.1\nHost: x\r\n\r\n", false,
       "malformed request line"},
      {"control in a value", std::string("GET / HTTP/1.1\r\nA: b\x01\r\n\r\n"), false,
       "malformed header line"},
      {"version not digits", "GET / HTTP/x.y\r\n\r\n", false, "malformed request line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      if (c.response) {
        (void)ParseResponseHead(c.bytes, kLimit);
      } else {
        (void)ParseRequestHead(c.bytes, kLimit);
      }
      // Reached only when the parser did not throw. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const WireError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(WireFormatTest, ContentLengthMustBeOneNumber) {
  // No digits, a sign, a trailing letter, and more digits than the 20 of the largest uint64_t.
  for (const char* value : {"", "-1", "1x", "99999999999999999999999"}) {
    SCOPED_TRACE(value);
    HttpHead head;
    head.headers = {{"Content-Length", value}};
    EXPECT_THROW((void)head.ContentLength(), WireError);
  }
  // The names differ in case, so the second value is noticed only by a comparison without case. 3
  // and 4 conflict and throw; 3 and 3 agree and count as one.
  HttpHead twice;
  twice.headers = {{"Content-Length", "3"}, {"content-length", "4"}};
  EXPECT_THROW((void)twice.ContentLength(), WireError);
  twice.headers[1].second = "3";
  EXPECT_EQ(twice.ContentLength(), 3u);
}

TEST(WireFormatTest, ResponseHeadsGiveTheirStatus) {
  const std::string head101 = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n";
  // The bytes after the head stand for the first frames after an upgrade and must stay outside its
  // size.
  std::optional<HttpHead> head = ParseResponseHead(head101 + "frames", kLimit);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 101);
  EXPECT_EQ(head->Header("UPGRADE"), "websocket");
  EXPECT_EQ(head->size, head101.size());
  // A status line may end right after the code, without a reason phrase.
  ASSERT_TRUE(ParseResponseHead("HTTP/1.1 204\r\n\r\n", kLimit));
  EXPECT_EQ(ParseResponseHead("HTTP/1.1 204\r\n\r\n", kLimit)->status, 204);
}

TEST(WireFormatTest, ChunkLinesGiveTheirLength) {
  // Digits without a line end may still grow, so this is incomplete and not an error.
  EXPECT_FALSE(ParseChunkLine("1a"));
  std::optional<ChunkLine> line = ParseChunkLine("1a;name=value\r\nrest");
  ASSERT_TRUE(line);
  // 0x1a is 26. The line is 13 characters and its line end 2, so 15 bytes; the rest is not
  // counted.
  EXPECT_EQ(line->length, 26u);
  EXPECT_EQ(line->lineSize, 15u);
  EXPECT_EQ(ParseChunkLine("0\r\n")->length, 0u);
  // The last one has no line end, but at 1025 bytes it is past 1 KiB and must throw instead of
  // waiting for more.
  for (std::string bad : {std::string("\r\n"), std::string("zz\r\n"), std::string(1025, '1')}) {
    EXPECT_THROW((void)ParseChunkLine(bad), WireError) << bad.substr(0, 10);
  }
}

TEST(WireFormatTest, FrameHeadersReadEveryLengthFormAndTheMask) {
  struct Case {
    const char* name;
    std::string bytes;
    bool complete;
    uint8_t opcode;
    bool fin;
    uint64_t length;
    std::size_t headerSize;
  };
  // Lengths are passed to std::string because the bytes include zeros, where a plain literal would
  // end. The split literal keeps the letters abc from being read as part of the hex escape. Length
  // codes 0x7e and 0x7f announce a 16-bit and a 64-bit length: 01 00 is 256. The masked ping has 2
  // header bytes and 4 mask bytes, so 6, and is complete without its payload.
  const Case cases[] = {
      {"one byte", std::string("\x81", 1), false, 0, false, 0, 0},
      {"short text", std::string("\x81\x05hello", 7), true, 1, true, 5, 2},
      {"continuation, not final",
       std::string("\x00\x03"
                   "abc",
                   5),
       true, 0, false, 3, 2},
      {"16-bit length", std::string("\x82\x7e\x01\x00", 4), true, 2, true, 256, 4},
      {"16-bit length cut", std::string("\x82\x7e\x01", 3), false, 0, false, 0, 0},
      {"64-bit length", std::string("\x81\x7f\x00\x00\x00\x01\x00\x00\x00\x00", 10), true, 1, true,
       1ull << 32, 10},
      {"masked ping", std::string("\x89\x82\x01\x02\x03\x04", 6), true, 9, true, 2, 6},
      {"mask cut", std::string("\x89\x82\x01\x02", 4), false, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FrameHeader> header = ParseFrameHeader(c.bytes);
    ASSERT_EQ(header.has_value(), c.complete);
    if (!header) continue;
    EXPECT_EQ(header->opcode, c.opcode);
    EXPECT_EQ(header->fin, c.fin);
    EXPECT_EQ(header->payloadLength, c.length);
    EXPECT_EQ(header->headerSize, c.headerSize);
  }
  EXPECT_THROW((void)ParseFrameHeader(std::string("\x81\x7f\x80\x00\x00\x00\x00\x00\x00\x00", 10)),
               WireError);
}

TEST(WireFormatTest, MaskedPayloadsReadAsSent) {
  const uint8_t mask[4] = {0x37, 0xfa, 0x21, 0x3d};
  std::string text = "Hello";
  // 0x81 is a final text frame; 0x85 is the mask bit plus a length of 5.
  std::string frame = "\x81\x85";
  frame.append(reinterpret_cast<const char*>(mask), 4);
  // The mask repeats every four bytes: H is 0x48 ^ 0x37 = 0x7f, and the o at place 4 uses 0x37
  // again.
  for (std::size_t i = 0; i < text.size(); ++i) frame += static_cast<char>(text[i] ^ mask[i % 4]);
  std::optional<FrameHeader> header = ParseFrameHeader(frame);
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->masked);
  EXPECT_EQ(FramePayload(*header, frame), "Hello");
}

}  // namespace
}  // namespace fault_proxy
