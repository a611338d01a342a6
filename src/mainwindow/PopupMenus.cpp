// The main window's popup menus: their items, ticks and what each item does.
#include "PopupMenus.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QTextEdit>

#include "InsertionMode.h"
#include "RecordCommands.h"
#include "PopupMenusHost.h"
#include "billmodel/OpenBill.h"
#include "common/IniSettings.h"
#include "common/OrganisationSettings.h"
#include "common/Skin.h"
#include "designer/BlockView.h"
#include "platform/DaoError.h"
#include "records/RecordDatabaseBuilder.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

// Every setting these menus read or write lives in this Set.ini section; the insertion modes, save
// options and skin all share it.
const QString kCommon = QStringLiteral("公共参数");
const QString kCrLf = QStringLiteral("\r\n");

// Gives each item an object name besides its caption, so the window can look items up by name.
// Checkable items flip their tick on each trigger.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  a->setCheckable(checkable);
  return a;
}

// Ticks at most one of a family's three items. A mode outside 1..3 unticks all three.
void tickOne(QAction* a, QAction* b, QAction* c, int mode) {
  a->setChecked(mode == 1);
  b->setChecked(mode == 2);
  c->setChecked(mode == 3);
}

}  // namespace

// The menus are built at once. Skin items and ticks wait for load(), which relies on the actions
// made here.
PopupMenus::PopupMenus(PopupMenusHost& window) : window_(window) { createMenus(); }

PopupMenus::~PopupMenus() = default;

void PopupMenus::createMenus() {
  // Parented to the window's widget, so Qt deletes the menus with the window. PopupMenus keeps
  // only raw pointers.
  recordInsertionMenu = new QMenu(&window_.widget());
  recordInsertionMenu->setObjectName(QStringLiteral("recordInsertionMenu"));
  newBlankRecordAction = addItem(recordInsertionMenu, QStringLiteral("newBlankRecordAction"), QStringLiteral("插入全新明细记录"), true);
  recordInsertionMenu->addSeparator();
  copyLastRecordAction = addItem(recordInsertionMenu, QStringLiteral("copyLastRecordAction"), QStringLiteral("插入新明细记录时复制上一次记录"), true);
  copyLastRecordTextsAction = addItem(recordInsertionMenu, QStringLiteral("copyLastRecordTextsAction"), QStringLiteral("插入新明细记录时仅复制上一次记录中的文字"), true);
  recordInsertionMenu->addSeparator();
  QAction* whatIsANewRecordAction = addItem(recordInsertionMenu, QStringLiteral("whatIsANewRecordAction"), QStringLiteral("什么是新明细记录？"), false);
  // Choosing an item runs the same path as applyInsertionMode, so its mode is ticked, stored and
  // maybe shown on the toolbar.
  connect(newBlankRecordAction, &QAction::triggered, this, [this] { chooseRecordInsertionMode(1); });
  connect(copyLastRecordAction, &QAction::triggered, this, [this] { chooseRecordInsertionMode(2); });
  connect(copyLastRecordTextsAction, &QAction::triggered, this, [this] { chooseRecordInsertionMode(3); });
  connect(whatIsANewRecordAction, &QAction::triggered, this, [] {
    dialogs().info(QStringLiteral("什么是新明细记录？") + kCrLf + kCrLf +
                   QStringLiteral("举例说：一本支票中的一张支票、一个班级中某一个学生的评语、一本入库单中一张单子，"
                                  "都是相当于我们这个软件中的一条明细记录！") +
                   kCrLf + QStringLiteral("此外，一条明细记录中是包含了若干字块的。"));
  });

  saveOptionsMenu = new QMenu(&window_.widget());
  saveOptionsMenu->setObjectName(QStringLiteral("saveOptionsMenu"));
  noSourceChoiceOnSaveAction = addItem(saveOptionsMenu, QStringLiteral("noSourceChoiceOnSaveAction"), QStringLiteral("保存时禁止为自动字块指定/修改源"), true);
  noConversionOnSaveAction = addItem(saveOptionsMenu, QStringLiteral("noConversionOnSaveAction"), QStringLiteral("保存时禁止自动转换大写"), true);
  saveOptionsMenu->addSeparator();
  editStatisticRolesAction = addItem(saveOptionsMenu, QStringLiteral("editStatisticRolesAction"), QStringLiteral("数据统计属性批量修改！"), false);
  // Qt inverts the tick of a checkable item as it is triggered; the
  // connection only stores the new state.
  connect(noSourceChoiceOnSaveAction, &QAction::triggered, this, [](bool ticked) {
    // The stored value follows the tick: "1" when the "禁止" item is ticked. load() reads back only
    // an exact "1" as ticked.
    WriteIniValue(kCommon, QStringLiteral("保存时指定源"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
  });
  connect(noConversionOnSaveAction, &QAction::triggered, this, [](bool ticked) {
    WriteIniValue(kCommon, QStringLiteral("保存时自动转换"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
  });
  connect(editStatisticRolesAction, &QAction::triggered, this, [this] { prepareStatistics(); });

  blockInsertionMenu = new QMenu(&window_.widget());
  // The object name is kept as it stands, since lookups by name may depend on it.
  blockInsertionMenu->setObjectName(QStringLiteral("mMenu(0)"));
  newBlankBlockAction = addItem(blockInsertionMenu, QStringLiteral("newBlankBlockAction"), QStringLiteral("全新字块"), true);
  blockInsertionMenu->addSeparator();
  copyLastBlockAction = addItem(blockInsertionMenu, QStringLiteral("copyLastBlockAction"), QStringLiteral("复制上一字块"), true);
  copyLastBlockSizeAction = addItem(blockInsertionMenu, QStringLiteral("copyLastBlockSizeAction"), QStringLiteral("复制上一字块(仅尺寸)"), true);
  blockInsertionMenu->addSeparator();
  QAction* whatIsABlockAction = addItem(blockInsertionMenu, QStringLiteral("whatIsABlockAction"), QStringLiteral("什么是打印位(字块)？"), false);
  connect(newBlankBlockAction, &QAction::triggered, this, [this] { chooseBlockInsertionMode(1); });
  connect(copyLastBlockAction, &QAction::triggered, this, [this] { chooseBlockInsertionMode(2); });
  connect(copyLastBlockSizeAction, &QAction::triggered, this, [this] { chooseBlockInsertionMode(3); });
  connect(whatIsABlockAction, &QAction::triggered, this, [] {
    dialogs().info(QStringLiteral("什么是“打印位(字块)”呢？") + kCrLf + kCrLf +
                   QStringLiteral("在空白票据里要填写的空白位置，如支票的“收款人”后插入的一个空白框，在本软件中") +
                   kCrLf + QStringLiteral("我们就称之为“打印位”或“字块”。"));
  });

  skinMenu = new QMenu(&window_.widget());
  skinMenu->setObjectName(QStringLiteral("mMenu(1)"));
  organisationMenu = new QMenu(&window_.widget());
  organisationMenu->setObjectName(QStringLiteral("organisationMenu"));
  const char* corpItems[] = {"本单位名称", "本单位英文或简称", "本单位网址", "本单位地址", "本单位联络方式"};
  // The count matches corpItems. Index i is captured per item and checked again in
  // fillOrganisationEntry against kOrganisationEntryCount.
  for (int i = 0; i < 5; ++i) {
    QAction* a = addItem(organisationMenu, QStringLiteral("organisationActions(%1)").arg(i), QString::fromUtf8(corpItems[i]), false);
    connect(a, &QAction::triggered, this, [this, i] { fillOrganisationEntry(i); });
    organisationActions.append(a);
  }
}

// May run more than once (the window's start fill calls it). Deleting the old skin actions and
// clearing the menu first keeps a second run from piling up items, separators or help entries.
void PopupMenus::load() {
  // One item per skin folder, in name order.
  qDeleteAll(skinActions);
  skinMenu->clear();
  skinActions.clear();
  const QDir skins(paths::inProgramFolder(QStringLiteral("skin")));
  // Only subfolders, sorted by name. A missing skin folder yields no skin items, just the
  // separator and the help entry.
  const QStringList names = skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    const int index = skinActions.size();
    // The items' names count the skins from 1.
    QAction* a = addItem(skinMenu, QStringLiteral("skinActions(%1)").arg(index + 1), name, true);
    // The index is the item's place in skinActions, which chooseSkin bounds-checks.
    connect(a, &QAction::triggered, this, [this, index] { chooseSkin(index); });
    skinActions.append(a);
  }
  skinMenu->addSeparator();
  QAction* bMenu = addItem(skinMenu, QStringLiteral("bMenu"), QStringLiteral("我可以自制皮肤吗？"), false);
  connect(bMenu, &QAction::triggered, this, [this] {
    dialogs().info(QStringLiteral("您完全可以轻松制作本软件的皮肤！") + kCrLf + kCrLf +
                       QStringLiteral("1.在本软件的SKIN目录下，复制目录【默认皮肤】并粘贴；") + kCrLf +
                       QStringLiteral("2.将新目录重新取名，假设为【新心情】；") + kCrLf +
                       QStringLiteral("3.将【新心情】下的各图片按你喜欢的样式重新制作(尺寸不得修改)；") + kCrLf +
                       QStringLiteral("4.在本软件主界面点击更换皮肤！"),
                   skinsTitle());
  });

  // A missing or unexpected setting leaves the option unticked.
  noSourceChoiceOnSaveAction->setChecked(ReadIniValue(kCommon, QStringLiteral("保存时指定源")) == QLatin1String("1"));
  noConversionOnSaveAction->setChecked(ReadIniValue(kCommon, QStringLiteral("保存时自动转换")) == QLatin1String("1"));

  // StoredInsertionMode(false) is the block (unlocked) family; true is the record (locked) family.
  tickOne(newBlankBlockAction, copyLastBlockAction, copyLastBlockSizeAction, StoredInsertionMode(false));
  tickOne(newBlankRecordAction, copyLastRecordAction, copyLastRecordTextsAction, StoredInsertionMode(true));
}

bool PopupMenus::saveWithoutConversion() const { return noConversionOnSaveAction->isChecked(); }
bool PopupMenus::saveWithoutSourceChoice() const { return noSourceChoiceOnSaveAction->isChecked(); }

// Locked means the record family; unlocked means the block family.
void PopupMenus::applyInsertionMode(bool locked, int mode) {
  if (locked) chooseRecordInsertionMode(mode);
  else chooseBlockInsertionMode(mode);
}

void PopupMenus::chooseRecordInsertionMode(int mode) {
  // The toolbar changes only when the open bill's lock state matches this family. The tick and
  // Set.ini are updated in every case. Example: in the unlocked design state, choosing record mode
  // 2 writes "2" under the record key and ticks the item, but emits nothing.
  if (window_.openBill().locked) paintModeOnToolbar(true, mode);
  tickOne(newBlankRecordAction, copyLastRecordAction, copyLastRecordTextsAction, mode);
  WriteIniValue(kCommon, QString::fromUtf8(kRecordInsertionKey), QString::number(mode));
}

void PopupMenus::chooseBlockInsertionMode(int mode) {
  if (!window_.openBill().locked) paintModeOnToolbar(false, mode);
  tickOne(newBlankBlockAction, copyLastBlockAction, copyLastBlockSizeAction, mode);
  WriteIniValue(kCommon, QString::fromUtf8(kBlockInsertionKey), QString::number(mode));
}

void PopupMenus::paintModeOnToolbar(bool lockedFamily, int mode) {
  // Kept so shownModeDigit() can report the last digit painted. The window redraws the new button
  // on the signal.
  shownDigit_ = QString::number(mode);
  emit insertionModeShown(lockedFamily, shownDigit_);
}

QString PopupMenus::skinsTitle() { return QStringLiteral("换个皮肤，换种心情"); }

// Ticks the mode the caller passes rather than rereading Set.ini. popup() returns at once, and the
// choice arrives later through the item's connection.
void PopupMenus::popupInsertionModes(bool locked, int mode) {
  if (locked) {
    tickOne(newBlankRecordAction, copyLastRecordAction, copyLastRecordTextsAction, mode);
    recordInsertionMenu->popup(QCursor::pos());
  } else {
    tickOne(newBlankBlockAction, copyLastBlockAction, copyLastBlockSizeAction, mode);
    blockInsertionMenu->popup(QCursor::pos());
  }
}

void PopupMenus::popupSaveOptions() { saveOptionsMenu->popup(QCursor::pos()); }

// Compares against the name the setting holds (ChosenSkinName), not the skin in use. After a
// fallback to the default skin, no item may be ticked.
void PopupMenus::popupSkins() {
  // The skin the setting names, as it names it: one whose folder has gone
  // ticks none.
  for (QAction* a : skinActions) a->setChecked(a->text() == ChosenSkinName());
  skinMenu->popup(QCursor::pos());
}

// Remembered for the item triggered later; a second popup before a choice replaces the block.
void PopupMenus::popupOrganisationMenu(int block) {
  organisationMenuBlock_ = block;
  // All five entries are always offered; one not filled in empties the block.
  organisationMenu->popup(QCursor::pos());
}

// trigger() flips the tick and emits triggered, so the new state is stored exactly as with a mouse
// click.
void PopupMenus::toggleSaveWithoutConversion() { noConversionOnSaveAction->trigger(); }

void PopupMenus::toggleSaveWithoutSourceChoice() { noSourceChoiceOnSaveAction->trigger(); }

// Only the setting changes; the pictures already shown stay until the next start, as the message
// says.
void PopupMenus::chooseSkin(int index) {
  if (index < 0 || index >= skinActions.size()) return;
  for (QAction* a : skinActions) a->setChecked(false);
  // The folder name shown on the item is what gets stored and later looked up as the skin.
  const QString skin = skinActions[index]->text();
  skinActions[index]->setChecked(true);
  WriteIniValue(kCommon, QStringLiteral("皮肤"), skin);
  dialogs().info(QStringLiteral("皮肤更改将在下次进入本软件时时生效"), skin);
}

// The block is read when the item fires, not when the menu opened. An unknown block or index does
// nothing.
void PopupMenus::fillOrganisationEntry(int index) {
  const int block = organisationMenuBlock_;
  QWidget* w = window_.blockView(block);
  if (!w || index < 0 || index >= kOrganisationEntryCount) return;
  // An entry not filled in puts its "" in place of the block's text, as any
  // other entry puts its value there.
  const QString value = ReadOrganisationEntry(static_cast<OrganisationEntry>(index));
  // Block views and text edits are filled through their own setters. Any other widget gets a
  // "text" property.
  if (auto* v = qobject_cast<BlockView*>(w)) v->setText(value);
  else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(value);
  else w->setProperty("text", value);
}

// Gates, then decides how the record database is prepared. With no bill type open, it explains the
// steps and stops. Without record entry, it stops silently.
void PopupMenus::prepareStatistics() {
  if (window_.openBill().code().isEmpty()) {
    dialogs().warn(QStringLiteral("我们为每一种票据独立建立一个数据库，可以保存你对该种票据所做的添加、删除和修改。") +
                   kCrLf + kCrLf + QStringLiteral("但你需要先①在左侧点选一种票据,②添加一些字块,③添加一些记录，") +
                   kCrLf + QStringLiteral("才需要进行数据库统计的准备工作！") + kCrLf + kCrLf +
                   QStringLiteral("此后，您就可以自由定义并保存各种报表了~~"));
    return;
  }
  RecordCommands* records = window_.recordCommands();
  if (!records) return;
  // The record database is asked through record entry's store of the open
  // bill type, whose one connection the rebuild then releases.
  const RecordStore& store = records->recordStore();
  RecordDatabaseMode mode = RecordDatabaseMode::New;
  // A bill type with no record database goes straight to New, with no question.
  if (store.exists()) {
    int blockColumns = 0;
    try {
      // Reading the column count can fail on a damaged file. The user sees why, and nothing is
      // rebuilt.
      blockColumns = store.blockColumnCount();
    } catch (const dao::Error& e) {
      dialogs().error(dao::FailureText(e));
      return;
    }
    const int blocks = window_.blockCount();
    // Enough columns for every block means only a full rebuild can change statistic roles.
    // Example: 10 columns for 8 blocks asks to rebuild (New), while 8 columns for 10 blocks asks
    // to add the missing columns (Supplement).
    if (blockColumns >= blocks) {
      const bool yes = dialogs().askYesNo(
          QStringLiteral("您已经为当前票据") + window_.openBill().code() + QStringLiteral("建立了用于装载记录的数据库，其中包括了") +
          QString::number(blockColumns) + QStringLiteral("个列(字块)。") + kCrLf +
          QStringLiteral("您是要修改各字块的统计属性吗？") + kCrLf + kCrLf +
          QStringLiteral("注意：这将重新建立数据库，已保存的全部记录将被删除（删除前会先备份到备份目录）！"));
      // Declining either question leaves the database untouched.
      if (!yes) return;
      // The statistics preparation copies the old file into a backup set of
      // its own before it rebuilds, and names the copy.
      mode = RecordDatabaseMode::New;
    } else {
      const bool yes = dialogs().message(
                           QStringLiteral("当前数据库中有") + QString::number(blockColumns) +
                               QStringLiteral("个位置，但您新建的字块数为") + QString::number(blocks) + kCrLf +
                               QStringLiteral("您是要为数据库补充缺少的字块列吗？已保存的记录将保留。"),
                           QStringLiteral("请求慎重确认"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) ==
                       Dialogs::Answer::Yes;
      if (!yes) return;
      mode = RecordDatabaseMode::Supplement;
    }
  }
  // Record entry takes over from here with the chosen mode.
  records->showStatisticsPreparation(mode);
}

}  // namespace mh
