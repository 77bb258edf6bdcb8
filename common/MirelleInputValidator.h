#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <boost/describe/enum.hpp>

#include "engine/ui/InputField.h"

namespace Corvane {

// Where a field's typed text stands in its check.
enum class InputStatus : int32_t { None = 0, Pending = 1, Valid = 2, Invalid = 3 };
BOOST_DESCRIBE_ENUM(InputStatus, None, Pending, Valid, Invalid)

// The custom character validator of the menus' text fields: every character
// but NUL is accepted and inserted by the validator itself (no length or
// character-class limit: those are the field's settings and the screens'
// checks). It keeps a status per field. Positions count characters.
class MirelleInputValidator : public engine::InputValidator {
 public:
  // One typed character; reserved, nothing uses it.
  struct ValidationData {
    std::string Text;
    int32_t Pos = 0;
    char32_t Ch = 0;
    const engine::InputField* InputField = nullptr;
  };

  MirelleInputValidator() = default;

  // NUL is refused (nothing changes). Any other character is inserted into
  // text at pos (clamped to the text) and pos advances by one; NUL is
  // returned so that the field does not insert it a second time.
  char32_t Validate(std::string& text, int32_t& pos, char32_t ch) override;

  // None when the field was never set. Entries are never removed.
  static InputStatus GetStatus(const engine::InputField* field);
  static void SetStatus(const engine::InputField* field, InputStatus status);

 private:
  static std::map<const engine::InputField*, InputStatus>& InputStatusMap();
};

}  // namespace Corvane
