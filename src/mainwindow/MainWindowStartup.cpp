// Start-up of the main window: the load order the user meets the program in.
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <utility>

#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "BillTypeTree.h"
#include "MainToolbar.h"
#include "MainWindow.h"
#include "TitleBar.h"
#include "WindowAdministration.h"
#include "HelpDialog.h"
#include "PopupMenus.h"
#include "ToolbarDispatcher.h"
#include "recordentry/RecordToolbar.h"
#include "TrayIcon.h"
#include "common/IniSettings.h"
#include "common/ProductInfo.h"
#include "common/Skin.h"
#include "designer/AutoModes.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/PictureFile.h"
#include "platform/PicturePrefetch.h"
#include "platform/TextColour.h"
#include "platform/StyleSheetWhenShown.h"
#include "platform/SystemFacts.h"
#include "records/NumberDateText.h"

namespace mh {

bool MainWindow::load() {
  loaded_ = false;
  settleSkinSetting();
  // The start-up login decides before anything is shown; cancelling it ends
  // the program. What the window shows whoever logs in is filled in while
  // the typed password is checked, the window still hidden.
  bool filled = false;
  QString caption;
  if (!administration().startupLogin(caption, [&] {
        fillForStart();
        filled = true;
      }))
    return false;
  if (!filled) fillForStart();
  finishStart(caption);
  return true;
}

void MainWindow::fillForStart() {
  loaded_ = false;
  currentOperatorLabel_->setText(QString());
  popupMenus_->load();
  helpDialog_->load();

  SetTextColour(*currentOperatorLabel_, QColor(12, 146, 187));
  SetStyleSheetWhenShown(*blockViews_[0], QStringLiteral("background-color: rgb(222, 222, 222);"));
  showGrips(false);

  loadStartupPictures();
  titleBar_->fillTitleTexts();
  billTypeTree_->resize(attributePanelSize().width(), billTypeTree_->height());

  startupTreeError_.clear();
  try {
    billTypes_->refreshTree();
  } catch (const dao::Error& e) {
    // A missing or damaged main database leaves the tree with its fixed
    // entries; the user is told why instead of meeting an empty program.
    startupTreeError_ = dao::FailureText(e);
  }

  fillStatusPanels();
  billCanvas_->hide();
  welcomePicture_->show();
  for (QLabel* hot : welcomeHotAreaLabels_) hot->setText(QString());
}

void MainWindow::finishStart(const QString& operatorCaption) {
  if (!operatorCaption.isEmpty()) currentOperatorLabel_->setText(operatorCaption);
  // Told only now, so that no box comes between the login and its answer.
  if (!startupTreeError_.isEmpty()) dialogs().error(std::exchange(startupTreeError_, QString()));
  tray_->add(QString::fromUtf8(product::kTrayTip));
  loaded_ = true;
}

void MainWindow::settleSkinSetting() {
  const QString chosen = ChosenSkinName();
  const QString skin = SkinName();
  if (chosen == skin) return;
  // Without its skin the window would have no title, toolbar or welcome
  // pictures: the default skin stands in. The setting is put right, so the
  // user is told only once.
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"), skin);
  dialogs().info(QStringLiteral("找不到皮肤“") + chosen + QStringLiteral("”，已改用“") + skin + QStringLiteral("”。"));
}

namespace {

// The welcome picture, the title strips and the hidden bars' buttons: what
// load() shows, in its order, before the main toolbar's buttons.
const char* const kSkinPictures[] = {"intro.jpg", "1.jpg", "3.jpg", "2.jpg"};
const char* const kBarPictures[] = {"possel.jpg", "posmove.jpg"};

}  // namespace

QStringList MainWindow::startupPicturePaths(const QString& skin) {
  QStringList pictures;
  for (const char* name : kSkinPictures) pictures << SkinFile(QLatin1String(name), skin);
  for (const char* name : kBarPictures) pictures << skinButton(QLatin1String(name), skin);
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart) pictures << skinButton(QLatin1String(entry.pictures.atStart), skin);
  // The locked state's pictures the first layout pass puts on where they
  // differ from the start's (the save button's).
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart && entry.pictures.locked && qstrcmp(entry.pictures.atStart, entry.pictures.locked) != 0)
      pictures << skinButton(QLatin1String(entry.pictures.locked), skin);
  pictures << paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg"));
  // The record toolbar's, shown by the first layout pass.
  for (const RecordToolbarEntry& entry : RecordToolbar::entries())
    pictures << skinButton(QLatin1String(entry.picture), skin);
  return pictures;
}

void MainWindow::loadStartupPictures() {
  const QString skin = SkinName();
  showStartupPicture(*welcomePicture_, SkinFile(QStringLiteral("intro.jpg"), skin));
  showStartupPicture(*titleLeftPicture_, SkinFile(QStringLiteral("1.jpg"), skin));
  showStartupPicture(*titleRightPicture_, SkinFile(QStringLiteral("3.jpg"), skin));
  titleMiddlePicture_->setPixmap(QPixmap::fromImage(startupPicture(SkinFile(QStringLiteral("2.jpg"), skin))));

  // The tree takes the whole left column in the locked state.
  if (AttributePanel* panel = designer_->builtPanel()) panel->hide();
  billTypeTree_->resize(billTypeTree_->width(), billTypeTree_->height() + attributePanelSize().height());

  showStartupPicture(*alignBar_, skinButton(QStringLiteral("possel.jpg"), skin));
  showStartupPicture(*nudgeBar_, skinButton(QStringLiteral("posmove.jpg"), skin));
  bill_->locked = true;
  toolbar_->showStartPictures(skin);
}

QImage MainWindow::startupPicture(const QString& path) {
  const std::optional<QImage> decoded = startupPictures_ ? startupPictures_->take(path) : std::nullopt;
  return decoded ? *decoded : ReadPictureFile(path);
}

void MainWindow::showStartupPicture(PictureBox& box, const QString& path) {
  const QImage picture = startupPicture(path);
  if (!picture.isNull()) box.setPicture(picture);
}

void MainWindow::fillStatusPanels() {
  setPanelText(StatusPanel::Current, QStringLiteral("欢迎使用墨衡软件！"));
  setPanelText(StatusPanel::Paper, QStringLiteral("Ver:") + product::VersionText());
  setPanelText(StatusPanel::Hint, system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  setPanelText(StatusPanel::Mode, ShortDateText(QDate::currentDate()));
  setPanelText(StatusPanel::Background, QString::fromUtf8(product::kWebAddress));
}

}  // namespace mh
