/*
 * Turns typed text into a match type and hands it to the static Play callback, then closes. A
 * failed parse shows a message instead and leaves the dialog open for another try.
 */
#include "devtools/EventSearchDialog.h"

#include <charconv>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "common/MirelleInputFieldHandler.h"
#include "devtools/DevelopmentOnly.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::EventSearchDialog, CanvasDialog);

namespace Corvane {

namespace {

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::optional<SharedConstants::MatchType> EventSearchDialog::ParseMatchType(const std::string& text) {
  using M = SharedConstants::MatchType;
  std::optional<M> found;
  int32_t number = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // The number must fill the whole text: "12" is compared by value, but "12a" is compared as a
  // name.
  const bool isNumber = !text.empty() && ec == std::errc() && ptr == end;
  const std::string upper = UpperAscii(text);
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<M>>([&](auto e) {
    if (found) return;
    // Comparing with the enum's described members means that a number belonging to none of them is
    // rejected, not cast to an undefined value.
    if (isNumber ? static_cast<int32_t>(e.value) == number : UpperAscii(e.name) == upper) found = e.value;
  });
  return found;
}

void EventSearchDialog::Awake() {
  if (!KeepInDevelopmentBuild(*this)) return;
  CanvasDialog::Awake();
}

engine::Ref<EventSearchDialog> EventSearchDialog::Show() const { return ShowOnAppStack(*this, true); }

void EventSearchDialog::OnMatchButton() {
  const std::string name = EventName ? EventName->Text() : std::string();
  const std::optional<SharedConstants::MatchType> type = ParseMatchType(name);
  if (!type) {
    if (InfoMessageTemplate)
      InfoMessageTemplate->Show("Event Not Found", "Failed to find event with name \"" + name + "\"");
    return;
  }
  // For Default, or with no Play set, the dialog stays open without a message.
  if (*type == SharedConstants::MatchType::Default || !Play) return;
  Play(*type, std::nullopt, Scripts::Net::DebugMatchArgs{});
  Dismiss();
}

void EventSearchDialog::OnCancelButton() { Dismiss(); }

}  // namespace Corvane
