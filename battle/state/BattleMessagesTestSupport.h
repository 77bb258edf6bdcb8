#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json/value.hpp>

#include "battle/state/BattleStateTestSupport.h"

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
