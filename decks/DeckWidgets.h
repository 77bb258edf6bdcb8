#pragma once

// Small helpers of the deck screens' widgets.

#include <algorithm>
#include <string>

#include "engine/GameObject.h"

namespace Corvane::DeckWidgets {

// Shows or hides a part of a screen; a part the template lacks is left alone.
inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Whether a deck name holds nothing but white space (or nothing at all).
inline bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  });
}

}  // namespace Corvane::DeckWidgets
