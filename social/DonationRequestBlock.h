#pragma once

// The material request records of the gateway (donations on the wire); see
// TeamRecords.h for the conventions. Materials travel as numbers.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "common/UnixTimeConverter.h"
#include "platform/json/JsonSpec.h"
#include "social/ChannelMessage.h"

namespace Corvane::Net {

// One request of a team member for one material; it sorts in the chat by
// its creation time.
struct DonationRequestBlock : ITimestamped {
  std::string Id;
  std::string ExternalPlayerId;  // the requesting player
  DateTime CreatedAt{};
  std::string CardId;
  std::string VariationId;
  int32_t Progress = 0;  // donations so far
  int32_t Goal = 0;
  CraftingCurrency RequestedCurrency{};
  CraftingCurrency DonationCurrency{};
  int32_t DonationAmount = 0;
  bool AllowedToDonate = false;
  DateTime ExpiresAt{};

  DateTime Timestamp() const override { return CreatedAt; }
};
BOOST_DESCRIBE_STRUCT(DonationRequestBlock, (),
                      (Id, ExternalPlayerId, CreatedAt, CardId, VariationId, Progress, Goal,
                       RequestedCurrency, DonationCurrency, DonationAmount, AllowedToDonate, ExpiresAt))
CORVANE_JSON(DonationRequestBlock, AsIs | CaseInsensitive, (RequestedCurrency, AnyInteger),
             (DonationCurrency, AnyInteger))

struct DonatingPlayer {
  std::string ExternalPlayerId;
  int32_t DonationCount = 0;
};
BOOST_DESCRIBE_STRUCT(DonatingPlayer, (), (ExternalPlayerId, DonationCount))
CORVANE_JSON(DonatingPlayer, AsIs | CaseInsensitive)

struct CurrencyReward {
  CraftingCurrency Currency{};
  int32_t AddedAmount = 0;
  int32_t CurrentAmount = 0;
};
BOOST_DESCRIBE_STRUCT(CurrencyReward, (), (Currency, AddedAmount, CurrentAmount))
CORVANE_JSON(CurrencyReward, AsIs | CaseInsensitive, (Currency, AnyInteger))

struct GetDonationsRequest {};
BOOST_DESCRIBE_STRUCT(GetDonationsRequest, (), ())

struct GetDonationsResponse {
  std::vector<DonationRequestBlock> DonationRequests;
  DateTime NextRequestAvailableAt{};  // no new request before this instant
  std::string RequestIdToClaim;       // the player's finished request, empty when none
};
BOOST_DESCRIBE_STRUCT(GetDonationsResponse, (), (DonationRequests, NextRequestAvailableAt, RequestIdToClaim))
CORVANE_JSON(GetDonationsResponse, AsIs | CaseInsensitive)

// The requests that name one material request by its id.
struct DonationIdRequest {
  std::string Id;
};
BOOST_DESCRIBE_STRUCT(DonationIdRequest, (), (Id))
CORVANE_JSON(DonationIdRequest, AsIs | CaseInsensitive, (Id, Name("id")))
struct GetDonationRequest : DonationIdRequest {};
BOOST_DESCRIBE_STRUCT(GetDonationRequest, (DonationIdRequest), ())
struct ClaimDonationRequest : DonationIdRequest {};
BOOST_DESCRIBE_STRUCT(ClaimDonationRequest, (DonationIdRequest), ())

// The replies that carry one material request.
struct DonationRequestReply {
  DonationRequestBlock DonationRequest;
};
BOOST_DESCRIBE_STRUCT(DonationRequestReply, (), (DonationRequest))
CORVANE_JSON(DonationRequestReply, AsIs | CaseInsensitive)
struct GetDonationResponse : DonationRequestReply {};
BOOST_DESCRIBE_STRUCT(GetDonationResponse, (DonationRequestReply), ())
struct CreateDonationResponse : DonationRequestReply {};
BOOST_DESCRIBE_STRUCT(CreateDonationResponse, (DonationRequestReply), ())

// A request for one material; the card and variation stay empty when the
// material itself is asked for.
struct CreateDonationRequest {
  std::string CardId;
  std::string VariationId;
  CraftingCurrency RequestCurrency{};
};
BOOST_DESCRIBE_STRUCT(CreateDonationRequest, (), (CardId, VariationId, RequestCurrency))
CORVANE_JSON(CreateDonationRequest, AsIs | CaseInsensitive, (CardId, Name("cardId")),
             (VariationId, Name("variationId")), (RequestCurrency, Name("requestedCurrency"), AnyInteger))

// TransactionId: a new GUID per donation, so a retried call is not counted twice.
struct DonateToRequest {
  std::string Id;
  std::string TransactionId;
};
BOOST_DESCRIBE_STRUCT(DonateToRequest, (), (Id, TransactionId))
CORVANE_JSON(DonateToRequest, AsIs | CaseInsensitive, (Id, Name("id")),
             (TransactionId, Name("transactionId")))

struct DonateToResponse {
  CraftingAmount UpdatedCurrency;  // the donor's stock of the material after the donation
  DonationRequestBlock UpdatedDonationRequest;
};
BOOST_DESCRIBE_STRUCT(DonateToResponse, (), (UpdatedCurrency, UpdatedDonationRequest))
CORVANE_JSON(DonateToResponse, AsIs | CaseInsensitive)

struct ClaimDonationResponse {
  DonationRequestBlock DonationRequest;
  CurrencyReward Rewards;
  std::vector<DonatingPlayer> DonatingPlayers;
};
BOOST_DESCRIBE_STRUCT(ClaimDonationResponse, (), (DonationRequest, Rewards, DonatingPlayers))
CORVANE_JSON(ClaimDonationResponse, AsIs | CaseInsensitive, (Rewards, Name("reward")))

}  // namespace Corvane::Net

PLATFORM_JSON_EXTERN(Corvane::Net::DonationRequestBlock);
PLATFORM_JSON_EXTERN(Corvane::Net::DonatingPlayer);
PLATFORM_JSON_EXTERN(Corvane::Net::CurrencyReward);
PLATFORM_JSON_EXTERN(Corvane::Net::GetDonationsRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::GetDonationsResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::GetDonationRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::ClaimDonationRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::GetDonationResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::CreateDonationResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::CreateDonationRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::DonateToRequest);
PLATFORM_JSON_EXTERN(Corvane::Net::DonateToResponse);
PLATFORM_JSON_EXTERN(Corvane::Net::ClaimDonationResponse);
