#pragma once

#include <typeinfo>
#include <vector>

#include <boost/describe/class.hpp>

#include "ui/DialogStack.h"

namespace Tolvar {

// Pre-made dialog instances, parked as children of the cache's object while
// not in use and re-used instead of being created and destroyed each time.
// Filled in the editor; nothing adds entries at run time.
class DialogCache : public engine::Behaviour {
 public:
  std::vector<engine::Ref<DialogStack::Dialog>> Cache;

  // The parked entry of exactly class T; none when the first entry of that
  // class is in use, when there is none, or when a destroyed entry comes first.
  template <class T>
  engine::Ref<T> Get() const {
    return Get(typeid(T)).template as<T>();
  }
  engine::Ref<DialogStack::Dialog> Get(const std::type_info& type) const;
  // Parks a dialog again: disabled, under the cache's object, its routines stopped.
  void Recycle(DialogStack::Dialog& dialog);
  bool Contains(const DialogStack::Dialog& dialog) const;

  BOOST_DESCRIBE_CLASS(DialogCache, (engine::Behaviour), (Cache), (), ())
};

}  // namespace Tolvar
