#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRefService.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"

namespace Corvane {

// Makes a component of a scene findable through the dynamic references:
// once the application's child services have started it registers itself
// with the live game application, and it unregisters when destroyed.
class DynamicRefTarget : public engine::Behaviour, public IDynamicRefTarget {
 public:
  std::string _id;                     // scene data; "" for none
  engine::Ref<engine::Component> Ref;  // scene data: the component exposed

  std::string Id() const override { return _id; }
  engine::Ref<engine::Object> Target() const override { return Ref; }
  bool Registered() const { return _registered; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RegisterWhenReady();
  bool _registered = false;
};

BOOST_DESCRIBE_STRUCT(DynamicRefTarget, (engine::Behaviour), (_id, Ref))

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::DynamicRefTarget);
