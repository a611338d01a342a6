#pragma once
// The popup menus of the main window, popped up at the mouse: the record and
// block insertion modes (the toolbar's insertion-mode command), the save
// options (its save-options command), the skins (the skin label) and the own
// organisation's fields (F4 in a block).
// The insertion-mode choices show the stored mode on the toolbar's new button
// (insertionModeShown).
#include <QObject>
#include <QString>
#include <QVector>

class QAction;
class QMenu;

namespace mh {

class PopupMenusHost;

class PopupMenus : public QObject {
  Q_OBJECT

 public:
  explicit PopupMenus(PopupMenusHost& window);
  ~PopupMenus() override;

  // Start-up: skin items, save-option ticks, insertion-mode ticks.
  void load();

  // The insertion-mode choices (1..3). Each ticks its item, stores its digit
  // under its Set.ini key and, when the window is in the state the family
  // belongs to, paints the digit on the new button and reloads the pictures
  // of the new and save buttons.
  void chooseRecordInsertionMode(int mode);
  void chooseBlockInsertionMode(int mode);
  // The choice of mode (1..3) of the state's family.
  void applyInsertionMode(bool locked, int mode);

  // The toolbar's insertion-mode command: ticks the stored mode and pops the state's menu.
  void popupInsertionModes(bool locked, int mode);
  // The toolbar's save-options command.
  void popupSaveOptions();
  // The skin label: ticks the current skin and pops the skin menu.
  void popupSkins();
  // F4 in text block `block`: its choice goes into that block.
  void popupOrganisationMenu(int block);

  // "保存时禁止自动转换大写" and "保存时禁止为自动字块指定/修改源" are ticked.
  bool saveWithoutConversion() const;
  bool saveWithoutSourceChoice() const;

  // Menu items.
  void toggleSaveWithoutConversion();
  void toggleSaveWithoutSourceChoice();
  // "数据统计属性批量修改！": the gate, the questions about the record
  // database, then record entry's statistics preparation.
  void prepareStatistics();
  void chooseSkin(int index);
  // Puts organisation entry `index` into the block the menu was popped for.
  void fillOrganisationEntry(int index);

  QMenu* recordInsertionMenu = nullptr;
  QMenu* saveOptionsMenu = nullptr;
  QMenu* blockInsertionMenu = nullptr;
  QMenu* skinMenu = nullptr;
  QMenu* organisationMenu = nullptr;  // the organisation's fields, F4 in a block
  QAction* newBlankRecordAction = nullptr;
  QAction* copyLastRecordAction = nullptr;
  QAction* copyLastRecordTextsAction = nullptr;
  QAction* newBlankBlockAction = nullptr;
  QAction* copyLastBlockAction = nullptr;
  QAction* copyLastBlockSizeAction = nullptr;
  QAction* noSourceChoiceOnSaveAction = nullptr;
  QAction* noConversionOnSaveAction = nullptr;
  QAction* editStatisticRolesAction = nullptr;
  QVector<QAction*> skinActions;  // the skin folders in name order
  QVector<QAction*> organisationActions;

  // The digit last painted on the new button ("" before the first).
  QString shownModeDigit() const { return shownDigit_; }
  // What the skin menu is for: the skin label's tooltip, the title of the
  // menu's help.
  static QString skinsTitle();

 signals:
  // A mode of the family of the window's lock state was chosen: the new
  // button shows its digit over the family's picture.
  void insertionModeShown(bool lockedFamily, const QString& digit);

 private:
  void createMenus();
  void paintModeOnToolbar(bool lockedFamily, int mode);

  PopupMenusHost& window_;
  QString shownDigit_;
  int organisationMenuBlock_ = 0;  // block the organisation menu was popped for
};

}  // namespace mh
