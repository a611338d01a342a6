#pragma once
// Boxes of a run without a screen (started from a script or a service with no
// desktop session): nobody could see or answer a window, so each box is
// written to standard error instead and answered at once the way closing it
// would answer it (Ok, No or Cancel). Prompts and pickers count as cancelled.
#include "platform/Dialogs.h"

namespace mh::snapscale {

class ConsoleDialogs : public Dialogs {
 public:
  Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent) override;
  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override;
  QString openFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString saveFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString folder(const QString& title, const QString& startPath, QWidget* parent) override;
  QColor color(const QColor& initial, QWidget* parent) override;
};

}  // namespace mh::snapscale
