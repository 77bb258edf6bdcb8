#include "common/MirelleInputValidator.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"

ENGINE_TYPE(Corvane::MirelleInputValidator, engine::InputValidator);

namespace Corvane {

char32_t MirelleInputValidator::Validate(std::string& text, int32_t& pos, char32_t ch) {
  if (ch == 0) return 0;
  std::u32string chars = engine::utf8::Decode(text);
  const std::size_t at = static_cast<std::size_t>(std::clamp<int64_t>(pos, 0, static_cast<int64_t>(chars.size())));
  chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(at), ch);
  text = engine::utf8::Encode(chars);
  pos = static_cast<int32_t>(at) + 1;
  return 0;
}

std::map<const engine::InputField*, InputStatus>& MirelleInputValidator::InputStatusMap() {
  static std::map<const engine::InputField*, InputStatus> map;
  return map;
}

InputStatus MirelleInputValidator::GetStatus(const engine::InputField* field) {
  auto& map = InputStatusMap();
  auto it = map.find(field);
  return it == map.end() ? InputStatus::None : it->second;
}

void MirelleInputValidator::SetStatus(const engine::InputField* field, InputStatus status) {
  InputStatusMap()[field] = status;
}

}  // namespace Corvane
