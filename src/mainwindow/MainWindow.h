#pragma once
// The main window: a borderless host for the title area, the category tree,
// the attribute panel, the bill canvas and the record panel. The procedures of
// the designer, record entry, printing and reports work on its controls and
// on its shared state; the window itself starts the program up, lays itself
// out, builds the tree, dispatches the main toolbar and runs the exit.
#include <QImage>
#include <QLabel>
#include <QVector>
#include <QWidget>
#include <memory>

#include <array>

#include "Administration.h"
#include "AdministrationDeskHost.h"
#include "ConditionChooser.h"
#include "PopupMenusHost.h"
#include "PrintCommands.h"
#include "RecordCommands.h"
#include "TitleAreaHost.h"
#include "ToolbarHost.h"
#include "ToolbarEntry.h"
#include "common/PermissionGate.h"
#include "common/StatusPanel.h"
#include "common/ToolbarCommand.h"
#include "recordentry/RecordToolbarCommand.h"
#include "billmodel/OpenBill.h"
#include "billtypes/WizardHost.h"
#include "platform/PicturePrefetch.h"

class QComboBox;
class QListWidget;
class QStatusBar;
class QTableView;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace mh {

class PictureBox;
class PopupMenus;
class HelpDialog;
class ToolbarDispatcher;
class TrayIcon;
class TitleArea;
class GripSet;
class AttributePanel;
class DesignerController;
class ControllerCanvas;
class LayoutTools;
class RecordEntry;
class RecordToolbar;
namespace admin {
class LoggedInOperator;
}  // namespace admin
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

// The window's controls are its own: the helpers reach them through the
// host interfaces it implements, tests through their object names.
class MainWindow : public QWidget,
                   public billtypes::WizardHost,
                   public PermissionGate,
                   private ToolbarHost,
                   private PopupMenusHost,
                   private TitleAreaHost,
                   private AdministrationDeskHost {
  Q_OBJECT

 public:
  // A helper object made a child of the window with this property set true
  // is deleted first when the window goes, while the controls still stand.
  static constexpr const char* kLeavesBeforeWindow = "mhLeavesBeforeWindow";

  // bill is the open bill type shared with the designer, record entry and
  // printing (made by the program's start); without one the window keeps its own.
  // startupPictures: the skin's pictures start-up shows, being decoded since
  // before the window was built (prefetchStartupPictures); without them the
  // window starts decoding them itself.
  explicit MainWindow(QWidget* parent = nullptr, OpenBill* bill = nullptr,
                      std::unique_ptr<PicturePrefetch> startupPictures = nullptr);
  // Starts decoding the chosen skin's start-up pictures on a helper thread.
  static std::unique_ptr<PicturePrefetch> prefetchStartupPictures();
  ~MainWindow() override;

  // A new record prepared and not saved yet (record entry's answer).
  bool newRecordPending() const override;
  // The record shown was typed into since it was shown or saved.
  bool recordChanged() const;
  // Start-up has finished.
  bool loaded() const { return loaded_; }
  OpenBill& openBill() override { return *bill_; }
  // Administration: the real one unless a test put another in place.
  Administration& administration() override { return *admin_; }
  void setAdministration(std::unique_ptr<Administration> admin) { admin_ = std::move(admin); }
  // The operator the program's start let in before the window was built: the
  // real administration, knowing him, takes over.
  void setLoggedInOperator(const admin::LoggedInOperator& loggedIn);
  // Record entry and printing work on this window and are made after it:
  // the program's start hands them in (they outlive every call).
  void setRecordCommands(RecordCommands* records) { records_ = records; }
  void setPrintCommands(PrintCommands* printing) { printing_ = printing; }
  RecordCommands* recordCommands() override { return records_; }
  PrintCommands* printCommands() override { return printing_; }
  // What the bill-type wizard and the template packages are handed.
  billtypes::WizardServices& wizardServices() override { return *wizard_; }
  PopupMenus& popupMenus() override { return *popupMenus_; }
  HelpDialog& helpDialog() override { return *helpDialog_; }
  ToolbarDispatcher& dispatcher() override { return *dispatcher_; }
  TrayIcon& tray() override { return *tray_; }
  // The template designer working on the canvas and the attribute panel.
  DesignerController& designer() override { return *designer_; }
  // The attribute panel of the left column, built on first use:
  // the locked window starts without it.
  AttributePanel& attributePanel() override;
  // The designer's way to the panel: made hidden, in its place under the tree.
  AttributePanel* buildAttributePanel();
  // The panel is built and not hidden.
  bool attributePanelShown() const override;
  // The panel's size on the window, built or not.
  static QSize attributePanelSize();
  // The input-history list record entry opens under a block, made
  // on its first use.
  QListWidget& historyList();
  // Shows the picture of path in box, taking it from the pictures start-up
  // decodes ahead while they last; a picture that cannot be read leaves the
  // box as it was.
  void showStartupPicture(PictureBox& box, const QString& path) override;
  // The saved-report list of the record panel, made on its first
  // use; hiding it does not make it.
  QListWidget& savedReportList();
  void hideSavedReportList();
  // The record grid of the record panel, made on its first use;
  // record entry gives it its model.
  QTableView& recordGrid();
  // The grips, canvas mouse, alignment and nudge bars, undo and strips.
  LayoutTools& layoutTools() override { return *layoutTools_; }

  // Start-up (once): settles the skin, passes the start-up login, fills
  // the lists, loads the pictures, builds the tree and the status bar, shows
  // the welcome page and adds the tray icon. Returns false when the operator
  // cancelled the login: the program then ends without showing the window.
  // What the window shows is filled while a typed password is checked.
  bool load();
  // The same start-up in three steps, for the main program, which asks for
  // the login before it builds the window: the skin setting put right before
  // the login; the window filled (while the password is checked); the login's
  // answer shown, with anything start-up has to tell. settleSkinSetting falls
  // back to the default skin when the chosen one has no folder.
  static void settleSkinSetting();
  void fillForStart();
  void finishStart(const QString& operatorCaption);

  // One layout pass (every resize once start-up has finished).
  void layoutPass();
  // Shows or hides the grips around the current block and puts them and the
  // ruler marks in place.
  void showGrips(bool visible);
  // Places the main toolbar's buttons.
  void layoutToolbar() override;
  // Rebuilds the category tree and the tree counts of the status bar.
  // Throws dao::Error when the main database cannot be read.
  void refreshTree() override;
  // Opens a bill type: the designer reads it, then record entry follows it.
  // false when it was not opened (the user kept the open one, or it could
  // not be read), and nothing changed.
  bool openBillType(const QString& billCode);
  // The permission gate of administration: true when the action may run.
  bool checkPermission(ProtectedAction action) override { return admin_->checkPermission(action); }
  // The click on a tree node.
  void nodeClicked(QTreeWidgetItem* node);
  // Highlights the open bill type's node in the tree (none listed: nothing).
  void highlightOpenBillType();
  // After a restore the grid lists the records of the restored file; the
  // tree, the template and the blocks stay as they were loaded.
  void reloadAfterRestore() override;
  // After a package import of the open bill type the grid lists the records
  // the file holds now, as after a restore.
  void openBillTypeImported() override { reloadAfterRestore(); }
  // Runs a command of the main toolbar, as its button does.
  void runToolbarCommand(ToolbarCommand command) override;
  // The exit sequence of the quit label.
  void runExitSequence() override;
  // Ends the program: hides the window, removes the tray icon, quits.
  void quitProgram();

  // Text of a panel of the status bar.
  QString panelText(StatusPanel panel) const;
  void setPanelText(StatusPanel panel, const QString& text);

  // The skin every delivery has.
  // The skin folder: program folder, "skin/", the skin in use.
  static QString skinFolder();
  // A picture of the skin's AN folder.
  static QString skinButton(const QString& fileName);
  static QString skinButton(const QString& fileName, const QString& skin);

  // Gives the focus to block i and selects its whole text (blocks 1..n).
  void focusBlock(int index) override;
  // Number of text blocks (the block views without the hidden template 0).
  int blockCount() const override { return blockViews_.size() - 1; }
  // The view of block index (1..n); null outside.
  QWidget* blockView(int index) const override;
  // Lays a block view made outside the designer on the canvas, after the
  // others (tests lay their own blocks this way).
  void addBlockView(QWidget* view);
  // The record panel lies below the canvas frame.
  bool recordPanelShown() const;
  // Places the canvas frame, and the record panel below it when shown, from
  // the window's current size (twips).
  void placeCanvasFrame(bool withRecordPanel) override;

  // Record entry lives as long as the window and goes before its controls. It
  // follows the designer's opening of a bill type, so it is connected after
  // the designer.
  RecordEntry* connectRecordEntry();
  // The record toolbar of the window, working with entry. Its batch-print and
  // saved-report signals are for the caller to connect.
  RecordToolbar* connectRecordToolbar(RecordEntry& entry, ConditionChooser chooseCondition);
  // Where the list of saved reports opens over the record toolbar.
  QPoint savedReportListPlace() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // A close from the window system (Alt+F4, the window manager, the end of
  // the session) runs the exit sequence of the quit label.
  void closeEvent(QCloseEvent* event) override;

 private:
  // ToolbarHost, PopupMenusHost, TitleAreaHost, AdministrationDeskHost
  PictureBox& toolbarButton(ToolbarCommand command) override;
  QTreeWidget& billTypeTree() override { return *billTypeTree_; }
  QWidget& billCanvas() override;
  QString skinLabelToolTip() const override;
  QWidget& windowWidget() override { return *this; }
  void showBranding(const admin::TitleBranding& branding) override;

  PictureBox& recordToolbarButton(RecordToolbarCommand command) const;

  // --- Controls ---
  // Title area.
  PictureBox* titleLeftPicture_ = nullptr;
  QLabel* titleMiddlePicture_ = nullptr;
  PictureBox* titleRightPicture_ = nullptr;
  PictureBox* logoPicture_ = nullptr;
  QLabel* organisationNameLabel_ = nullptr;
  QLabel* organisationShortNameLabel_ = nullptr;
  QLabel* currentOperatorLabel_ = nullptr;
  QLabel* quitLabel_ = nullptr;
  QLabel* maximiseLabel_ = nullptr;
  QLabel* minimiseLabel_ = nullptr;
  QLabel* skinLabel_ = nullptr;
  std::array<PictureBox*, kToolbarButtonCount> toolbarButtons_{};  // in the order of ToolbarDispatcher::entries()
  // Left column.
  QTreeWidget* billTypeTree_ = nullptr;
  // Canvas.
  PictureBox* canvasFrame_ = nullptr;
  PictureBox* billCanvas_ = nullptr;
  PictureBox* welcomePicture_ = nullptr;
  QLabel* welcomeHeadingLabel_ = nullptr;
  QLabel* welcomeTextLabel_ = nullptr;
  QVector<QLabel*> welcomeHotAreaLabels_;  // 0..6
  PictureBox* alignBar_ = nullptr;
  PictureBox* nudgeBar_ = nullptr;
  PictureBox* undoButton_ = nullptr;
  QVector<QWidget*> blockViews_;  // 0 = hidden template block
  QFrame* rubberBand_ = nullptr;
  GripSet* gripSet_ = nullptr;  // the six grips and the two ruler marks
  // Record panel.
  QWidget* recordPanel_ = nullptr;
  QVector<PictureBox*> recordToolbarButtons_;  // in the order of RecordToolbar::entries()
  QStatusBar* statusBar_ = nullptr;

  void createTitleArea();
  void createLeftColumn();
  void createCanvas();
  void createRecordPanel();
  void createStatusBar();
  // Reloads the record grid and shows its newest record in the blocks.
  void showNewestRecord();
  void createDesigner();
  // The canvas's last control in the focus chain (the input-history list
  // when made, else the hidden template block); the record panel's follow.
  QWidget& canvasFocusEnd();
  // The skin's pictures start-up shows, in the order it shows them.
  static QStringList startupPicturePaths(const QString& skin);
  void loadStartupPictures();
  // The picture of path, decoded ahead when start-up asked for it; null when
  // missing or unreadable.
  QImage startupPicture(const QString& path);
  void fillTitleTexts();
  void fillStatusPanels();
  void fillFontLists();
  // The record grid fills the record panel under its toolbar.
  void fitRecordGrid();
  void showStoredInsertionMode();
  void drawRulers();
  void placeStatusBar();
  QVector<QLabel*> statusPanels_;  // in the order of kStatusPanelOrder

  std::unique_ptr<OpenBill> ownBill_;
  OpenBill* bill_ = nullptr;
  std::unique_ptr<Administration> admin_;
  std::unique_ptr<billtypes::WizardServices> wizard_;
  RecordCommands* records_ = nullptr;
  PrintCommands* printing_ = nullptr;
  std::unique_ptr<PopupMenus> popupMenus_;
  std::unique_ptr<HelpDialog> helpDialog_;
  std::unique_ptr<ToolbarDispatcher> dispatcher_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<TitleArea> title_;
  std::unique_ptr<DesignerController> designer_;
  std::unique_ptr<ControllerCanvas> toolCanvas_;
  std::unique_ptr<LayoutTools> layoutTools_;
  // The skin's pictures, decoded while the window builds its controls;
  // dropped once start-up has shown them.
  std::unique_ptr<PicturePrefetch> startupPictures_;
  bool loaded_ = false;  // start-up has finished; the layout does nothing before
  // Keeps bill-type node keys of the category tree unique until the next rebuild.
  qint32 treeNodeCounter_ = 0;
  QPoint attributePanelPos_;  // where the last layout pass put the panel
  QListWidget* historyList_ = nullptr;  // built by historyList()
  QListWidget* savedReportList_ = nullptr;  // built by savedReportList()
  QTableView* recordGrid_ = nullptr;       // built by recordGrid()
  // Why the tree shows only its fixed entries, told once the login answered.
  QString startupTreeError_;
  bool laidOutOnce_ = false;  // the first layout pass after start-up has run
  bool quitting_ = false;     // the exit sequence decided to end the program
  QString recordToolbarSkin_;  // skin whose pictures the record toolbar shows
};

}  // namespace mh
