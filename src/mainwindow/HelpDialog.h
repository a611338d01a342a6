#pragma once
// The help dialog of the toolbar's help command: the text of hlp.txt and the version
// notes, one page at a time.
#include <QDialog>
#include <QSize>

class QTextEdit;
class QLabel;
class QPushButton;

namespace mh {

class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  // window: the main window the dialog belongs to.
  explicit HelpDialog(QWidget& window);
  ~HelpDialog() override;

  // Start-up: the version notes and the help text.
  void load();
  // Shows the dialog (window-modal), centred on the main window.
  void showHelp();

  QTextEdit* helpTextEdit = nullptr;
  QLabel* versionNotesPicture = nullptr;
  QLabel* titleLabel = nullptr;
  QPushButton* helpButton = nullptr;          // "帮助"
  QPushButton* versionNotesButton = nullptr;  // "版本说明"
  QPushButton* closeButton = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createPage();
  void paintBackground();

  static constexpr int kBorder = 2;  // the fixed border's width, pixels

  QWidget& window_;
  QWidget* background_ = nullptr;  // the picture box the page stands on
  QSize backgroundSize_;  // the size the background gradient was painted for
};

}  // namespace mh
