#pragma once
// What the layout tools ask of the window they work on: the window
// implements it.
#include <QString>

#include "common/ToolbarCommand.h"

namespace mh {

class LayoutToolsHost {
 public:
  virtual ~LayoutToolsHost() = default;

  // Runs a command of the main toolbar (the canvas locks or unlocks the
  // bill and adds blocks), as its button does.
  virtual void runToolbarCommand(ToolbarCommand command) = 0;
  virtual void showGrips(bool visible) = 0;
  // The path of a picture of the skin's button folder.
  virtual QString skinButton(const QString& file) const = 0;
};

}  // namespace mh
