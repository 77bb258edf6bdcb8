/*
 * Checks which events a mana write raises, in what order and with what delta, and the values left
 * in the pool afterwards. A table drives the event cases through a recorder, and a second test
 * reads values derived from the pool.
 */
#include "battle/state/ClientMana.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

// Each raise as "changed" or "standard <delta>", in order.
struct Recorder {
  // Both handlers capture this, so a recorder must stay at one address while its pool can still
  // raise.
  explicit Recorder(ClientMana& m) {
    m.OnManaChanged.Add(this, [this] { events.push_back("changed"); });
    m.OnStandardManaChanged.Add(this, [this](int32_t d) { events.push_back("standard " + std::to_string(d)); });
  }
  std::vector<std::string> events;
};

TEST(ClientManaTest, WritesRaiseTheirEventsInOrder) {
  struct Case {
    const char* name;
    int32_t standard, temporary;  // before, set quietly
    std::function<void(ClientMana&)> act;
    std::vector<std::string> events;
    int32_t standardAfter, temporaryAfter;
  };
  // In the spend case 5 is paid from 3 standard and 4 temporary: temporary goes from 4 to 2 first,
  // then standard from 3 to 0, each write raising its own pair.
  const Case cases[] = {
      {"same value again", 2, 0, [](ClientMana& m) { m.SetStandard(2); }, {}, 2, 0},
      {"negative over 0 still raises", 0, 0, [](ClientMana& m) { m.SetStandard(-3); }, {"changed", "standard 0"}, 0, 0},
      {"temporary delta", 0, 1, [](ClientMana& m) { m.SetTemporary(4); }, {"changed", "standard 3"}, 0, 4},
      {"spend takes temporary then standard", 3, 4, [](ClientMana& m) { m.Spend(5); },
       {"changed", "standard -2", "changed", "standard -3"}, 0, 2},
      {"max raises only the change", 0, 0, [](ClientMana& m) { m.SetMax(-1); }, {"changed"}, 0, 0},
      {"reserved raises only the change", 0, 0, [](ClientMana& m) { m.SetReserved(2); }, {"changed"}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientMana m;
    EXPECT_EQ(m.Standard(), 0);
    m.SetStandard(c.standard);
    m.SetTemporary(c.temporary);
    // Attached after the starting values are written, so their events stay out of the list.
    Recorder r(m);
    c.act(m);
    EXPECT_EQ(r.events, c.events);
    EXPECT_EQ(m.Standard(), c.standardAfter);
    EXPECT_EQ(m.Temporary(), c.temporaryAfter);
  }
}

TEST(ClientManaTest, DerivedValuesReadThePoolsOwnNumbers) {
  ClientMana m;
  m.SetStandard(3);
  m.SetTemporary(2);
  m.SetReserved(4);
  m.SetMax(5);
  EXPECT_EQ(m.Available(), 1);
  EXPECT_EQ(m.Gems(), 7);
  EXPECT_EQ(m.Max(), 5);
}

}  // namespace
}  // namespace Corvane
