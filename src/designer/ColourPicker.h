#pragma once
// The colour strip of the attribute panel (ColourStrip): a press gives the
// current block the text colour under the pointer, shows its number in the
// readout beside the strip and marks the place.
#include <QLabel>
#include <QObject>
#include <QPointer>

class QFrame;
class QPoint;
class QWidget;

namespace mh {

class DesignerCanvas;

class ColourPicker : public QObject {
  Q_OBJECT

 public:
  // designer must outlive the picker.
  explicit ColourPicker(DesignerCanvas& designer);

  // Makes the strip in parent (the panel owns it), reporting its colour in
  // readout.
  QLabel* createStrip(QWidget* parent, QLabel* readout);
  // Press on the strip at p.
  void pick(const QPoint& p);

  QLabel* strip() const { return strip_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DesignerCanvas& designer_;
  QPointer<QLabel> strip_;
  QPointer<QLabel> readout_;
  QFrame* marker_ = nullptr;
};

}  // namespace mh
