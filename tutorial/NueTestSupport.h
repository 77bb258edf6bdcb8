#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "common/MetaGameEnums.h"
#include "engine/routine/RoutineHandle.h"
#include "rewards/MetaTestSupport.h"
#include "tools/gateway/NueStore.h"
#include "tutorial/MetaNue.h"

namespace Corvane::Test {

// The scripts of a script text (every script of its chain, in text order) in
// the form the local gateway's tutorial store serves.
boost::json::value GatewayScripts(std::string_view scriptText);

// The menu tutorial on an application object against the local gateway's
// tutorial store (in memory): the real engine on the application object,
// every note it raises (by text) and every enable state it sets.
class NueTest : public MetaTest {
 protected:
  NueTest() : MetaTest(GatewayLink::InMemory) {}
  std::string ConfigPaths() const override { return MetaTest::ConfigPaths() + tutorial.ConfigPaths(); }
  void SetUp() override;
  // A fresh engine, as after a restart of the application.
  void NewRun();
  // Serves the scripts of a script text.
  void Serve(std::string_view scriptText);
  // Fetches the descriptor and waits for it.
  void Refresh();
  // Sets the screen context and lets the frames run out.
  void GoTo(SharedConstants::MenuContext context);
  // The notes raised since the last call, by text.
  std::vector<std::string> TakeNotes();

  gateway::NueStore tutorial{server};
  engine::Ref<MetaNue> nue;
  std::vector<std::string> notes;
  std::vector<SharedConstants::MenuState> states;
};

}  // namespace Corvane::Test
