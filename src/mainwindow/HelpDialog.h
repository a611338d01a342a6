#pragma once
// The help dialog of toolbar button 10: the text of hlp.txt and the version
// notes, one page at a time.
#include <QDialog>

class QTextEdit;
class QLabel;
class QPushButton;

namespace mh {

class FrmMain;

class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HelpDialog(FrmMain& main);
  ~HelpDialog() override;

  // Start-up: the version notes and the help text.
  void load();
  // Shows the dialog (window-modal), centred on the screen.
  void showHelp();

  QTextEdit* TxtHlp = nullptr;
  QLabel* PicA = nullptr;
  QLabel* lblBT = nullptr;
  QPushButton* Option1 = nullptr;  // "帮助"
  QPushButton* Option2 = nullptr;  // "版本说明"
  QPushButton* Command2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createPage();

  FrmMain& main_;
};

}  // namespace mh
