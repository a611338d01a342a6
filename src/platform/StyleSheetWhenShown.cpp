// A style sheet given to a widget just before it is first shown.
#include "StyleSheetWhenShown.h"

#include <QEvent>
#include <QWidget>

namespace mh {

namespace {

// Watches its widget until the first show, then hands it the sheet and goes.
class StyleSheetOnShow : public QObject {
 public:
  StyleSheetOnShow(QWidget& widget, const QString& sheet) : QObject(&widget), widget_(widget), sheet_(sheet) {
    setObjectName(QString::fromLatin1(kName));
    widget.installEventFilter(this);
  }
  static constexpr const char* kName = "StyleSheetOnShow";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::Show) {
      widget_.removeEventFilter(this);
      widget_.setStyleSheet(sheet_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& widget_;
  QString sheet_;
};

}  // namespace

void SetStyleSheetWhenShown(QWidget& widget, const QString& sheet) {
  // A sheet asked for before replaces one still waiting.
  for (QObject* waiting : widget.findChildren<QObject*>(QString::fromLatin1(StyleSheetOnShow::kName),
                                                        Qt::FindDirectChildrenOnly))
    delete waiting;
  if (widget.isVisible()) widget.setStyleSheet(sheet);
  else new StyleSheetOnShow(widget, sheet);
}

}  // namespace mh
