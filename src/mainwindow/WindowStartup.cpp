// Start-up of the main window: the load order the user meets the program in.
#include "WindowStartup.h"

#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QLabel>
#include <QTreeWidget>
#include <utility>

#include "Administration.h"
#include "BillTypeTree.h"
#include "HelpDialog.h"
#include "MainToolbar.h"
#include "PopupMenus.h"
#include "RecordPanel.h"
#include "SkinButton.h"
#include "TitleBar.h"
#include "ToolbarDispatcher.h"
#include "TrayIcon.h"
#include "WindowParts.h"
#include "billmodel/OpenBill.h"
#include "common/IniSettings.h"
#include "common/ProductInfo.h"
#include "common/Skin.h"
#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "designer/Grips.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/PictureFile.h"
#include "platform/PicturePrefetch.h"
#include "platform/StyleSheetWhenShown.h"
#include "platform/SystemFacts.h"
#include "platform/TextColour.h"
#include "recordentry/RecordToolbar.h"
#include "records/NumberDateText.h"

namespace mh {

WindowStartup::WindowStartup(WindowParts& window, const Controls& controls, std::unique_ptr<PicturePrefetch> pictures)
    : window_(window), controls_(controls), pictures_(std::move(pictures)) {}

WindowStartup::~WindowStartup() = default;

std::unique_ptr<PicturePrefetch> WindowStartup::prefetchPictures() {
  return std::make_unique<PicturePrefetch>(startupPicturePaths(SkinName()));
}

bool WindowStartup::load() {
  loaded_ = false;
  settleSkinSetting();
  // The start-up login decides before anything is shown; cancelling it ends
  // the program. What the window shows whoever logs in is filled in while
  // the typed password is checked, the window still hidden.
  bool filled = false;
  QString caption;
  if (!window_.administration().startupLogin(caption, [&] {
        fillForStart();
        filled = true;
      }))
    return false;
  if (!filled) fillForStart();
  finishStart(caption);
  return true;
}

void WindowStartup::fillForStart() {
  loaded_ = false;
  controls_.currentOperatorLabel->setText(QString());
  window_.popupMenus().load();
  window_.helpDialog().load();

  SetTextColour(*controls_.currentOperatorLabel, QColor(12, 146, 187));
  SetStyleSheetWhenShown(*controls_.templateBlock, QStringLiteral("background-color: rgb(222, 222, 222);"));
  controls_.grips->showGrips(false);

  loadStartupPictures();
  window_.titleBar().fillTitleTexts();
  controls_.billTypeTree->resize(window_.attributePanelSize().width(), controls_.billTypeTree->height());

  treeError_.clear();
  try {
    window_.billTypes().refreshTree();
  } catch (const dao::Error& e) {
    // A missing or damaged main database leaves the tree with its fixed
    // entries; the user is told why instead of meeting an empty program.
    treeError_ = dao::FailureText(e);
  }

  fillStatusPanels();
  controls_.billCanvas->hide();
  controls_.welcomePicture->show();
  for (QLabel* hot : controls_.welcomeHotAreaLabels) hot->setText(QString());
}

void WindowStartup::finishStart(const QString& operatorCaption) {
  if (!operatorCaption.isEmpty()) controls_.currentOperatorLabel->setText(operatorCaption);
  // Told only now, so that no box comes between the login and its answer.
  if (!treeError_.isEmpty()) dialogs().error(std::exchange(treeError_, QString()));
  window_.tray().add(QString::fromUtf8(product::kTrayTip));
  loaded_ = true;
}

void WindowStartup::settleSkinSetting() {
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

QStringList WindowStartup::startupPicturePaths(const QString& skin) {
  QStringList pictures;
  for (const char* name : kSkinPictures) pictures << SkinFile(QLatin1String(name), skin);
  for (const char* name : kBarPictures) pictures << SkinButton(QLatin1String(name), skin);
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart) pictures << SkinButton(QLatin1String(entry.pictures.atStart), skin);
  // The locked state's pictures the first layout pass puts on where they
  // differ from the start's (the save button's).
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart && entry.pictures.locked && qstrcmp(entry.pictures.atStart, entry.pictures.locked) != 0)
      pictures << SkinButton(QLatin1String(entry.pictures.locked), skin);
  pictures << paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg"));
  // The record toolbar's, shown by the first layout pass.
  for (const RecordToolbarEntry& entry : RecordToolbar::entries())
    pictures << SkinButton(QLatin1String(entry.picture), skin);
  return pictures;
}

void WindowStartup::loadStartupPictures() {
  const QString skin = SkinName();
  showStartupPicture(*controls_.welcomePicture, SkinFile(QStringLiteral("intro.jpg"), skin));
  showStartupPicture(*controls_.titleLeftPicture, SkinFile(QStringLiteral("1.jpg"), skin));
  showStartupPicture(*controls_.titleRightPicture, SkinFile(QStringLiteral("3.jpg"), skin));
  controls_.titleMiddlePicture->setPixmap(QPixmap::fromImage(startupPicture(SkinFile(QStringLiteral("2.jpg"), skin))));

  // The tree takes the whole left column in the locked state.
  if (AttributePanel* panel = window_.designer().builtPanel()) panel->hide();
  controls_.billTypeTree->resize(controls_.billTypeTree->width(), controls_.billTypeTree->height() + window_.attributePanelSize().height());

  showStartupPicture(*controls_.alignBar, SkinButton(QStringLiteral("possel.jpg"), skin));
  showStartupPicture(*controls_.nudgeBar, SkinButton(QStringLiteral("posmove.jpg"), skin));
  window_.openBill().locked = true;
  window_.toolbar().showStartPictures(skin);
  // The record toolbar's buttons carry their pictures before the first
  // layout pass places them by their sizes.
  window_.recordPanel().showToolbarPictures(skin);
}

QImage WindowStartup::startupPicture(const QString& path) {
  const std::optional<QImage> decoded = pictures_ ? pictures_->take(path) : std::nullopt;
  return decoded ? *decoded : ReadPictureFile(path);
}

void WindowStartup::showStartupPicture(PictureBox& box, const QString& path) {
  const QImage picture = startupPicture(path);
  if (!picture.isNull()) box.setPicture(picture);
}

void WindowStartup::fillStatusPanels() {
  window_.setPanelText(StatusPanel::Current, QStringLiteral("欢迎使用墨衡软件！"));
  window_.setPanelText(StatusPanel::Paper, QStringLiteral("Ver:") + product::VersionText());
  window_.setPanelText(StatusPanel::Hint, system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  window_.setPanelText(StatusPanel::Mode, ShortDateText(QDate::currentDate()));
  window_.setPanelText(StatusPanel::Background, QString::fromUtf8(product::kWebAddress));
}

void WindowStartup::dropDecodedPictures() { pictures_.reset(); }

void WindowStartup::fillFontLists() {
  // A hidden attribute panel gets its lists when it is shown (the window's event filter):
  // the locked window starts without them.
  if (!window_.attributePanelShown()) return;
  QComboBox* fontList = window_.designer().builtPanel()->fontCombo;
  QComboBox* fontSizeList = window_.designer().builtPanel()->fontSizeCombo;
  // The screen's fonts do not change while the program runs: the lists are
  // filled once and only their shown text follows the template block.
  if (fontSizeList->count() == 0) {
    fontList->addItems(QFontDatabase::families());
    for (int size = 3; size <= 50; ++size) fontSizeList->addItem(QString::number(size));
  }
  // They go on showing the current block's font (a new block's, the
  // template's, when there is none), as the panel shows it.
  const int current = window_.designer().currentBlock();
  if (window_.openBill().tpl.hasBlock(current)) {
    const TemplateBlock& b = window_.openBill().tpl.block(current);
    fontList->setCurrentText(b.fontFace);
    fontSizeList->setCurrentText(QString::number(b.fontPoints));
    return;
  }
  const QFont font = controls_.templateBlock->font();
  fontList->setCurrentText(font.family());
  fontSizeList->setCurrentText(QString::number(static_cast<float>(font.pointSizeF())));
}

}  // namespace mh
