#pragma once
// The popup-menu host of the main window and the help dialog.
//
// It holds the menus the main window pops up at the mouse: the record and
// block insertion modes, the save options, the skins and the own
// organisation's fields; the insertion-mode handlers show the stored mode on
// the toolbar's new button. Shown, it is the help dialog with the text of
// hlp.txt and the version notes.
#include <QDialog>
#include <QVector>

class QAction;
class QMenu;
class QTextEdit;
class QLabel;
class QPushButton;

namespace mh {

class FrmMain;

class FrmZC : public QDialog {
  Q_OBJECT

 public:
  explicit FrmZC(FrmMain& main);
  ~FrmZC() override;

  // Start-up: skin items, save-option ticks, help text, insertion-mode ticks.
  void load();

  // The insertion-mode handlers. Each ticks its item, stores its digit under
  // its Set.ini key and, when the window is in the state the family belongs
  // to, paints the digit on the new button and reloads the pictures of the
  // new and save buttons.
  void mCPa_Click() { recordMode(1); }
  void mCPb_Click() { recordMode(2); }
  void mCPc_Click() { recordMode(3); }
  void cCopya_Click() { blockMode(1); }
  void cCopyb_Click() { blockMode(2); }
  void cCopyc_Click() { blockMode(3); }
  // The handler of mode (1..3) of the state's family.
  void applyInsertionMode(bool locked, int mode);

  // Toolbar button 4: ticks the stored mode and pops the state's menu.
  void popupInsertionModes(bool locked, int mode);
  // Toolbar button 6.
  void popupSaveOptions();
  // The skin label: ticks the current skin and pops the skin menu.
  void popupSkins();
  // F4 in a text block (gCorpMenuBlock set by the caller).
  void popupCorpMenu();
  // Toolbar button 10: shows the help dialog (window-modal).
  void showHelp();

  // "保存时禁止自动转换大写" and "保存时禁止为自动字块指定/修改源" are ticked.
  bool saveWithoutConversion() const;
  bool saveWithoutSourceChoice() const;

  // Menu actions (item names as the program knows them).
  void mBeforeSave_Click();
  void mBeforeSaveScr_Click();
  void mSaveData_Click();
  void aMenu_Click(int index);
  void cMenuCorp_Click(int index);

  QMenu* mMenu4 = nullptr;
  QMenu* mMenu3 = nullptr;
  QMenu* mMenu0 = nullptr;  // mMenu(0)
  QMenu* mMenu1 = nullptr;  // mMenu(1)
  QMenu* cMenu = nullptr;
  QAction* mCPa = nullptr;
  QAction* mCPb = nullptr;
  QAction* mCPc = nullptr;
  QAction* cCopya = nullptr;
  QAction* cCopyb = nullptr;
  QAction* cCopyc = nullptr;
  QAction* mBeforeSaveScr = nullptr;
  QAction* mBeforeSave = nullptr;
  QAction* mSaveData = nullptr;
  QVector<QAction*> aMenu;  // 1..n skins, element 0 the hidden template
  QVector<QAction*> cMenuCorp;
  QTextEdit* TxtHlp = nullptr;
  QLabel* PicA = nullptr;
  QLabel* lblBT = nullptr;
  QPushButton* Option1 = nullptr;  // "帮助"
  QPushButton* Option2 = nullptr;  // "版本说明"
  QPushButton* Command2 = nullptr;

  // The digit last painted on the new button ("" before the first).
  QString shownModeDigit() const { return shownDigit_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createMenus();
  void createHelpPage();
  void recordMode(int mode);
  void blockMode(int mode);
  void paintModeOnToolbar(bool lockedFamily, int mode);

  FrmMain& main_;
  QString shownDigit_;
};

}  // namespace mh
