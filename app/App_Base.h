#pragma once

#include <typeinfo>

#include "common/App.h"

namespace Tolvar {

// The application object seen as its concrete class T.
template <class T>
class App_Base : public App {
 public:
  // The live application object as a T; empty when there is none. A live
  // object of another class is a programming error (std::bad_cast).
  static engine::Ref<T> Instance() {
    engine::Ref<App> app = App::Instance();
    if (!app) return {};
    engine::Ref<T> t = app.template as<T>();
    if (!t) throw std::bad_cast();
    return t;
  }

 protected:
  App_Base() = default;
};

}  // namespace Tolvar
