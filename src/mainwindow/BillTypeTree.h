#pragma once
// The left column, built and owned here: the category tree and, under it,
// the designer's attribute panel (built here when the designer first asks
// for it), each placed in the rectangles the layout pass gives; and the
// opening of a bill type from the tree: the fixed entries, the categories with
// their bill types loaded on first click, the opened bill type highlighted,
// and what the files hold read again after a restore or a package import.
// The bill-type wizard and the template packages see the window through it.
#include <QPoint>
#include <QString>
#include <QStringList>

#include "billtypes/WizardHost.h"

class QRect;
class QSize;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace mh {

class AttributePanel;
class BillTypeTreeHost;

class BillTypeTree : public billtypes::WizardHost {
 public:
  // Builds the tree on window.
  explicit BillTypeTree(BillTypeTreeHost& window);
  BillTypeTree(const BillTypeTree&) = delete;
  BillTypeTree& operator=(const BillTypeTree&) = delete;

  QTreeWidget& tree() const { return tree_; }

  // --- The column's places ---
  // The layout pass: the tree in its rectangle and the attribute panel, when
  // built, at its place below (pixels on the window).
  void placeIn(const QRect& tree, const QPoint& attributePanel);
  // Start-up: the panel hidden, the tree takes the whole column.
  void treeTakesWholeColumn();
  // The designer's attribute panel, made hidden at its place under the tree.
  AttributePanel* buildAttributePanel();
  // The panel is built and not hidden.
  bool attributePanelShown() const;
  // Shows the attribute panel under the tree, the tree making room for it, or
  // hides it, the tree taking the room back.
  void showAttributePanel(bool shown);
  // The panel's size on the window, built or not.
  static QSize attributePanelSize();

  // Rebuilds the category tree and the tree counts of the status bar.
  // Throws dao::Error when the main database cannot be read.
  void refreshTree() override;
  // The click on a tree node.
  void nodeClicked(QTreeWidgetItem* node);
  // Highlights the open bill type's node in the tree (none listed: nothing).
  void highlightOpenBillType();
  // Opens a bill type: the designer reads it, then record entry follows it.
  // false when it was not opened (the user kept the open one, or it could
  // not be read), and nothing changed.
  bool openBillType(const QString& billCode);
  // After a restore: the tree lists the restored bill types, the open bill
  // type's number counter is read again and its grid lists the records of
  // the restored file; the template and the blocks stay as they were loaded.
  // A bill type the restored main database lacks is closed once the user
  // has been told.
  void reloadAfterRestore();

  // billtypes::WizardHost
  bool checkPermission(ProtectedAction action) override;
  // After a package import of the open bill type the grid lists the records
  // the file holds now and the number counter is the imported one, as after
  // a restore.
  void openBillTypeImported() override { reloadAfterRestore(); }

 private:
  // Which nodes of "全部已使用票据" are listed open: itself and its
  // categories by code.
  struct OpenedNodes {
    bool all = false;
    QStringList categories;  // case-folded category codes
  };
  // Lists the bill types of a category node under it, once.
  void loadCategory(QTreeWidgetItem& node);
  OpenedNodes openedNodes() const;
  // Lists open again what opened names, in the tree just rebuilt, and the
  // open bill type's category with it.
  void reopenNodes(const OpenedNodes& opened);
  // Reloads the record grid and shows its newest record in the blocks.
  void showNewestRecord();
  // Says that the main database no longer has the open bill type, then
  // shows the welcome page in its place, as before any bill type was opened.
  void closeLostBillType();

  BillTypeTreeHost& window_;
  QTreeWidget& tree_;
  QPoint attributePanelPlace_;  // where the last layout pass put the panel
  // Keeps bill-type node keys of the category tree unique until the next rebuild.
  qint32 treeNodeCounter_ = 0;
};

}  // namespace mh
