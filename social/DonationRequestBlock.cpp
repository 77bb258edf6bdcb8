/*
 * Holds the PLATFORM_JSON_INSTANTIATE line for each donation record that the header names in a
 * PLATFORM_JSON_EXTERN line. The two lists must keep the same types; the shared bases
 * DonationIdRequest and DonationRequestReply appear in neither, just the records derived from
 * them.
 */
#include "social/DonationRequestBlock.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::DonationRequestBlock);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DonatingPlayer);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::CurrencyReward);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetDonationsRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetDonationsResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetDonationRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::ClaimDonationRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetDonationResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::CreateDonationResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::CreateDonationRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DonateToRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::DonateToResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::ClaimDonationResponse);
