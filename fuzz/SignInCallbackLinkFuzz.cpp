// Links from the activity's intent as the deep-link intake reads them.
//
// Properties: parsing never throws; a refused link has a reason and no code,
// an accepted one has no reason; an accepted link is within the size limit,
// valid UTF-8 and starts with the app's scheme (any case); a code is never
// empty and is valid UTF-8; parsing the same text twice gives the same
// outcome.

#include <cstddef>
#include <cstdint>

#include "device/SignInCallbackLink.h"
#include "engine/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Corvane::SignInCallbackLink;
  const std::string_view text = fuzz::Text(data, size);
  const SignInCallbackLink link = SignInCallbackLink::Parse(text);
  FUZZ_CHECK(link.accepted == link.reason.empty());
  if (!link.accepted) {
    FUZZ_CHECK(!link.code.has_value());
  } else {
    FUZZ_CHECK(text.size() <= SignInCallbackLink::kMaxBytes);
    FUZZ_CHECK(engine::utf8::IsValid(text));
    FUZZ_CHECK(text.size() > SignInCallbackLink::kScheme.size());
    for (std::size_t i = 0; i < SignInCallbackLink::kScheme.size(); ++i) {
      const char c = text[i];
      FUZZ_CHECK((c | 0x20) == SignInCallbackLink::kScheme[i]);
    }
  }
  if (link.code) {
    FUZZ_CHECK(!link.code->empty());
    FUZZ_CHECK(engine::utf8::IsValid(*link.code));
  }
  const SignInCallbackLink again = SignInCallbackLink::Parse(text);
  FUZZ_CHECK(again.accepted == link.accepted && again.code == link.code && again.reason == link.reason);
  return 0;
}
