#pragma once

#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace Brennic::Platform::Sdk::HttpUtilities {

// Whether text is well-formed UTF-8 (the engine's one rule for every layer).
inline bool IsValidUtf8(std::string_view text) { return engine::utf8::IsValid(text); }

// The same test for text that went through percent-encoding (a URL the SDK
// built): the decoded bytes must be UTF-8. A "%" without two hex digits
// fails.
bool IsValidUtf8AfterPercentDecoding(std::string_view text);

}  // namespace Brennic::Platform::Sdk::HttpUtilities
