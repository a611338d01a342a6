#pragma once
// The calling help: how another program starts the tool for one picture or a
// folder. Its text cannot be changed from the keyboard.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mh::snapscale {

class CallingHelpDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CallingHelpDialog(QWidget* owner = nullptr);

  QLabel* introLabel = nullptr;
  QPlainTextEdit* callingHelpEdit = nullptr;
  QPushButton* closeButton = nullptr;  // 关闭

  // The calling-help text, lines joined by CR LF and ending with one.
  static QString helpText();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mh::snapscale
