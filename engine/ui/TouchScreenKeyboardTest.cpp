/*
 * Drives the keyboard through its static calls and checks the covered area, the typed text and the
 * final status, as seen by whoever holds the keyboard that Open returned.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Screen.h"

namespace engine {
namespace {

class TouchScreenKeyboardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The keyboard state is static and outlives a test, so a changed area or switched-off support
    // would carry over into the next one.
    TouchScreenKeyboard::Reset();
    Screen::Reset();
  }
};

TEST_F(TouchScreenKeyboardTest, OneKeyboardAtATimeCoversItsAreaOnlyWhileOpen) {
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect::zero());
  auto first = TouchScreenKeyboard::Open("Ro");
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect(0, 0, 1920, 432)) << "the lower 40 percent by default";
  TouchScreenKeyboard::DriverType("bin");
  EXPECT_EQ(first->text(), "Robin");

  // first is still held here, so its status and text can be read after the second keyboard has
  // replaced it.
  auto second = TouchScreenKeyboard::Open("");
  EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
  TouchScreenKeyboard::DriverType("x");
  EXPECT_EQ(first->text(), "Robin") << "typing reaches the open keyboard only";
  // Set while a keyboard is open, the new area applies at once.
  TouchScreenKeyboard::SetKeyboardArea(Rect(0, 0, 1920, 600));
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect(0, 0, 1920, 600));
  TouchScreenKeyboard::DriverDone();
  EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::Done);
  EXPECT_EQ(second->text(), "x");
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect::zero());
}

TEST_F(TouchScreenKeyboardTest, WithoutAKeyboardAnOpenIsCancelledAndBadKeyboardAreasAreRefused) {
  TouchScreenKeyboard::SetSupported(false);
  auto kb = TouchScreenKeyboard::Open("a");
  EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::Canceled);
  EXPECT_FALSE(TouchScreenKeyboard::visible());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One rect for each kind of refusal: a negative width, a NaN position and an infinite height.
  for (const Rect& bad :
       {Rect(0, 0, -1, 10), Rect(nan, 0, 1, 1), Rect(0, 0, 1, std::numeric_limits<float>::infinity())}) {
    EXPECT_THROW(TouchScreenKeyboard::SetKeyboardArea(bad), std::invalid_argument);
  }
}

}  // namespace
}  // namespace engine
