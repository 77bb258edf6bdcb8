#pragma once

// The wire records of run-based events. Keys are the field names in lower
// camel case, read in any case; enums travel as numbers except the entry
// fee's currency (by member name); a missing field keeps its default and
// the two times stay absent when null or missing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "decks/DeckBlock.h"
#include "net/CurrencyType.h"
#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Corvane::Net {

// A body carrying one event or enrolment id.
struct Id {
  std::string id;
  Id() = default;
  explicit Id(std::string value) : id(std::move(value)) {}
};
BOOST_DESCRIBE_STRUCT(Id, (), (id))

enum class EnrollmentState : int32_t {
  NotEnrolled = 0,
  WayriderSelect = 1,
  PacketSelect = 2,
  ReadyToPlay = 3
};
BOOST_DESCRIBE_ENUM(EnrollmentState, NotEnrolled, WayriderSelect, PacketSelect, ReadyToPlay)

// Client side only, from the match type.
enum class EventType : int32_t { None = 0, Standard = 1, Enchantment = 2 };
BOOST_DESCRIBE_ENUM(EventType, None, Standard, Enchantment)

struct EventRewardClientView {
  int32_t WinNumber = 0;  // the win count that earns it, 1 for the first win
  SkuDescriptor Sku;
};
BOOST_DESCRIBE_STRUCT(EventRewardClientView, (), (WinNumber, Sku))
CORVANE_JSON(EventRewardClientView, CamelCase | CaseInsensitive)

struct EventData {
  std::string Id;
  std::optional<std::string> MatchType;  // "Default": a standard event; else an enchantment one
  std::string TexturePack;
  std::string NameLocKey;
  std::string NameShortLocKey;
  std::string DescriptionLocKey;
  std::string DescriptionShortLocKey;
  std::string RulesLocKey;
  int32_t EntryFeeCost = 0;
  CurrencyType EntryFeeCurrencyType{};  // by member name
  int32_t MaxWins = 0;
  int32_t MaxLosses = 0;
  std::optional<int64_t> EndTime;     // epoch milliseconds of the server clock
  std::optional<int64_t> CutoffTime;  // the same
  std::vector<EventRewardClientView> Rewards;
  std::vector<std::string> BannedWayriderIds;
  std::vector<std::string> AvailableWayriderIds;
};
BOOST_DESCRIBE_STRUCT(EventData, (),
                      (Id, MatchType, TexturePack, NameLocKey, NameShortLocKey, DescriptionLocKey,
                       DescriptionShortLocKey, RulesLocKey, EntryFeeCost, EntryFeeCurrencyType, MaxWins,
                       MaxLosses, EndTime, CutoffTime, Rewards, BannedWayriderIds, AvailableWayriderIds))
CORVANE_JSON(EventData, CamelCase | CaseInsensitive, (EntryFeeCurrencyType, EnumAsName))

// The hero and deck locked in for a run.
struct EventDeck {
  std::string WayriderId;
  DeckCardInventory Land;
  std::vector<DeckCardInventory> Cards;
  std::vector<int32_t> CardColors;  // colour flags
};
BOOST_DESCRIBE_STRUCT(EventDeck, (), (WayriderId, Land, Cards, CardColors))
CORVANE_JSON(EventDeck, CamelCase | CaseInsensitive)

struct EventClientView {
  ::Corvane::Net::EventData EventData;
  std::string PlayerEnrollmentId;
  bool Joined = false;
  int32_t CurrentWins = 0;
  int32_t CurrentLosses = 0;
  EnrollmentState enrollmentState{};
  int32_t FreePlaysRemaining = 0;
  std::optional<EventDeck> Deck;
};
BOOST_DESCRIBE_STRUCT(EventClientView, (),
                      (EventData, PlayerEnrollmentId, Joined, CurrentWins, CurrentLosses, enrollmentState,
                       FreePlaysRemaining, Deck))
CORVANE_JSON(EventClientView, CamelCase | CaseInsensitive)

struct CompletedEvent {
  ::Corvane::Net::EventData EventData;
  std::string PlayerEnrollmentId;
  int32_t FinalWins = 0;
  int32_t FinalLosses = 0;
};
BOOST_DESCRIBE_STRUCT(CompletedEvent, (), (EventData, PlayerEnrollmentId, FinalWins, FinalLosses))
CORVANE_JSON(CompletedEvent, CamelCase | CaseInsensitive)

// The list payload: open events and finished runs, in server order.
struct EventClientResponse {
  std::vector<EventClientView> ActiveEvents;
  std::vector<CompletedEvent> CompletedEvents;
};
BOOST_DESCRIBE_STRUCT(EventClientResponse, (), (ActiveEvents, CompletedEvents))
CORVANE_JSON(EventClientResponse, CamelCase | CaseInsensitive)

struct EnrollmentResponse {
  std::string PlayerEnrollmentId;
  EnrollmentState enrollmentState{};
  EnrollmentResponse() = default;
  explicit EnrollmentResponse(std::string enrollmentId) : PlayerEnrollmentId(std::move(enrollmentId)) {}
};
BOOST_DESCRIBE_STRUCT(EnrollmentResponse, (), (PlayerEnrollmentId, enrollmentState))
CORVANE_JSON(EnrollmentResponse, CamelCase | CaseInsensitive)

// Locks the hero and deck of a run; packetId is always sent as null.
struct SelectWayriderOptionRequest {
  std::string PlayerEnrollmentId;
  std::string DeckId;
  std::optional<std::string> PacketId;
};
BOOST_DESCRIBE_STRUCT(SelectWayriderOptionRequest, (), (PlayerEnrollmentId, DeckId, PacketId))
CORVANE_JSON(SelectWayriderOptionRequest, CamelCase)

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::Id);
PLATFORM_JSON_EXTERN(Corvane::Net::EnrollmentState);
PLATFORM_JSON_EXTERN(Corvane::Net::EventRewardClientView);
PLATFORM_JSON_EXTERN(Corvane::Net::EventData);
PLATFORM_JSON_EXTERN(Corvane::Net::EventDeck);
PLATFORM_JSON_EXTERN(Corvane::Net::EventClientView);
PLATFORM_JSON_EXTERN(Corvane::Net::CompletedEvent);
PLATFORM_JSON_EXTERN(Corvane::Net::EventClientResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::EnrollmentResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::SelectWayriderOptionRequest);
