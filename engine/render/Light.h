/*
 * Holds a light's settings behind plain getters and setters, and describes the private fields to
 * Boost.Describe so that code walking the description can reach them by name. Apart from the one
 * for intensity, the setters store what they are given without a range check. A new light is a
 * white point light of range 10 that casts no shadows.
 */
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
BOOST_DESCRIBE_ENUM(LightType, Spot, Directional, Point)
enum class LightShadows { None, Hard, Soft };
BOOST_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
// FromQualitySettings is -1, so a cast to an array index must handle it first; the fixed
// resolutions run from 0 to 3.
BOOST_DESCRIBE_ENUM(LightShadowResolution, FromQualitySettings, Low, Medium, High, VeryHigh)

// A light as plain state: kind, colour, intensity, reach, which layers it
// lights and how it casts shadows.
class Light : public Behaviour {
 public:
  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  // Negative values are taken as 0.
  void SetIntensity(float i) { intensity_ = i > 0.0f ? i : 0.0f; }
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  int32_t cullingMask() const { return cullingMask_.value; }
  void SetCullingMask(int32_t mask) { cullingMask_.value = mask; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  LightShadowResolution shadowResolution() const { return shadowResolution_; }
  void SetShadowResolution(LightShadowResolution r) { shadowResolution_ = r; }
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = s; }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  // SetIntensity also turns NaN into 0, because NaN > 0 is false.
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  // -1 has all 32 bits set, so a new light's mask includes every layer.
  LayerMask cullingMask_{-1};
  LightShadows shadows_ = LightShadows::None;
  LightShadowResolution shadowResolution_ = LightShadowResolution::FromQualitySettings;
  float shadowStrength_ = 1.0f;

  // A field added above must be listed here too, or code that works from the description will not
  // see it.
  BOOST_DESCRIBE_CLASS(Light, (Behaviour), (), (),
                       (type_, color_, intensity_, range_, spotAngle_, cullingMask_, shadows_,
                        shadowResolution_, shadowStrength_))
};

}  // namespace engine
