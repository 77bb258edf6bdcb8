#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// A failure of the desktop store layer.
class SteamException : public std::runtime_error {
 public:
  SteamException() : std::runtime_error("Steam error") {}
  explicit SteamException(const std::string& message) : std::runtime_error(message) {}
  SteamException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), Inner(std::move(inner)) {}
  std::exception_ptr Inner;
};

// The game's seam to the desktop store: whether it is there, and the store's
// session ticket for the publisher's login, as lower-case hex text. Each
// request answers through one of its callbacks at most once.
class ISteamy {
 public:
  using TicketCallback = std::function<void(const std::string& ticketHex)>;
  using FailureCallback = std::function<void(const SteamException& error)>;
  virtual ~ISteamy() = default;
  [[nodiscard]] virtual bool IsValid() const = 0;
  virtual void GetAuthSessionTicket(TicketCallback onSuccess, FailureCallback onFailure) = 0;
  virtual engine::Routine GetAuthSessionTicketAsync(TicketCallback onSuccess, FailureCallback onFailure) = 0;
};

// The store seam as a scene component. With UseSteamAuth off a ticket
// request fails at once with "Skipping Steam Auth". With it on, this build's
// store client is the scripted stand-in
// (platform::signin::ScriptedSignIn::DesktopStoreTickets), whose answer is the
// ticket's bytes; the ticket is never logged.
class Steamy : public engine::Behaviour, public ISteamy {
 public:
  bool UseSteamAuth = false;  // scene data: the desktop-store login is offered

  [[nodiscard]] bool IsValid() const override { return UseSteamAuth; }
  void GetAuthSessionTicket(TicketCallback onSuccess, FailureCallback onFailure) override;
  engine::Routine GetAuthSessionTicketAsync(TicketCallback onSuccess, FailureCallback onFailure) override;

  // Two lower-case hex digits per byte, high nibble first; empty for none.
  static std::string EncodeTicket(std::span<const uint8_t> ticket);

  void Awake() override;
  void OnDestroy() override;
};

BOOST_DESCRIBE_STRUCT(Steamy, (engine::Behaviour), (UseSteamAuth))

namespace Steamworks {

// The process-wide store layer: the Steamy component that woke last (none
// before), and its readiness. This build's store client is ready at once.
class SteamManager {
 public:
  static constexpr float kReverifySeconds = 15.0f;
  static constexpr float kForcedQuitSeconds = 60.0f;

  static engine::Routine IsReady();
  // The store seam; none when no Steamy component is awake.
  static ISteamy* Steamy() { return _steamy; }

 private:
  friend class Corvane::Steamy;
  static inline ISteamy* _steamy = nullptr;
};

}  // namespace Steamworks

}  // namespace Corvane
