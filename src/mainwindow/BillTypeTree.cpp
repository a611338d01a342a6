// The category tree: its nodes, their clicks and the opening of a bill type.
#include "BillTypeTree.h"

#include <QApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "BillTypeRows.h"
#include "CategoryTreeModel.h"
#include "RecordCommands.h"
#include "ToolbarCommands.h"
#include "WebAddress.h"
#include "BillTypeTreeHost.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/OpenBill.h"
#include "common/BillCode.h"
#include "common/IniSettings.h"
#include "common/MainDatabasePath.h"
#include "common/PermissionGate.h"
#include "common/ProductInfo.h"
#include "common/Units.h"
#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "platform/DaoError.h"
#include "platform/FocusChain.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kCategoryRole = Qt::UserRole + 1;

// The style's own folder and drive pictures at the sizes a tree draws (16
// and 32 pixels). Without an icon theme these are the pictures the style's
// icon holds, but the style also decodes a 128-pixel one of each and, for
// the drive, tries every picture plug-in (the vector one included) on a
// file it does not have: work the start of the program does not need.
// Null when the style has no such files.
QIcon styleFolderPicture(QStyle::StandardPixmap kind) {
  if (!QIcon::themeName().isEmpty()) return QIcon();
  struct Files {
    const char* closed;
    const char* open;
    int largest;  // the style's drive picture is the 16-pixel one alone
  };
  Files files{};
  if (kind == QStyle::SP_DirIcon)
    files = {"dirclosed", "diropen", 32};
  else if (kind == QStyle::SP_FileDialogNewFolder)
    files = {"newdirectory", nullptr, 32};
  else if (kind == QStyle::SP_DriveNetIcon)
    files = {"networkdrive", nullptr, 16};
  else
    return QIcon();
  const auto file = [](const char* name, int size) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(name)).arg(size);
  };
  // Read as PNG and nothing else: the image reader would first ask every
  // picture plug-in whether it knows the file, loading them all.
  QIcon icon;
  const auto add = [&](const char* name, int size, QIcon::State state) {
    QImageReader reader(file(name, size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    icon.addPixmap(QPixmap::fromImage(picture), QIcon::Normal, state);
    return true;
  };
  for (int size = 16; size <= files.largest; size *= 2) {
    if (!add(files.closed, size, QIcon::Off)) return QIcon();
    if (files.open && !add(files.open, size, QIcon::On)) return QIcon();
  }
  return icon;
}

// The four pictures of the tree, looked up once.
const QIcon& treePicture(QStyle::StandardPixmap kind) {
  static QHash<int, QIcon> pictures;
  auto it = pictures.find(kind);
  if (it == pictures.end()) {
    QIcon icon = styleFolderPicture(kind);
    if (icon.isNull()) icon = QApplication::style()->standardIcon(kind);
    it = pictures.insert(kind, icon);
  }
  return *it;
}

QTreeWidgetItem* makeNode(const QString& key, const QString& text, QStyle::StandardPixmap icon) {
  auto* node = new QTreeWidgetItem(QStringList{text});
  node->setData(0, kKeyRole, key);
  node->setIcon(0, treePicture(icon));
  return node;
}

// The category names of billsort.ini [票据种类], looked up by code without
// regard to case, read in one pass.
QHash<QString, QString> categoryNames(const QString& billsortPath) {
  QHash<QString, QString> names;
  for (const auto& [code, name] : IniFile::entries(billsortPath, QStringLiteral("票据种类"))) {
    const QString key = code.trimmed().toCaseFolded();
    if (!names.contains(key)) names.insert(key, name.trimmed());
  }
  return names;
}

}  // namespace

namespace {

// The attribute panel's design size, in twips.
constexpr double kAttrPanelWidthTwips = 3630;
constexpr double kAttrPanelHeightTwips = 5880;

QTreeWidget& makeTree(QWidget& window) {
  auto* tree = new QTreeWidget(&window);
  tree->setObjectName(QStringLiteral("billTypeTree"));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  return *tree;
}

}  // namespace

BillTypeTree::BillTypeTree(BillTypeTreeHost& window) : window_(window), tree_(makeTree(window.widget())) {
  QObject::connect(&tree_, &QTreeWidget::itemClicked, &window_.widget(),
                   [this](QTreeWidgetItem* node) { nodeClicked(node); });
}

bool BillTypeTree::checkPermission(ProtectedAction action) { return window_.permissionGate().checkPermission(action); }

void BillTypeTree::refreshTree() {
  treeNodeCounter_ = 0;
  tree_.clear();
  tree_.addTopLevelItem(
      makeNode(QString::fromLatin1(tree::kWebSiteKey), QStringLiteral("访问官方网站..."), QStyle::SP_DriveNetIcon));
  tree_.addTopLevelItem(makeNode(QString::fromLatin1(tree::kWizardKey), QStringLiteral("没有你要的票据？点这里！"),
                                 QStyle::SP_FileDialogNewFolder));
  QTreeWidgetItem* all =
      makeNode(QString::fromLatin1(tree::kAllBillsKey), QStringLiteral("全部已使用票据"), QStyle::SP_DirIcon);
  tree_.addTopLevelItem(all);

  const QVector<BillTypeRow> rows = ReadBillTypeRows(MainDatabasePath());
  const QHash<QString, QString> names = categoryNames(paths::inProgramFolder(QStringLiteral("billsort.ini")));
  const QVector<CategoryEntry> categories =
      tree::Categories(rows, [&](const QString& code) { return names.value(code.toCaseFolded()); });
  int k = 0;
  for (const CategoryEntry& category : categories) {
    ++k;
    QTreeWidgetItem* node = makeNode(QString::fromLatin1(tree::kCategoryKeyPrefix) + QString::number(k),
                                     category.nodeText(), QStyle::SP_DirIcon);
    node->setData(0, kCategoryRole, category.code);
    all->addChild(node);
  }
  window_.setPanelText(StatusPanel::Position, tree::CountsText(categories.size(), rows.size()));
}

void BillTypeTree::nodeClicked(QTreeWidgetItem* node) {
  if (!node) return;
  const QString key = node->data(0, kKeyRole).toString();
  try {
    if (key.startsWith(QLatin1String(tree::kCategoryKeyPrefix))) {
      // The category is not expanded here: its plus box (or a double
      // click) opens the list just loaded.
      loadCategory(*node);
    } else if (key.startsWith(QLatin1String(tree::kBillTypeKeyPrefix))) {
      const QString code = tree::BillCodeFromNodeText(node->text(0));
      // The opening asks first when the open bill type has unsaved work, and
      // clears the open bill's values itself once the user agreed.
      if (!openBillType(code)) {
        // Not opened: the tree goes on showing which bill type is open.
        highlightOpenBillType();
        return;
      }
      window_.showBillCanvas(true);
      window_.openBill().pageNumber.clear();
      showNewestRecord();
    } else if (key == QLatin1String(tree::kWizardKey)) {
      // The same gate as the toolbar's wizard button: every road into the
      // wizard is reserved alike.
      window_.commands().runLeavingFailuresToCaller(ToolbarCommand::BillTypeWizard);
    } else if (key == QLatin1String(tree::kWebSiteKey)) {
      OpenWebAddress(QString::fromUtf8(product::kWebAddress));
    }
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("出错") + e.description());
  } catch (const std::exception& e) {
    dialogs().error(QStringLiteral("出错") + QString::fromLocal8Bit(e.what()));
  }
}

void BillTypeTree::highlightOpenBillType() {
  const QString open = window_.openBill().code();
  QTreeWidgetItem* shown = nullptr;
  for (QTreeWidgetItemIterator it(&tree_); *it && !shown; ++it) {
    const QTreeWidgetItem* node = *it;
    if (node->data(0, kKeyRole).toString().startsWith(QLatin1String(tree::kBillTypeKeyPrefix)) && !open.isEmpty() &&
        tree::BillCodeFromNodeText(node->text(0)) == open)
      shown = *it;
  }
  // A bill type whose category is not listed open has no node to highlight.
  if (shown)
    tree_.setCurrentItem(shown);
  else
    tree_.clearSelection();
}

void BillTypeTree::loadCategory(QTreeWidgetItem& node) {
  if (node.childCount() > 0) return;
  const QString category = node.data(0, kCategoryRole).toString();
  for (const BillTypeRow& row : tree::BillTypesOf(ReadBillTypeRows(MainDatabasePath()), category)) {
    ++treeNodeCounter_;
    node.addChild(makeNode(QString::fromLatin1(tree::kBillTypeKeyPrefix) + QString::number(treeNodeCounter_),
                           tree::BillTypeNodeText(row), QStyle::SP_FileIcon));
  }
}

BillTypeTree::OpenedNodes BillTypeTree::openedNodes() const {
  OpenedNodes opened;
  const QTreeWidgetItem* all = tree_.topLevelItemCount() > 2 ? tree_.topLevelItem(2) : nullptr;
  if (!all) return opened;
  opened.all = all->isExpanded();
  for (int i = 0; i < all->childCount(); ++i)
    if (const QTreeWidgetItem* category = all->child(i); category->isExpanded())
      opened.categories << category->data(0, kCategoryRole).toString().toCaseFolded();
  return opened;
}

void BillTypeTree::reopenNodes(const OpenedNodes& opened) {
  QTreeWidgetItem* all = tree_.topLevelItemCount() > 2 ? tree_.topLevelItem(2) : nullptr;
  if (!all) return;
  // The open bill type's category is listed open, so that its node can be
  // highlighted, as when the user opened it there.
  const QString openCategory = window_.openBill().isOpen() ? CategoryCodeOf(window_.openBill().code()).toCaseFolded()
                                                           : QString();
  all->setExpanded(opened.all || !openCategory.isEmpty());
  for (int i = 0; i < all->childCount(); ++i) {
    QTreeWidgetItem* category = all->child(i);
    const QString code = category->data(0, kCategoryRole).toString().toCaseFolded();
    if (code != openCategory && !opened.categories.contains(code)) continue;
    loadCategory(*category);
    category->setExpanded(true);
  }
}

bool BillTypeTree::openBillType(const QString& billCode) {
  if (!window_.designer().openBillType(billCode)) return false;
  // Whatever record entry showed belonged to the bill type before; a refused
  // opening leaves the blocks, and the record they belong to, as they were.
  if (RecordCommands* records = window_.recordCommands()) records->billTypeOpened();
  return true;
}

void BillTypeTree::showNewestRecord() {
  if (RecordCommands* records = window_.recordCommands()) records->showRecords();
  window_.selectNewestRecord();
  window_.commands().setEnabled(ToolbarCommand::New, true);
}

void BillTypeTree::reloadAfterRestore() {
  // The window shows what the restored files hold: the tree and the open
  // bill type's number counter are read again, and a bill type the main
  // database lost is closed. The template and the record in the blocks stay
  // as they were loaded. The grid is read again too: it let go of its file
  // for the copy and reads its rows page by page, so it would fetch the rows
  // of its old list of records from the restored file. A save still writes
  // over the row the record was loaded from only while the file holds that
  // row as it was loaded.
  // The tree is listed open as the user left it, and the bill type that
  // stays open is highlighted in it.
  try {
    const OpenedNodes opened = openedNodes();
    refreshTree();
    if (!window_.openBill().isOpen()) return;
    if (!window_.designer().rereadNumberControl()) {
      closeLostBillType();
      return;
    }
    reopenNodes(opened);
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
  }
  highlightOpenBillType();
  if (RecordCommands* records = window_.recordCommands(); records && window_.openBill().isOpen())
    records->showRecords();
}

void BillTypeTree::closeLostBillType() {
  // Said while the blocks still show what was typed, so the user sees what
  // could not be saved before it goes.
  dialogs().warn(BillTemplateStore::billTypeGoneText(window_.openBill().code()) +
                 QStringLiteral("，现在关闭该票种。"));
  window_.designer().closeBillType();
  if (RecordCommands* records = window_.recordCommands()) {
    records->billTypeOpened();
    records->showRecords();
  }
  // The special-character strip served the blocks that are gone.
  window_.layoutTools().specialChars().showStrip(false);
  window_.showBillCanvas(false);
  refreshTree();  // the tree's counts again, where the bill type's facts stood
}

void BillTypeTree::placeIn(const QRect& tree, const QPoint& attributePanel) {
  tree_.setGeometry(tree);
  attributePanelPlace_ = attributePanel;
  if (AttributePanel* panel = window_.designer().builtPanel()) panel->move(attributePanelPlace_);
}

void BillTypeTree::treeTakesWholeColumn() {
  if (AttributePanel* panel = window_.designer().builtPanel()) panel->hide();
  tree_.resize(attributePanelSize().width(), tree_.height() + attributePanelSize().height());
}

QSize BillTypeTree::attributePanelSize() {
  return QSize(twipsToPixelsX(kAttrPanelWidthTwips), twipsToPixelsY(kAttrPanelHeightTwips));
}

AttributePanel* BillTypeTree::buildAttributePanel() {
  auto* panel = new AttributePanel(&window_.widget());
  panel->hide();
  panel->resize(attributePanelSize());
  panel->move(attributePanelPlace_);
  // In the window's stacking order where the left column has it: over the
  // tree, under the canvas; and after the tree in the focus chain (Tab).
  panel->stackUnder(&window_.canvasFrame());
  PlaceInFocusChainAfter(LastControlIn(tree_), *panel);
  return panel;
}

bool BillTypeTree::attributePanelShown() const {
  const AttributePanel* panel = window_.designer().builtPanel();
  return panel && !panel->isHidden();
}

void BillTypeTree::showAttributePanel(bool shown) {
  AttributePanel& panel = window_.designer().panel();
  if (shown) {
    panel.show();
    tree_.resize(tree_.width(), std::max(0, tree_.height() - panel.height()));
    panel.move(tree_.x(), tree_.y() + tree_.height());
  } else {
    panel.hide();
    tree_.resize(tree_.width(), tree_.height() + panel.height());
  }
}

}  // namespace mh
