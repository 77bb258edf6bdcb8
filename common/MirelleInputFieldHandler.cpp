/*
 * Tracks edits of an input field by keeping two strings: the pending text with the real characters
 * and the actual text as shown. A change is merged into both, the new characters are shown as a
 * placeholder, and a Validate coroutine then writes the pending text back. A growing attempt id
 * ties each coroutine to the edit that started it.
 */
#include "common/MirelleInputFieldHandler.h"

#include <algorithm>

#include "common/Format.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"

ENGINE_TYPE(Corvane::MirelleInputFieldHandler, engine::Behaviour);

namespace Corvane {

namespace {
constexpr std::string_view kInputFieldTag = "MirelleInputFieldHandler";
}  // namespace

std::string MirelleInputFieldHandler::Text() const {
  // Reading while pending is logged but not refused; the caller still gets the text then shown.
  if (Status == InputStatus::Pending)
    Tolvar::Log::Error(kInputFieldTag, "Accessing InputHandler Text while pending");
  return InputField ? InputField->text() : std::string();
}

void MirelleInputFieldHandler::SetText(std::string text) {
  if (InputField) InputField->SetText(std::move(text));
}

engine::EnumPtr MirelleInputFieldHandler::WaitForPendingText() const {
  // The lambda holds a Ref instead of a bare this, so the wait also ends once the component is
  // gone.
  engine::Ref<const MirelleInputFieldHandler> self(this);
  return engine::Until([self] { return !self || self->Status != InputStatus::Pending; });
}

void MirelleInputFieldHandler::Start() {
  // An already assigned field wins over the lookup. If neither exists, both snapshots start empty.
  if (!InputField) InputField = gameObject().GetComponent<engine::InputField>();
  const std::string text = InputField ? InputField->text() : std::string();
  PreviousActual = text;
  PreviousPending = text;
}

void MirelleInputFieldHandler::Update() {
  if (InputField) PreviousActual = InputField->text();
}

void MirelleInputFieldHandler::MergePendingAndReplace(std::string& prePending, std::string& preActual,
                                                      const std::string& curActual, char32_t sub, int32_t& caret) {
  // Decoding makes every index below, and the caret, count code points, so no multi-byte character
  // is split.
  std::u32string p = engine::utf8::Decode(prePending);
  const std::u32string a = engine::utf8::Decode(preActual);
  std::u32string c = engine::utf8::Decode(curActual);
  const std::size_t shorter = std::min(a.size(), c.size());
  std::size_t prefix = 0;
  while (prefix < shorter && a[prefix] == c[prefix]) ++prefix;
  // The suffix may not overlap the prefix. For "aa" becoming "aaa" the prefix takes 2 and the
  // suffix 0, which reads as one insertion at 2.
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == c[c.size() - 1 - suffix]) ++suffix;
  // The typed text may be shorter than the shown one (it never should be):
  // the replaced range is cut to it.
  const std::size_t endA = a.size() - suffix;
  const std::size_t from = std::min(prefix, p.size());
  p.erase(from, std::min(endA, p.size()) - std::min(from, std::min(endA, p.size())));
  const std::size_t endC = c.size() - suffix;
  // With pending "abc", shown "a*c", current "aXYc" and sub '*', prefix and suffix are 1: 'b' is
  // erased, pending becomes "aXYc", shown "a**c" and the caret 3. A pure deletion skips this loop.
  for (std::size_t k = prefix; k < endC; ++k) {
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(std::min(k, p.size())), c[k]);
    c[k] = sub;
  }
  prePending = engine::utf8::Encode(p);
  preActual = engine::utf8::Encode(c);
  caret = static_cast<int32_t>(endC);
  Tolvar::Log::Info(kInputFieldTag,
                    Format("LIFH-MergePendingAndReplace:(DONE) f:{0} ", engine::Time::frameCount) +
                        std::to_string(prefix) + " " + std::to_string(endA) + " " + std::to_string(endC));
}

void MirelleInputFieldHandler::HandleValueChanged(const std::string& value) {
  // Drops notifications that bring nothing new, such as an echo of text this class wrote itself.
  if (value == PreviousPending || value == PreviousActual) return;
  ++ValidateAttemptId;
  int32_t caret = 0;
  MergePendingAndReplace(PreviousPending, PreviousActual, value, Loading, caret);
  if (InputField) InputField->SetTextWithoutNotify(PreviousActual);
  // Validate takes the text by value, so a later merge into PreviousPending cannot alter a running
  // attempt.
  StartCoroutine(Validate(PreviousPending, caret, ValidateAttemptId));
}

engine::Routine MirelleInputFieldHandler::Validate(std::string pending, int32_t caret, int64_t id) {
  // Only the latest attempt may settle the field.
  if (id != ValidateAttemptId) co_return;
  Status = InputStatus::Pending;
  if (InputField) {
    InputField->SetTextWithoutNotify(pending);
    InputField->SetCaretPosition(caret);
  }
  // Both snapshots now hold the same text, so the next edit is compared with what the field really
  // shows.
  PreviousActual = pending;
  Status = InputStatus::Valid;
  co_return;
}

}  // namespace Corvane
