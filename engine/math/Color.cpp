/*
 * Implements indexed channel access, conversion both ways between RGB and HSV, and the rounding of
 * float channels to bytes. Hue is handled as six sectors of one turn, and both conversions use the
 * same sector numbering, so a colour survives the round trip.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Color::operator[](int32_t index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Color index must be 0..3");
  }
}

// Shares the switch and its exception with the overload above; returning by value means nothing is
// written through the cast.
float Color::operator[](int32_t index) const { return const_cast<Color&>(*this)[index]; }

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
  Color c(V, V, V, 1.0f);
  if (S != 0.0f && V != 0.0f) {
    const float h6 = H * 6.0f;
    const float sector = std::floor(h6);
    const float f = h6 - sector;
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    int32_t i = Mathf::ToInt(std::fmod(sector, 6.0f));
    // fmod keeps the sign, so a negative hue needs this shift: H = -0.25 gives sector -2, which
    // becomes 4, the same as H = 0.75.
    if (i < 0) i += 6;
    switch (i) {
      case 0: c = {V, t, p, 1.0f}; break;
      case 1: c = {q, V, p, 1.0f}; break;
      case 2: c = {p, V, t, 1.0f}; break;
      case 3: c = {p, q, V, 1.0f}; break;
      case 4: c = {t, p, V, 1.0f}; break;
      default: c = {V, p, q, 1.0f}; break;
    }
  } else if (V == 0.0f) {
    c = black();
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

void Color::RGBToHSV(Color c, float& H, float& S, float& V) {
  const float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
  const float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  const float delta = max - min;
  V = max;
  // Greys and black have no hue, and returning here also avoids dividing by zero below.
  if (delta == 0.0f || max == 0.0f) {
    H = 0.0f;
    S = 0.0f;
    return;
  }
  S = delta / max;
  float h;
  if (c.r == max) {
    h = (c.g - c.b) / delta;
  } else if (c.g == max) {
    h = 2.0f + (c.b - c.r) / delta;
  } else {
    h = 4.0f + (c.r - c.g) / delta;
  }
  h /= 6.0f;
  // Hues between magenta and red come out negative: (0.5, 0.25, 0.5) gives -1/6, which wraps to
  // 5/6.
  if (h < 0.0f) h += 1.0f;
  H = h;
}

namespace {

uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
