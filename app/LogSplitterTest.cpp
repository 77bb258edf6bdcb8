/*
 * Checks how the splitter cuts long messages before they reach the handler it wraps. A message
 * over 700 UTF-16 units becomes pieces of at most 512 units, each but the last followed by an end
 * marker; every later piece opens with a marker that counts toward its 512. The tests read the
 * pieces back from a console capture, through the installed instance or a splitter made directly.
 */
#include "app/LogSplitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/LogTestSupport.h"

namespace Tolvar {
namespace {

using ::testing::ElementsAre;
using engine::LogType;

// Joins texts (kept out of line: g++ 12 warns falsely on inlined concatenations).
[[gnu::noinline]] std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string out;
  out.append(a).append(b).append(c);
  return out;
}

// The console member is built before SetUp and destroyed after TearDown, so Init wraps its
// recorder, and the splitter is taken off before the earlier handler comes back.
class LogSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override { LogSplitter::ResetForTesting(); }
  void TearDown() override { LogSplitter::ResetForTesting(); }
  Corvane::Test::ConsoleCapture console;  // the handler the splitter wraps
};

TEST_F(LogSplitterTest, CutsOnlyMessagesOverSevenHundred) {
  LogSplitter::Init();
  LogSplitter::Init();  // one instance only
  ASSERT_TRUE(LogSplitter::Instance());
  EXPECT_EQ(engine::Debug::logHandler(), LogSplitter::Instance());

  std::string whole(700, 'a');
  // 512 + 189 is 701 units, one over the limit, so this one is cut after 512, while the 700 above
  // pass whole.
  std::string cut = Cat(std::string(512, 'b'), std::string(189, 'c'));
  engine::Debug::Log(whole);
  engine::Debug::LogWarning(cut);
  EXPECT_THAT(console.lines(),
              ElementsAre(std::pair{LogType::Log, whole},
                          std::pair{LogType::Warning, Cat(std::string(512, 'b'), "[...v]")},
                          std::pair{LogType::Warning, Cat("[^...]", std::string(189, 'c'))}));
}

TEST_F(LogSplitterTest, LongMessagesBecomeChainedPieces) {
  LogSplitter splitter(engine::Debug::logHandler());
  std::string text;
  for (int i = 0; i < 1200; ++i) text += static_cast<char>('a' + i % 26);
  splitter.LogFormat(LogType::Error, {}, text);
  auto lines = console.Lines(LogType::Error);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Cat(text.substr(0, 512), "[...v]"));
  // After the first cut 688 characters are left, 694 with the marker. That is still over 512, so
  // this piece takes 512 - 6 = 506 of them and ends at 1018.
  EXPECT_EQ(lines[1], Cat("[^...]", text.substr(512, 506), "[...v]"));
  EXPECT_EQ(lines[2], Cat("[^...]", text.substr(1018)));
  // Reassembled, the pieces give the message back.
  std::string joined;
  for (auto l : lines) {
    if (l.rfind("[^...]", 0) == 0) l.erase(0, 6);
    if (l.size() >= 6 && l.compare(l.size() - 6, 6, "[...v]") == 0) l.erase(l.size() - 6);
    joined += l;
  }
  EXPECT_EQ(joined, text);
}

TEST_F(LogSplitterTest, CountsUtf16UnitsAndNeverCutsACharacter) {
  LogSplitter splitter(engine::Debug::logHandler());
  // 700 two-byte characters are 700 units: written whole.
  std::string accents;
  for (int i = 0; i < 700; ++i) accents += "\xC3\xA9";
  splitter.LogFormat(LogType::Log, {}, accents);
  EXPECT_EQ(console.Lines(LogType::Log).size(), 1u);
  console.Clear();
  // 511 units, then a surrogate pair across the 512 boundary.
  std::string text = Cat(std::string(511, 'x'), "\xF0\x9F\x98\x80", std::string(200, 'y'));
  splitter.LogFormat(LogType::Log, {}, text);
  auto lines = console.Lines(LogType::Log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Cat(std::string(511, 'x'), "[...v]"));
  EXPECT_EQ(lines[1], Cat("[^...]\xF0\x9F\x98\x80", std::string(200, 'y')));
}

TEST_F(LogSplitterTest, ExceptionsAreWrittenAsTextWithTheirCauses) {
  LogSplitter splitter(engine::Debug::logHandler());
  std::exception_ptr e;
  try {
    try {
      throw std::runtime_error("disk");
    } catch (...) {
      std::throw_with_nested(std::logic_error("save failed"));
    }
  } catch (...) {
    e = std::current_exception();
  }
  splitter.LogException(e, {});
  auto lines = console.Lines(LogType::Exception);
  ASSERT_EQ(lines.size(), 1u);
  // std::throw_with_nested throws a type of the library's own, so the check leaves out the outer
  // type's name.
  EXPECT_THAT(lines[0], ::testing::HasSubstr(": save failed\n"));
  EXPECT_THAT(lines[0], ::testing::EndsWith("std::runtime_error: disk\n"));
}

}  // namespace
}  // namespace Tolvar
