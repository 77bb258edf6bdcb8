/*
 * Turns script text into the gateway's JSON form and drives a MetaNue component through test
 * frames. SetUp makes the first component, Serve fills the store, Refresh and GoTo let the
 * component react, and what it raises gathers in notes and states.
 */
#include "tutorial/NueTestSupport.h"

#include <boost/json.hpp>

#include "client/CorvaneApp.h"
#include "client/ViewModelServices.h"
#include "platform/json/Json.h"
#include "tutorial/MetaNueScriptBuilder.h"
#include "tutorial/NueText.h"

namespace Corvane::Test {

boost::json::value GatewayScripts(std::string_view scriptText) {
  auto last = MetaNueScriptBuilder::ReadScript(scriptText);
  boost::json::array scripts;
  for (const MetaNueScriptBuilder* b : last->Each()) {
    boost::json::array modes;
    if (b->GameMode != SharedConstants::MatchType::Default) modes.emplace_back(NueEnumName(b->GameMode));
    // Inserting at the front reverses the order of Each(): scripts visited as C, B, A are served
    // as A, B, C.
    scripts.insert(scripts.begin(), boost::json::object{{"nueId", b->Id()},
                                                        {"start", b->Start.value_or("")},
                                                        {"end", b->End.value_or("")},
                                                        {"gameModes", modes},
                                                        {"nueSteps", platform::json::ToValue(b->Steps)}});
  }
  return scripts;
}

void NueTest::SetUp() {
  MetaTest::SetUp();
  NewRun();
}

void NueTest::NewRun() {
  // The old component goes at once, so the application object never carries two of them.
  if (nue) engine::DestroyImmediate(nue);
  nue = h.App()->gameObject().AddComponent<MetaNue>();
  h.App()->MetaNue = nue;
  GiveServices(*nue, h.App());
  // Both handlers are attached before the first Frame(), so whatever that frame raises is recorded
  // too.
  nue->OnNote.Add(this, [this](const Note& n) { notes.push_back(n.Text); });
  nue->OnEnableChange.Add(this, [this](SharedConstants::MenuState s) { states.push_back(s); });
  Frame();
}

void NueTest::Serve(std::string_view scriptText) {
  tutorial.SetScripts(boost::json::serialize(GatewayScripts(scriptText)));
}

void NueTest::Refresh() {
  engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
  EXPECT_TRUE(RunUntil([&] { return !update.running(); }));
}

void NueTest::GoTo(SharedConstants::MenuContext context) {
  nue->SetContext(context);
  for (int i = 0; i < 5; ++i) Frame();
}

std::vector<std::string> NueTest::TakeNotes() {
  // The swap leaves notes empty, so the next call returns only later ones.
  std::vector<std::string> taken;
  taken.swap(notes);
  return taken;
}

}  // namespace Corvane::Test
