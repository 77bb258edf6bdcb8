#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/ViewModelServices.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/MetaTestSupport.h"
#include "tools/gateway/NueStore.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/WayriderSelectionScreen.h"

namespace Corvane::Test {

// The progression screens over the local gateway: the meta-game fixture
// with the application's dialog stack, and builders of the screens' parts.
class ScreenTest : public MetaTest {
 protected:
  ScreenTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override;

  // A dialog template of that type on a 600x400 rectangle.
  template <class T>
  static engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    return root->AddComponent<T>();
  }
  // Parts of a template (a copy made with Instantiate wakes them).
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name);
  static engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const std::string& name);
  static engine::Ref<engine::Image> Image(engine::GameObject& parent, const std::string& name);
  // The open dialog of that type nearest the top of the stack; none when none is open.
  template <class T>
  engine::Ref<T> Open() const {
    for (auto it = stack->Dialogs().rbegin(); it != stack->Dialogs().rend(); ++it)
      if (engine::Ref<T> d = it->template as<T>()) return d;
    return {};
  }

  engine::Ref<Tolvar::DialogStack> stack;
};

// A hero selection screen that is never shown (the menu after a match).
class IdleHeroScreen : public WayriderSelectionScreen {
 public:
  bool WRScreenLoaded() const override { return false; }
  engine::Routine Show() override { co_return; }
  void Hide() override {}
  BOOST_DESCRIBE_CLASS(IdleHeroScreen, (WayriderSelectionScreen), (), (), ())
};

// A meta-game fixture with the real menu tutorial on the application object
// over the gateway's tutorial store: the player's tags are set there and
// reach the tutorial by its menu refresh, and the islands the screens start
// save their tags there. The loading screen counts as finished.
template <class Base>
class WithTutorial : public Base {
 protected:
  std::string ConfigPaths() const override { return Base::ConfigPaths() + tutorial.ConfigPaths(); }

  // The tutorial, holding the tags once its first refresh has ended.
  engine::Ref<MetaNue> StartTutorial(std::vector<std::string> tags) {
    tutorial.SetTags(std::move(tags));
    this->h.App()->LoadingScreenFinished = true;
    nue = this->h.App()->gameObject().template AddComponent<MetaNue>();
    this->h.App()->MetaNue = nue;
    GiveServices(*nue, this->h.App());
    engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
    EXPECT_TRUE(this->RunUntil([&] { return !update.running(); }));
    return nue;
  }
  // The player holds the tag at the gateway.
  bool Saved(const std::string& tag) const {
    const std::vector<std::string> held = tutorial.Tags();
    return std::find(held.begin(), held.end(), tag) != held.end();
  }

  gateway::NueStore tutorial{this->server};
  engine::Ref<MetaNue> nue;
};

}  // namespace Corvane::Test
