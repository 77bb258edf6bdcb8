#pragma once

namespace Corvane {

struct MulliganPoint {
  float x = 0, y = 0;
  friend bool operator==(const MulliganPoint&, const MulliganPoint&) = default;
};

// The step from one card of a board row to the next, and between rows.
inline constexpr MulliganPoint kBoardMulliganStep{2.7f, 3.7f};

// Tuning of the mulligan rows (the active orientation variant).
struct MulliganCardLayoutTweaker {
  MulliganPoint MulliganSpacing{0.5f, 0.5f};  // x: step between cards, y: step between rows
  float FieldYOffset = 5;
  float FieldYOffsetFor4Cards = 5, FieldYOffsetFor6Cards = 5, FieldYOffsetFor7Cards = 5,
        FieldYOffsetFor10Cards = 5;
  MulliganPoint TextFor3OrLessCards{0, 0}, TextFor4Cards{0, 4}, TextFor6Cards{0, 6}, TextFor7Cards{0, 7},
      TextFor10Cards{0, 10};
  MulliganPoint ConfirmButtonOffset{1, 0}, ConfirmButtonOffsetFor4Cards{1, 4},
      ConfirmButtonOffsetFor6Cards{1, 6}, ConfirmButtonOffsetFor7Cards{1, 7},
      ConfirmButtonOffsetFor10Cards{1, 10};
  float XSpacingMultipleHandsFor3Cards = 1, XSpacingMultipleHandsFor4Cards = 1;
  float SpacingBetweenContainers = 0;               // height of the first container row
  float BottomContainerYOffset = 1;                 // step from one container row to the next
  float ThresholdAfterWhichTimerShouldEnable = 60;  // seconds
};

// The slots of the board's mulligan rows, in world units of a row that
// faces the camera: the cards of a row a card's width and a gap apart, the
// rows of a card count centred on the row's place; the container choice's
// three rows of containers likewise, the first container on top.
inline MulliganCardLayoutTweaker BoardMulliganTuning() {
  MulliganCardLayoutTweaker tuning;
  tuning.MulliganSpacing = {kBoardMulliganStep.x, kBoardMulliganStep.y};
  tuning.FieldYOffset = 0;
  tuning.FieldYOffsetFor4Cards = tuning.FieldYOffsetFor6Cards = tuning.FieldYOffsetFor7Cards =
      tuning.FieldYOffsetFor10Cards = kBoardMulliganStep.y / 2;
  tuning.XSpacingMultipleHandsFor3Cards = tuning.XSpacingMultipleHandsFor4Cards = kBoardMulliganStep.x;
  tuning.SpacingBetweenContainers = -kBoardMulliganStep.y;
  tuning.BottomContainerYOffset = kBoardMulliganStep.y;
  return tuning;
}

}  // namespace Corvane
