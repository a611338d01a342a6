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

#include "Administration.h"
#include "PrintCommands.h"
#include "RecordCommands.h"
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
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

class MainWindow : public QWidget, public billtypes::WizardHost {
  Q_OBJECT

 public:
  // A helper object made a child of the window with this property set true
  // is deleted first when the window goes, while the controls still stand.
  static constexpr const char* kLeavesBeforeWindow = "mhLeavesBeforeWindow";

  // bill is the open bill type shared with the designer, record entry and
  // printing (made by the program's start); without one the window keeps its own.
  // startupPictures: the skin's pictures start-up shows, being decoded since
  // before the window was built (PrefetchStartupPictures); without them the
  // window starts decoding them itself.
  explicit MainWindow(QWidget* parent = nullptr, OpenBill* bill = nullptr,
                      std::unique_ptr<PicturePrefetch> startupPictures = nullptr);
  // Starts decoding the chosen skin's start-up pictures on a helper thread.
  static std::unique_ptr<PicturePrefetch> PrefetchStartupPictures();
  ~MainWindow() override;

  // A new record prepared and not saved yet (record entry's answer).
  bool newRecordPending() const;
  // The record shown was typed into since it was shown or saved.
  bool recordChanged() const;
  // Start-up has finished.
  bool loaded() const { return loaded_; }
  OpenBill& openBill() { return *bill_; }
  // Administration: the real one unless a test put another in place.
  Administration& administration() { return *admin_; }
  void setAdministration(std::unique_ptr<Administration> admin) { admin_ = std::move(admin); }
  // Record entry and printing work on this window and are made after it:
  // the program's start hands them in (they outlive every call).
  void setRecordCommands(RecordCommands* records) { records_ = records; }
  void setPrintCommands(PrintCommands* printing) { printing_ = printing; }
  RecordCommands* recordCommands() { return records_; }
  PrintCommands* printCommands() { return printing_; }
  // What the bill-type wizard and the template packages are handed.
  billtypes::WizardServices& wizardServices() { return *wizard_; }
  PopupMenus& popupMenus() { return *popupMenus_; }
  HelpDialog& helpDialog() { return *helpDialog_; }
  ToolbarDispatcher& dispatcher() { return *dispatcher_; }
  TrayIcon& tray() { return *tray_; }
  // The template designer working on the canvas and the attribute panel.
  DesignerController& designer() { return *designer_; }
  // The attribute panel of the left column, built on first use:
  // the locked window starts without it.
  AttributePanel& attributePanel();
  // The designer's way to the panel: made hidden, in its place under the tree.
  AttributePanel* buildAttributePanel();
  // The panel is built and not hidden.
  bool attributePanelShown() const;
  // The panel's size on the window, built or not.
  static QSize attributePanelSize();
  // The input-history list record entry opens under a block, made
  // on its first use.
  QListWidget& historyList();
  // Shows the picture of path in box, taking it from the pictures start-up
  // decodes ahead while they last; a picture that cannot be read leaves the
  // box as it was.
  void showStartupPicture(PictureBox& box, const QString& path);
  // The saved-report list of the record panel, made on its first
  // use; hiding it does not make it.
  QListWidget& savedReportList();
  void hideSavedReportList();
  // The record grid of the record panel, made on its first use;
  // record entry gives it its model.
  QTableView& recordGrid();
  // The grips, canvas mouse, alignment and nudge bars, undo and strips.
  LayoutTools& layoutTools() { return *layoutTools_; }

  // Start-up (once): settles the skin, passes the start-up login, fills
  // the lists, loads the pictures, builds the tree and the status bar, shows
  // the welcome page and adds the tray icon. Returns false when the operator
  // cancelled the login: the program then ends without showing the window.
  // What the window shows is filled while a typed password is checked.
  bool load();
  // The same start-up in three steps, for the main program, which asks for
  // the login before it builds the window: the skin setting put right before
  // the login; the window filled (while the password is checked); the login's
  // answer shown, with anything start-up has to tell. SettleSkinSetting falls
  // back to the default skin when the chosen one has no folder.
  static void SettleSkinSetting();
  void fillForStart();
  void finishStart(const QString& operatorCaption);

  // One layout pass (every resize once start-up has finished).
  void layoutPass();
  // Shows or hides the grips around the current block and puts them and the
  // ruler marks in place.
  void ShowGrips(bool visible);
  // Places the main toolbar's buttons.
  void LayoutToolbar();
  // Rebuilds the category tree and the tree counts of the status bar.
  // Throws dao::Error when the main database cannot be read.
  void refreshTree();
  // Opens a bill type: the designer reads it, then record entry follows it.
  // false when it was not opened (the user kept the open one, or it could
  // not be read), and nothing changed.
  bool openBillType(const QString& billCode);
  // The permission gate of administration: true when the action may run.
  bool checkPermission(ProtectedAction action) { return admin_->checkPermission(action); }
  // The click on a tree node.
  void nodeClicked(QTreeWidgetItem* node);
  // After a restore the files behind the tree and the open bill type may be
  // other ones: both are read again, and the blocks show a record of the
  // restored file, or keep the one the user chose to keep.
  void reloadAfterRestore();
  // The click handler of the main toolbar, also run with fixed indexes.
  void DispatchToolbarCommand(int index);
  // The exit sequence of the quit label.
  void runExitSequence();
  // Ends the program: hides the window, removes the tray icon, quits.
  void quitProgram();

  // Text of status panel 1..6.
  QString panelText(int panel) const;
  void setPanelText(int panel, const QString& text);

  // The skin every delivery has.
  // The skin folder: program folder, "skin/", the skin in use.
  static QString skinFolder();
  // A picture of the skin's AN folder.
  static QString skinButton(const QString& fileName);
  static QString skinButton(const QString& fileName, const QString& skin);

  // Gives the focus to block i and selects its whole text (blocks 1..n).
  void focusBlock(int index);
  // Number of text blocks (blockViews without the hidden template 0).
  int blockCount() const { return blockViews.size() - 1; }
  // The record panel lies below the canvas frame.
  bool recordPanelShown() const;
  // Places the canvas frame, and the record panel below it when shown, from
  // the window's current size (twips).
  void placeCanvasFrame(bool withRecordPanel);

  // --- Controls ---
  // Title area.
  PictureBox* titleLeftPicture = nullptr;
  QLabel* titleMiddlePicture = nullptr;
  PictureBox* titleRightPicture = nullptr;
  PictureBox* logoPicture = nullptr;
  QLabel* organisationNameLabel = nullptr;
  QLabel* organisationShortNameLabel = nullptr;
  QLabel* currentOperatorLabel = nullptr;
  QLabel* quitLabel = nullptr;
  QLabel* maximiseLabel = nullptr;
  QLabel* minimiseLabel = nullptr;
  QLabel* skinLabel = nullptr;
  QVector<PictureBox*> toolbarButtons;  // 1..10, element 0 unused
  // Left column.
  QTreeWidget* billTypeTree = nullptr;
  // Canvas.
  PictureBox* canvasFrame = nullptr;
  PictureBox* billCanvas = nullptr;
  PictureBox* welcomePicture = nullptr;
  QLabel* welcomeHeadingLabel = nullptr;
  QLabel* welcomeTextLabel = nullptr;
  QVector<QLabel*> welcomeHotAreaLabels;  // 0..6
  PictureBox* alignBar = nullptr;
  PictureBox* nudgeBar = nullptr;
  PictureBox* undoButton = nullptr;
  QVector<QWidget*> blockViews;  // 0 = hidden template block
  QFrame* rubberBand = nullptr;
  GripSet* gripSet = nullptr;  // the six grips and the two ruler marks
  // Record panel.
  QWidget* recordPanel = nullptr;
  QVector<PictureBox*> recordToolbarButtons;  // 0..11
  QStatusBar* statusBar = nullptr;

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
  // The record grid across the record panel under its toolbar, as high as
  // whole rows fill: never a row cut off at the bottom.
  void fitRecordGrid();
  void showStoredInsertionMode();
  void drawRulers();
  void placeStatusBar();
  QVector<QLabel*> statusPanels_;
  // The record toolbar's pictures, buttons 1..12 (under the skin's AN folder).
  static const char* const kRecordToolbarPictures[12];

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
