#pragma once

#include <iosfwd>
#include <string>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class CorvaneApp;

// The application a battle run alone (corvane-client --battle) stands on, as
// the road's application holds it for its battles: on the battle's engine, a
// persistent application object with the content's built preference values,
// its content loader holding the heroes' bundles read from the streaming
// assets' folders as the packer bundles them (each hero's downloadable/wr<id>,
// the hero infos, the heroes' UI sprites), and the hero container over them.
// Nothing is downloaded and the loader's start never runs: a battle run has
// no gateway, its content is the streaming assets' own. A hero folder that
// cannot be read is one line to err, and that hero is shown without its
// views. Make it after the battle's engine and before the battle is entered,
// on the main thread; it goes with the battle's engine.
class BattleRunApplication {
 public:
  BattleRunApplication(const std::string& streamingAssets, std::ostream& err);
  BattleRunApplication(const BattleRunApplication&) = delete;
  BattleRunApplication& operator=(const BattleRunApplication&) = delete;

  // Null once the battle's engine has gone.
  engine::Ref<CorvaneApp> App() const { return _app; }

 private:
  engine::Ref<CorvaneApp> _app;
};

}  // namespace Corvane
