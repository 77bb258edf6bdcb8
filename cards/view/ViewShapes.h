#pragma once

#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The shapes the board's code-made views give their parts, in the view's
// own units: a flat part covers a rectangle of its object's x-y plane
// (its renderer's bounds), a 3D text stands at its place with its lines
// `size` units high (the text metrics' font size).
void GiveFlatShape(engine::GameObject& part, engine::Vector2 size);
void PlaceText(engine::TextGraphic& text, engine::Vector3 at, float size);

}  // namespace Corvane
