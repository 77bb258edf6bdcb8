/*
 * Answers ticket requests from the scripted store client and publishes the component through
 * SteamManager between Awake and OnDestroy. GetAuthSessionTicket runs the same routine as a
 * coroutine of this component, while a caller of the Async form awaits it.
 */
#include "device/Steamy.h"

#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/signin/ScriptedSignIn.h"

ENGINE_TYPE(Corvane::Steamy, engine::Behaviour);

namespace Corvane {

using platform::signin::Outcome;
using platform::signin::ScriptedSignIn;

std::string Steamy::EncodeTicket(std::span<const uint8_t> ticket) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(ticket.size() * 2);
  for (uint8_t b : ticket) {
    // The byte 0x4f becomes "4" and then "f".
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0f]);
  }
  return text;
}

void Steamy::Awake() { Steamworks::SteamManager::_steamy = this; }

void Steamy::OnDestroy() {
  // Clears only its own registration: if another component has woken since, the pointer is that
  // one's and must stay.
  if (Steamworks::SteamManager::_steamy == this) Steamworks::SteamManager::_steamy = nullptr;
}

void Steamy::GetAuthSessionTicket(TicketCallback onSuccess, FailureCallback onFailure) {
  StartCoroutine(GetAuthSessionTicketAsync(std::move(onSuccess), std::move(onFailure)));
}

engine::Routine Steamy::GetAuthSessionTicketAsync(TicketCallback onSuccess, FailureCallback onFailure) {
  if (!UseSteamAuth) {
    if (onFailure) onFailure(SteamException("Skipping Steam Auth"));
    co_return;
  }
  const platform::signin::SignInResult result = ScriptedSignIn::DesktopStoreTickets().Next();
  co_await engine::Frames{result.frames};
  // A success without any bytes counts as a failure and reports result.error. The bytes are read
  // in place from result, which the coroutine keeps alive across the wait.
  if (result.outcome == Outcome::Success && !result.value.empty()) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(result.value.data());
    if (onSuccess) onSuccess(EncodeTicket({bytes, result.value.size()}));
  } else if (onFailure) {
    onFailure(SteamException(result.outcome == Outcome::Cancel ? std::string("cancelled") : result.error));
  }
}

namespace Steamworks {

engine::Routine SteamManager::IsReady() { co_return; }

}  // namespace Steamworks

}  // namespace Corvane
