#pragma once
// The main window: a borderless host for the title area, the category tree,
// the attribute panel, the bill canvas and the record panel. It makes its
// parts, each building and owning the controls it shows, places them at
// start-up and at every resize, and hands on what one part asks of another:
//   TitleBar              the title pictures, the organisation, the window labels
//   MainToolbar           the main toolbar's buttons and its commands' handlers
//   BillTypeTree          the category tree and opening a bill type
//   CanvasControls        the canvas frame, the bill canvas and its blocks, the
//                         grips and the layout tools' bars (src/designer)
//   WelcomePage           the welcome page on the canvas frame
//   RecordPanel           the record panel and record entry put on the window
//   WindowStatusBar       the status bar and its panels
//   WindowStartup         start-up: the login, what the window shows first
//   ProgramExit           the exit sequence and the end of the program
//   WindowAdministration  administration and the permission gate
// and the helpers they share: the toolbar's commands (ToolbarCommands), the
// start-up pictures, the designer and its layout tools, the popup menus,
// the help dialog and the tray icon.
#include <QWidget>
#include <memory>

#include "BillTypeTreeHost.h"
#include "MainToolbarHost.h"
#include "PopupMenusHost.h"
#include "ProgramExitHost.h"
#include "RecordPanelHost.h"
#include "TitleBarHost.h"
#include "ToolbarDispatcherHost.h"
#include "WelcomePageHost.h"
#include "WindowAdministrationHost.h"
#include "WindowStartupHost.h"
#include "common/StatusPanel.h"
#include "billmodel/OpenBill.h"
#include "platform/PicturePrefetch.h"

namespace mh {

class BillTypeTree;
class CanvasControls;
class ControllerCanvas;
class MainToolbar;
class ProgramExit;
class RecordPanel;
class TitleBar;
class WelcomePage;
class WindowAdministration;
class WindowStartup;
class WindowStatusBar;
namespace admin {
struct LoggedInOperator;
}  // namespace admin

// The controls are the parts': each part reaches the window through its own
// host interface (what it asks of the window and no more), which the window
// implements; the other subsystems reach the window through the host
// interfaces the parts implement, tests through the controls' object names.
class MainWindow : public QWidget,
                   public TitleBarHost,
                   public MainToolbarHost,
                   public ToolbarDispatcherHost,
                   public BillTypeTreeHost,
                   public WelcomePageHost,
                   public RecordPanelHost,
                   public ProgramExitHost,
                   public WindowStartupHost,
                   public WindowAdministrationHost,
                   public PopupMenusHost {
  Q_OBJECT

 public:
  // bill is the open bill type shared with the designer, record entry and
  // printing (made by the program's start); without one the window keeps its own.
  // startupPictures: the skin's pictures start-up shows, being decoded since
  // before the window was built (WindowStartup::prefetchPictures); without
  // them the window starts decoding them itself.
  explicit MainWindow(QWidget* parent = nullptr, OpenBill* bill = nullptr,
                      std::unique_ptr<PicturePrefetch> startupPictures = nullptr);
  ~MainWindow() override;

  // --- The parts ---
  QWidget& widget() override { return *this; }
  BillTypeTree& billTypes() { return *billTypes_; }
  MainToolbar& toolbar() { return *toolbar_; }
  RecordPanel& recordPanel() { return *recordPanel_; }
  TitleBar& titleBar() { return *titleBar_; }
  WelcomePage& welcomePage() { return *welcome_; }
  ProgramExit& programExit() { return *exit_; }
  WindowStartup& startup() { return *startup_; }
  WindowStatusBar& statusBar() { return *statusBar_; }

  // --- What the parts share ---
  OpenBill& openBill() override { return *bill_; }
  ToolbarCommands& commands() override { return *commands_; }
  StartupPictures& startupPictures() override { return *startupPictures_; }
  // Administration: the real one unless a test put another in place.
  Administration& administration() override;
  void setAdministration(std::unique_ptr<Administration> admin);
  // The operator the program's start let in before the window was built: the
  // real administration, knowing him, takes over.
  void setLoggedInOperator(const admin::LoggedInOperator& loggedIn);
  // The permission gate in front of the protected actions, asking whichever
  // administration is in place.
  PermissionGate& permissionGate() override;
  // Record entry and printing work on this window and are made after it:
  // the program's start hands them in (they outlive every call).
  void setRecordCommands(RecordCommands* records) override { records_ = records; }
  void setPrintCommands(PrintCommands* printing) { printing_ = printing; }
  RecordCommands* recordCommands() override { return records_; }
  PrintCommands* printCommands() override { return printing_; }
  // What the bill-type wizard and the template packages are handed.
  billtypes::WizardServices& wizardServices() override { return *wizard_; }
  PopupMenus& popupMenus() override { return *popupMenus_; }
  HelpDialog& helpDialog() override { return *helpDialog_; }
  TrayIcon& tray() override { return *tray_; }
  // The template designer working on the canvas and the attribute panel.
  DesignerController& designer() override { return *designer_; }
  // The grips, canvas mouse, alignment and nudge bars, undo and strips.
  LayoutTools& layoutTools() override { return *layoutTools_; }

  // --- Layout ---
  // One layout pass (every resize once start-up has finished).
  void layoutPass();
  // Places the canvas frame, and the record panel below it when shown, from
  // the window's current size (twips).
  void placeCanvasFrame(bool withRecordPanel) override;
  // Shows or hides the grips around the current block and puts them and the
  // ruler marks in place.
  void showGrips(bool visible);
  // The attribute panel of the left column, built on first use:
  // the locked window starts without it.
  AttributePanel& attributePanel() override;
  // The designer's way to the panel: made hidden, in its place under the tree.
  AttributePanel* buildAttributePanel();
  // The panel is built and not hidden.
  bool attributePanelShown() const override;
  void showAttributePanel(bool shown) override;
  QWidget& billCanvas() override;
  QWidget& canvasFrame() override;
  QWidget& templateBlock() override;

  // --- The blocks on the canvas ---
  // Gives the focus to block i and selects its whole text (blocks 1..n).
  void focusBlock(int index) override;
  // Number of text blocks (the block views without the hidden template 0).
  int blockCount() const override;
  // The view of block index (1..n); null outside.
  QWidget* blockView(int index) const override;
  // Lays a block view made outside the designer on the canvas, after the
  // others (tests lay their own blocks this way).
  void addBlockView(QWidget* view);

  // The status bar's panel texts, as the parts set them.
  void setPanelText(StatusPanel panel, const QString& text) override;

  // --- What one part asks of another, handed on to the part that owns it ---
  void fillPartsForStart() override;
  void showOperator(const QString& caption) override;
  void showBranding(const admin::TitleBranding& branding) override;
  void runExitSequence() override;
  void showBillCanvas(bool shown) override;
  void selectNewestRecord() override;
  void reloadAfterRestore() override;

  // A picture of the skin's AN folder.
  static QString skinButton(const QString& fileName);
  static QString skinButton(const QString& fileName, const QString& skin);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // A close from the window system runs the exit sequence of the quit label.
  void closeEvent(QCloseEvent* event) override;

 private:
  void createDesigner();

  // --- Ownership ---
  // First made, last to go: every part may write to the status bar.
  std::unique_ptr<WindowStatusBar> statusBar_;
  std::unique_ptr<OpenBill> ownBill_;
  OpenBill* bill_ = nullptr;
  std::unique_ptr<StartupPictures> startupPictures_;
  std::unique_ptr<WindowAdministration> admin_;
  std::unique_ptr<ToolbarCommands> commands_;
  std::unique_ptr<billtypes::WizardServices> wizard_;
  RecordCommands* records_ = nullptr;
  PrintCommands* printing_ = nullptr;
  std::unique_ptr<ProgramExit> exit_;
  std::unique_ptr<TitleBar> titleBar_;
  std::unique_ptr<MainToolbar> toolbar_;
  std::unique_ptr<BillTypeTree> billTypes_;
  std::unique_ptr<CanvasControls> canvas_;
  std::unique_ptr<WelcomePage> welcome_;
  std::unique_ptr<RecordPanel> recordPanel_;
  std::unique_ptr<PopupMenus> popupMenus_;
  std::unique_ptr<HelpDialog> helpDialog_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<DesignerController> designer_;
  std::unique_ptr<ControllerCanvas> toolCanvas_;
  std::unique_ptr<LayoutTools> layoutTools_;
  std::unique_ptr<WindowStartup> startup_;
  bool laidOutOnce_ = false;  // the first layout pass after start-up has run
};

}  // namespace mh
