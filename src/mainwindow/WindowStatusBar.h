#pragma once
// The window's status bar: its six panels in their order along the bottom
// edge, each found by the role it plays (StatusPanel).
#include <QString>
#include <QVector>

#include "common/StatusPanel.h"

class QLabel;
class QStatusBar;
class QWidget;

namespace mh {

class WindowStatusBar {
 public:
  // Builds the bar and its panels on window.
  explicit WindowStatusBar(QWidget& window);
  WindowStatusBar(const WindowStatusBar&) = delete;
  WindowStatusBar& operator=(const WindowStatusBar&) = delete;

  QString panelText(StatusPanel panel) const;
  void setPanelText(StatusPanel panel, const QString& text);
  // Docks the bar to the window's bottom edge across its whole width.
  void place();
  // The bar's height on the window (pixels), as last placed.
  int height() const;

 private:
  QWidget& window_;
  QStatusBar* bar_ = nullptr;
  QVector<QLabel*> panels_;  // in the order of the bar, left to right
};

}  // namespace mh
