#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json/value.hpp>

#include "battle/state/BattleMessages.h"
#include "battle/state/BattleStateTestSupport.h"
#include "platform/json/Json.h"

namespace Corvane {
class NetCard;
class NetMessage;
class NetPlayer;
}  // namespace Corvane

namespace Corvane::Test {

// Every member of `expected` is in `actual` with the same value (objects
// compared the same way, so base-message members and map details pass).
void ExpectMembers(const boost::json::value& actual, const boost::json::value& expected,
                   const std::string& path);

template <class M>
std::shared_ptr<NetMessage> Boxed(M m) {
  return std::make_shared<M>(std::move(m));
}

// The message's frame, after checking that its class reads the frame back
// to the same frame (map serial numbers, index and time stamp aside).
boost::json::value RoundTrip(const NetMessage& m);

struct Case {
  const char* name;
  std::function<std::shared_ptr<NetMessage>()> build;
  std::string fields;  // members the frame must hold, as JSON
};

void ExpectRoundTrips(const std::vector<Case>& cases);

// Two players with hands, grounds and maps, as the server holds them.
class BattleMessagesFromObjectsTest : public ::testing::Test {
 protected:
  BattleMessagesFromObjectsTest();

  Corvane::Test::BattleWorld world;
  Corvane::Test::TestGameState state;
  std::shared_ptr<NetPlayer> me, foe;
  std::vector<std::shared_ptr<NetCard>> hand;
  std::shared_ptr<NetCard> deck;
  std::shared_ptr<Corvane::Test::TestPawn> wolf, bear, guard;
  std::shared_ptr<Corvane::Test::TestArtifact> idol;
};

}  // namespace Corvane::Test

// Writing the messages of the constructions is most of a test unit's compile
// time: their frames are compiled once, in BattleMessagesWireTestSupport.cpp.
extern template std::string platform::json::Write<Corvane::PlaySpellRequest>(
    const Corvane::PlaySpellRequest&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::PlayCreatureRequest>(
    const Corvane::PlayCreatureRequest&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::PlayArtifactRequest>(
    const Corvane::PlayArtifactRequest&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::PlayWayriderAuraRequest>(
    const Corvane::PlayWayriderAuraRequest&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::ActivateArtifact>(
    const Corvane::ActivateArtifact&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::RequestPlayTrick>(
    const Corvane::RequestPlayTrick&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::PlayWayriderAuraRejected>(
    const Corvane::PlayWayriderAuraRejected&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::ArmOrDisarmTrick>(
    const Corvane::ArmOrDisarmTrick&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::ActivationConfirmed>(
    const Corvane::ActivationConfirmed&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::ActivationRejected>(
    const Corvane::ActivationRejected&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::CreatePlayer>(const Corvane::CreatePlayer&,
                                                                         const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::CreateCard>(const Corvane::CreateCard&,
                                                                       const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::CreateCards>(const Corvane::CreateCards&,
                                                                        const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::SpawnPawn>(const Corvane::SpawnPawn&,
                                                                      const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::SpawnArtifact>(
    const Corvane::SpawnArtifact&, const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::UpdateMana>(const Corvane::UpdateMana&,
                                                                       const platform::json::WriteOptions&);
extern template std::string platform::json::Write<Corvane::UpdatePawn>(const Corvane::UpdatePawn&,
                                                                       const platform::json::WriteOptions&);
