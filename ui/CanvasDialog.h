#pragma once

#include <boost/describe/class.hpp>

#include "engine/TypeCode.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogStack.h"

// A dialog drawn on a canvas: the dialog's camera becomes the canvas's
// world camera, which draws it and hit-tests it.
class CanvasDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Canvas> Canvas() const { return _canvas; }
  void SetCanvas(engine::Ref<engine::Canvas> canvas) { _canvas = std::move(canvas); }
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

 protected:
  // Creation hook: the canvas on the dialog's own object, else the nearest above it.
  void Awake() override;

 private:
  engine::Ref<engine::Canvas> _canvas;

  BOOST_DESCRIBE_CLASS(CanvasDialog, (Tolvar::DialogStack::Dialog), (), (), (_canvas))
};

ENGINE_TYPE_EXTERN(CanvasDialog);
