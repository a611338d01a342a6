// Start-up of the main window: the load order the user meets the program in.
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "FrmMain.h"
#include "FrmZC.h"
#include "ProductInfo.h"
#include "ToolbarDispatcher.h"
#include "TrayIcon.h"
#include "common/Globals.h"
#include "designer/AutoModes.h"
#include "common/IniSettings.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/SystemFacts.h"
#include "records/NumberDateText.h"

namespace mh {

bool FrmMain::load() {
  state_.mLoaded = false;
  gMainDbPath = paths::inProgramFolder(QStringLiteral("data/mhpy_bill.pr2"));
  gSkinName = ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"));
  if (gSkinName.isEmpty()) gSkinName = QString::fromUtf8(kDefaultSkin);
  settleSkin();
  lblCurUSER->setText(QString());

  zc_->load();

  // The start-up login decides before anything else is shown; cancelling it
  // ends the program.
  gLoginMode = QStringLiteral("LOAD");
  if (hooks_.startupLogin) {
    QString caption;
    if (!hooks_.startupLogin(caption)) return false;
    if (!caption.isEmpty()) lblCurUSER->setText(caption);
  } else {
    NoteUnconnected("startupLogin");
  }

  lblCurUSER->setStyleSheet(QStringLiteral("color: rgb(12, 146, 187);"));
  TXT_mo[0]->setStyleSheet(QStringLiteral("background-color: rgb(222, 222, 222);"));
  ShowGrips(false);

  fillAttributeLists();
  loadStartupPictures();
  fillTitleTexts();
  TreeView1->resize(PicAttr->width(), TreeView1->height());

  try {
    refreshTree();
  } catch (const dao::Error& e) {
    // A missing or damaged main database leaves the tree with its fixed
    // entries; the user is told why instead of meeting an empty program.
    dialogs().error(QStringLiteral("出错了：") + e.description());
  }

  fillStatusPanels();
  PicK->hide();
  PicK2->show();
  for (QLabel* hot : lblCMD) hot->setText(QString());
  tray_->add(QString::fromUtf8(product::kTrayTip));
  state_.mLoaded = true;
  return true;
}

void FrmMain::settleSkin() {
  const QString chosen = gSkinName;
  const bool plainName = !chosen.contains(QLatin1Char('/')) && !chosen.contains(QLatin1Char('\\')) &&
                         chosen != QLatin1String(".") && chosen != QLatin1String("..");
  if (chosen == QString::fromUtf8(kDefaultSkin) || (plainName && QFileInfo(skinFolder()).isDir())) return;
  // Without its skin the window would have no title, toolbar or welcome
  // pictures. The setting is put right, so the user is told only once.
  gSkinName = QString::fromUtf8(kDefaultSkin);
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"), gSkinName);
  dialogs().info(QStringLiteral("找不到皮肤“") + chosen + QStringLiteral("”，已改用“") + gSkinName +
                 QStringLiteral("”。"));
}

void FrmMain::fillAttributeLists() {
  Combo1->clear();
  Combo1->addItems(AutoModeItems());
  Combo1->setCurrentIndex(0);
  Combo4->clear();
  Combo4->addItems(StatRoleItems());
  Combo4->setCurrentIndex(0);
}

namespace {

// The skin's start-up pictures decoded side by side on worker threads: a
// start spends most of its picture time decoding, one picture after the
// other. A missing file yields no picture, as PictureBox::loadPicture.
std::vector<QImage> decodeSideBySide(const QStringList& paths) {
  std::vector<QImage> pictures(static_cast<size_t>(paths.size()));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < paths.size(); i = next++) {
      QImage& picture = pictures[static_cast<size_t>(i)];
      // Converted here to the form the boxes keep, so putting it in place
      // on the window's thread copies nothing.
      if (QFileInfo::exists(paths[i]) && picture.load(paths[i]))
        picture = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
  };
  std::vector<std::thread> workers;
  const int count = std::clamp(QThread::idealThreadCount() - 1, 0, 3);
  for (int i = 0; i < count; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  return pictures;
}

}  // namespace

void FrmMain::loadStartupPictures() {
  const QString skin = skinFolder() + QLatin1Char('/');
  // In the order they are put in place, the largest (the welcome page) first.
  const QStringList paths{
      paths::resolve(skin + QStringLiteral("intro.jpg")), paths::resolve(skin + QStringLiteral("1.jpg")),
      paths::resolve(skin + QStringLiteral("3.jpg")),     paths::resolve(skin + QStringLiteral("2.jpg")),
      skinButton(QStringLiteral("possel.jpg")),          skinButton(QStringLiteral("posmove.jpg")),
      skinButton(QStringLiteral("rt01.jpg")),            skinButton(QStringLiteral("rt02-1.jpg")),
      skinButton(QStringLiteral("rt04.jpg")),            skinButton(QStringLiteral("rt05.jpg")),
      skinButton(QStringLiteral("rt08.jpg")),            skinButton(QStringLiteral("rt09.jpg")),
      skinButton(QStringLiteral("rt10.jpg")),            skinButton(QStringLiteral("rt06.jpg")),
      skinButton(QStringLiteral("rt07.jpg"))};
  const std::vector<QImage> pictures = decodeSideBySide(paths);
  size_t at = 0;
  // A picture that could not be read leaves the box as it was.
  auto put = [&](PictureBox* box) {
    const QImage& picture = pictures[at++];
    if (!picture.isNull()) box->setPicture(picture);
  };
  put(PicK2);
  put(P1);
  put(P3);
  const QImage& strip = pictures[at++];
  IMG->setPixmap(strip.isNull() ? QPixmap() : QPixmap::fromImage(strip));

  // The tree takes the whole left column in the locked state.
  PicAttr->hide();
  TreeView1->resize(TreeView1->width(), TreeView1->height() + PicAttr->height());

  put(PicDQ);
  put(PicMove);
  put(PicB[1]);
  gBillLocked = true;
  put(PicB[2]);
  put(PicB[4]);
  put(PicB[5]);
  put(PicB[8]);
  put(PicB[9]);
  put(PicB[10]);
  // Buttons 6 and 7 carry their pictures from the window's design.
  put(PicB[6]);
  put(PicB[7]);
  dispatcher_->updateToolTips();
}

void FrmMain::fillTitleTexts() {
  if (ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("启用LOGO")) == QLatin1String("Y")) {
    lblcorp->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("名称")));
    lblcorp_En->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("缩写")));
    const QString corpLogo = paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO.jpg"));
    if (QFile::exists(corpLogo)) PicLogo->loadPicture(corpLogo);
  } else {
    lblcorp->setText(QString::fromUtf8(product::kName));
    lblcorp_En->setText(QString::fromUtf8(product::kEnglishName));
    PicLogo->loadPicture(paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg")));
  }
}

void FrmMain::fillStatusPanels() {
  setPanelText(1, QStringLiteral("欢迎使用墨衡软件！"));
  setPanelText(2, QStringLiteral("Ver:") + product::VersionText());
  setPanelText(6, system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  setPanelText(5, ShortDateText(QDate::currentDate()));
  setPanelText(3, QString::fromUtf8(product::kWebAddress));
}

}  // namespace mh
