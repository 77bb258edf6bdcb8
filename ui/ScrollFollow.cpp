/*
 * Turns scroll positions into single values for OnChange; a new position stops a publication still
 * waiting for the end of the frame, so the latest one wins.
 */
#include "ui/ScrollFollow.h"

#include <cmath>

#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(ScrollFollow, engine::Behaviour);

void ScrollFollow::FollowVerticalScroll(engine::Vector2 scrollPos) { Follow(scrollPos.y); }
void ScrollFollow::FollowHorizontalScroll(engine::Vector2 scrollPos) { Follow(scrollPos.x); }

void ScrollFollow::Follow(float v) {
  StopAllCoroutines();
  if (gameObject().activeInHierarchy()) StartCoroutine(Change(v));
}

engine::Routine ScrollFollow::Change(float v) {
  if (OneFrameDelay) co_await engine::EndOfFrame{};
  if (OnChange.empty()) co_return;
  if (FlipProtect && !std::isnan(_lastv) && std::fabs(_lastv - v) >= 1.0f) co_return;
  OnChange.Invoke(Invert ? 1.0f - v : v);
  // Kept before inversion, because the flip check compares raw positions; a dropped value does not
  // get here.
  _lastv = v;
}
