#pragma once

namespace engine {
class Component;
}

namespace Corvane {

// Developer tools exist only in a development build (--development): each
// tool's component calls this first thing when it wakes. In any other build
// it logs one line, destroys the tool's scene object and answers false, and
// the tool does nothing more.
[[nodiscard]] bool KeepInDevelopmentBuild(engine::Component& tool);

}  // namespace Corvane
