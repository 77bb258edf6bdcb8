/*
 * Checks what each ErrorInfo constructor sets and leaves at its default, then runs IsSimilar over
 * a table of text pairs. The first test builds one descriptor per constructor form and reads it
 * back through the getters. The second builds a fresh pair for each row, so rows do not affect one
 * another.
 */
#include <gtest/gtest.h>

#include "common/ErrorInfo.h"

namespace Corvane {
namespace {

TEST(ErrorInfo, EachConstructorSetsWhatItNamesAndTheRestDefaults) {
  ErrorInfo plain(GameConstants::ErrorAnimal::Monkey, "Config", "cannotReachInternet", "detail");
  EXPECT_EQ(plain.ButtonText(), "close");
  EXPECT_FALSE(plain.LoadScene());
  // An empty std::function converts to false; calling it would throw, so the holder must test it
  // first.
  EXPECT_FALSE(plain.OnClose());
  EXPECT_EQ(plain.ExternalLinkLabel(), "");
  EXPECT_EQ(plain.ExternalLinkUrl(), "");
  EXPECT_FALSE(plain.IsConfirmationDialog());
  EXPECT_EQ(plain.Tag(), "Config");
  EXPECT_EQ(plain.DebugMessage(), "cannotReachInternet");
  EXPECT_EQ(plain.ExceptionMessage(), "detail");

  ErrorInfo toScene(GameConstants::ErrorAnimal::Zebra, "Matchmaker", "connectionFailedTitle", "", std::string("HUD"));
  // Comparing the optional with a text also fails when no scene is set.
  EXPECT_EQ(toScene.LoadScene(), "HUD");
  EXPECT_EQ(toScene.ButtonText(), "mainMenu");

  int closed = 0;
  ErrorInfo restart(GameConstants::ErrorAnimal::Monkey, "Config", "gatewayConnectionError", "", [&] { ++closed; }, false);
  EXPECT_EQ(restart.ButtonText(), "restart");
  EXPECT_FALSE(restart.IsConfirmationDialog());
  restart.OnClose()();
  // A count of exactly 1 shows both that the stored action ran and that constructing the
  // descriptor did not run it.
  EXPECT_EQ(closed, 1);
  // The action is empty here, which shows that the button text follows the flag and not the
  // presence of an action.
  ErrorInfo confirm(GameConstants::ErrorAnimal::Zebra, "AuthWebview", "Header", "Body", ErrorInfo::Action{}, true);
  EXPECT_EQ(confirm.ButtonText(), "Ok");
  EXPECT_TRUE(confirm.IsConfirmationDialog());

  ErrorInfo link(GameConstants::ErrorAnimal::Crab, "Store", "purchaseSkuError", "", std::string("Help"), std::string("https://x"));
  EXPECT_EQ(link.ExternalLinkLabel(), "Help");
  EXPECT_EQ(link.ExternalLinkUrl(), "https://x");
  EXPECT_EQ(link.ButtonText(), "close");

  // The kind and tag are the same, yet the ids must differ, since each construction draws a new
  // one.
  EXPECT_FALSE(plain.Uuid() == ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Config", "x", "y").Uuid());
}

TEST(ErrorInfo, SimilarMeansSameKindAndSameTextUpToTheFirstClosingParenthesis) {
  // The first kind and text make the object that is asked, the second the argument. The order
  // matters, because the first text alone is searched for ")".
  struct Case {
    GameConstants::ErrorAnimal a;
    const char* first;
    GameConstants::ErrorAnimal b;
    const char* second;
    bool similar;
  };
  const Case cases[] = {
      {GameConstants::ErrorAnimal::Unicorn, "Null (at line 3) in x", GameConstants::ErrorAnimal::Unicorn,
       "Null (at line 3) in y", true},
      {GameConstants::ErrorAnimal::Unicorn, "Null (at line 3)", GameConstants::ErrorAnimal::Unicorn,
       "Null (at line 3", true},  // the text before ")"
      {GameConstants::ErrorAnimal::Unicorn, "Null (at line 3)", GameConstants::ErrorAnimal::Unicorn,
       "Null (at line", false},
      {GameConstants::ErrorAnimal::Unicorn, "Null (at line 3) x", GameConstants::ErrorAnimal::Unicorn,
       "Null (at line 4) x", false},
      {GameConstants::ErrorAnimal::Monkey, "Null (at line 3) x", GameConstants::ErrorAnimal::Unicorn,
       "Null (at line 3) x", false},
      {GameConstants::ErrorAnimal::Unicorn, "no parenthesis", GameConstants::ErrorAnimal::Unicorn,
       "no parenthesis", false},
      {GameConstants::ErrorAnimal::Unicorn, ") first", GameConstants::ErrorAnimal::Unicorn, ") first", false},
      {GameConstants::ErrorAnimal::Unicorn, "a) then", GameConstants::ErrorAnimal::Unicorn, "a)", true},
      // Logged errors carry the log's date-time prefix: repeats a second apart are still alike.
      {GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:29Z texture missing (at load) #81",
       GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:30Z texture missing (at load) #82", true},
      {GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:29Z texture missing (at load)",
       GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:29Z sound missing (at load)", false},
      {GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:29Z ) first",
       GameConstants::ErrorAnimal::Unicorn, "2026-12-27 07:19:29Z ) first", false},
      {GameConstants::ErrorAnimal::Unicorn, "2026-12-27 (at 07:19:29Z) x",
       GameConstants::ErrorAnimal::Unicorn, "2026-12-27 (at 07:19:30Z) x",
       false},  // not the prefix's shape: compared as it stands
  };
  for (const Case& c : cases) {
    // All rows share one expectation, so the trace names the pair that failed.
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    // Tag and debug message are the same in every row, which leaves kind and exception text to
    // decide the result.
    EXPECT_EQ(ErrorInfo(c.a, "t", "k", c.first).IsSimilar(ErrorInfo(c.b, "t", "k", c.second)), c.similar);
  }
}

}  // namespace
}  // namespace Corvane
