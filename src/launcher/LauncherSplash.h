#pragma once
// The small borderless splash shown while the launcher works: a picture at
// the left, a grey border and two blue lines, the second showing progress.
#include <QWidget>

class QLabel;

namespace mh::launcher {

class LauncherSplash : public QWidget {
  Q_OBJECT
 public:
  explicit LauncherSplash(QWidget* parent = nullptr);

  QLabel* PicA = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblTip = nullptr;

  // Shows text in lblTip and repaints at once, as the set-up blocks the loop.
  void setTip(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;  // the grey border Shape1
};

}  // namespace mh::launcher
