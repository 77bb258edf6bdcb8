#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::test {

// An interactive canvas; each control gets its own rectangle with an image
// as its target graphic. `calls` collects what listeners record.
class Controls : public ::testing::Test, public UiTest {
 protected:
  Controls() : canvas(MakeInteractiveCanvas()) {}

  template <class T>
  Ref<T> Control(const std::string& name, Vector2 centre, Vector2 size = {100, 40}) {
    auto r = MakeRect(*canvas->rectTransform(), name, size);
    r->transform().SetPosition({centre.x, centre.y, 0});
    auto image = Add<Image>(r);
    auto c = Add<T>(r);
    c->SetTargetGraphic(image);
    return c;
  }

  Ref<Canvas> canvas;
  std::vector<std::string> calls;
};

}  // namespace engine::test
