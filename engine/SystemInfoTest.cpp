/*
 * Takes the device values through their defaults, accepted values, a refused one and back to the
 * defaults.
 */
#include "engine/SystemInfo.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemInfoTest, ValuesAreSettableAndANegativeMemorySizeIsRefused) {
  // The state is shared by the whole process, so the test resets it both before and after its
  // changes.
  SystemInfo::Reset();
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_GE(SystemInfo::systemMemorySize(), 0);
  SystemInfo::SetDeviceModel("Pixel 7");
  SystemInfo::SetSystemMemorySize(4096);
  EXPECT_THROW(SystemInfo::SetSystemMemorySize(-1), std::invalid_argument);
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
  EXPECT_EQ(SystemInfo::systemMemorySize(), 4096) << "a refused size changes nothing";
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::deviceModel(), "Linux PC");
}

}  // namespace
}  // namespace engine
