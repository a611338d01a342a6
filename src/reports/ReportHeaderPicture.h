#pragma once
// The header picture across the top of the report wizard's steps and of the
// result window: a blue banner, lighter to the right, with the wizard's name
// in white and a faint report table beside it. It is drawn here,
// part of the windows themselves, so no skin file can be missing for it.
#include <QWidget>

namespace mh::reports {

class ReportHeaderPicture : public QWidget {
 public:
  // The banner's height in pixels (its width is the window's).
  static constexpr int kHeight = 48;

  ReportHeaderPicture(const QString& title, QWidget* parent);

  QSize sizeHint() const override;
  // Where the title ends, in pixels from the left: a label beside it (the
  // step "之 1/3") stands right of this.
  int titleRight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont titleFont() const;

  QString title_;
};

}  // namespace mh::reports
