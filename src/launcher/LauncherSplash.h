#pragma once
// The small borderless splash shown while the launcher works: a picture at
// the left, a grey border and two blue lines, the second showing progress.
#include <QWidget>

#include "LauncherHost.h"

class QLabel;

namespace mh::launcher {

class LauncherSplash : public QWidget, public LauncherHost {
  Q_OBJECT
 public:
  explicit LauncherSplash(QWidget* parent = nullptr);

  QLabel* logoPicture = nullptr;
  QLabel* titleLabel = nullptr;
  QLabel* progressLabel = nullptr;

  // Shows text in progressLabel and repaints at once, as the set-up blocks the loop.
  void setTip(const QString& text);

  void showProgress(const QString& text) override { setTip(text); }
  // In the desktop's file manager.
  void openFolder(const QString& folder, bool minimized) override;

 protected:
  void paintEvent(QPaintEvent* event) override;  // the grey border Shape1
};

}  // namespace mh::launcher
