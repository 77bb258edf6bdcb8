/*
 * Checks the mana pool's arithmetic with tables of small pools: how a reservation is split between
 * the two kinds of mana, how spending drains them, and which writers clamp.
 */
#include "battle/state/NetMana.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

struct Pool {
  int32_t standard, temporary, reserved;
};

// Goes through the public writers, so a negative number in a row would be stored as 0.
void Fill(NetMana& m, Pool p) {
  m.SetStandard(p.standard);
  m.SetTemporary(p.temporary);
  m.SetReserved(p.reserved);
}

TEST(NetManaTest, DerivedValuesSplitTheReservation) {
  struct Case {
    Pool pool;
    int32_t reservedStandard, reservedTemporary, unreserved, available, availableStandard, availableTemporary;
  };
  // In the first row 4 reserved against 3 standard takes all 3 and leaves 1 to temporary; of 5
  // mana in all, 1 stays available. The third row shows that the temporary remainder is not
  // clamped: 1 - 8 = -7.
  const Case cases[] = {
      {{3, 2, 4}, 3, 1, 5, 1, 0, 1},
      {{3, 2, 0}, 0, 0, 5, 5, 3, 2},
      {{1, 1, 9}, 1, 8, 2, 0, 0, -7},  // reservation beyond all mana: nothing available
      {{0, 0, 0}, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pool.standard << "/" << c.pool.temporary << "/" << c.pool.reserved);
    NetMana m;
    Fill(m, c.pool);
    EXPECT_EQ(m.ReservedStandard(), c.reservedStandard);
    EXPECT_EQ(m.ReservedTemporary(), c.reservedTemporary);
    EXPECT_EQ(m.Unreserved(), c.unreserved);
    EXPECT_EQ(m.Available(), c.available);
    EXPECT_EQ(m.AvailableStandard(), c.availableStandard);
    EXPECT_EQ(m.AvailableTemporary(), c.availableTemporary);
  }
}

TEST(NetManaTest, SpendTakesStandardFirstAndNeverGoesNegative) {
  struct Case {
    Pool pool;
    int32_t amount, standard, temporary;
  };
  // Spending 4 from 3 + 2 leaves 5 - 4 = 1 temporary. Spending 7 gives -2, which the writer stores
  // as 0.
  const Case cases[] = {
      {{3, 2, 1}, 4, 0, 1},
      {{3, 2, 1}, 7, 0, 0},
      {{3, 2, 1}, 2, 1, 2},
      {{3, 2, 1}, 0, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "spend " << c.amount);
    NetMana m;
    Fill(m, c.pool);
    m.Spend(c.amount);
    EXPECT_EQ(m.Standard(), c.standard);
    EXPECT_EQ(m.Temporary(), c.temporary);
    EXPECT_EQ(m.Reserved(), 1) << "the reservation is not touched";
  }
}

TEST(NetManaTest, WritersClampAllButMax) {
  NetMana m;
  EXPECT_EQ(m.Standard(), 0);
  EXPECT_EQ(m.Max(), 0);
  m.SetStandard(-2);
  m.SetTemporary(-1);
  m.SetReserved(-3);
  // The maximum keeps its sign, unlike the three writes before it.
  m.SetMax(-1);
  EXPECT_EQ(m.Standard(), 0);
  EXPECT_EQ(m.Temporary(), 0);
  EXPECT_EQ(m.Reserved(), 0);
  EXPECT_EQ(m.Max(), -1);
  m.SetMax(5);
  m.SetTemporary(2);
  EXPECT_EQ(m.Gems(), 7);
}

}  // namespace
}  // namespace Corvane
