#pragma once

// Small helpers of the deck screens' widgets.

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "ui/ScreenParts.h"

namespace Corvane::DeckWidgets {

using ::Corvane::ScreenParts::Show;

// Whether a deck name holds nothing but white space (or nothing at all).
inline bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  });
}

}  // namespace Corvane::DeckWidgets
