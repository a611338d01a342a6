// The window's menu bar: files and quitting, the output format, the calling help, the run commands and help with
// the web sites.
#include "PictureToolMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include "PictureToolMenusHost.h"
#include "ShellOpener.h"
#include "ToolTitles.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

const char* const kSite1 = "https://www.moheng-soft.cn/";
const char* const kSite2 = "https://www.moheng-soft.com.cn/";

}  // namespace

// Every command calls into host through a lambda that holds host by reference, with window as the
// context object. host therefore has to live as long as window's menus can fire; the window passes
// itself as both.
PictureToolMenus::PictureToolMenus(PictureToolMenusHost& host, QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  QMenu* fileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
  openPictureAction = fileMenu->addAction(QStringLiteral("选择源图(&O) ..."), &window, [&host] { host.choosePicture(); });
  openFolderAction = fileMenu->addAction(QStringLiteral("选择批量转换目录..."), &window, [&host] { host.chooseFolder(); });
  fileMenu->addSeparator();
  quitAction = fileMenu->addAction(QStringLiteral("退出(&Q)"), &window, &QWidget::close);
  // This is checked again each time the file menu opens, so the folder command follows whichever
  // panel is shown at that moment.
  QObject::connect(fileMenu, &QMenu::aboutToShow, &window,
                   [this, &host] { openFolderAction->setEnabled(host.batchShown()); });

  QMenu* formatMenu = bar->addMenu(QStringLiteral("保存格式(&G)"));
  // Each format action only asks host to choose the format. The action is checkable but not in an
  // exclusive group, and host sets the ticks through tickChosen.
  auto format = [&](const QString& caption, const QString& word) {
    QAction* a = formatMenu->addAction(caption, &window, [&host, word] { host.chooseFormat(word); });
    a->setCheckable(true);
    return a;
  };
  jpgFormatAction = format(QStringLiteral("JPG格式"), QStringLiteral("jpg"));
  pngFormatAction = format(QStringLiteral("PNG格式"), QStringLiteral("png"));
  gifFormatAction = format(QStringLiteral("GIF格式"), QStringLiteral("gif"));
  bmpFormatAction = format(QStringLiteral("BMP格式"), QStringLiteral("bmp"));
  jpgFormatAction->setChecked(true);

  QMenu* advancedMenu = bar->addMenu(QStringLiteral("高级(&A)"));
  callingHelpAction =
      advancedMenu->addAction(QStringLiteral("编程调用说明"), &window, [&host] { host.showCallingHelp(); });

  QMenu* runMenu = bar->addMenu(QStringLiteral("运行(&R)"));
  convertAction = runMenu->addAction(QStringLiteral("开始缩放(&D)！"), &window, [&host] { host.convertPicture(); });
  runMenu->addSeparator();
  batchAction = runMenu->addAction(QStringLiteral("开始批量缩放！"), &window, [&host] { host.startBatch(); });
  // Disabled at start; the window enables it whenever the batch panel is shown.
  batchAction->setEnabled(false);

  QMenu* helpMenu = bar->addMenu(QStringLiteral("帮助(&H)"));
  auto visit = [&window](const char* address) {
    if (!ShellOpener::openAddress(QString::fromLatin1(address)))
      dialogs().message(QStringLiteral("调用浏览器出错"), QString::fromUtf8(kToolTitle), Dialogs::Icon::Critical,
                        Dialogs::Buttons::Ok, &window);
  };
  visitSite1Action = helpMenu->addAction(QStringLiteral("访问我们的官网一站"), &window, [=] { visit(kSite1); });
  visitSite2Action = helpMenu->addAction(QStringLiteral("访问我们的官网二站"), &window, [=] { visit(kSite2); });
  helpMenu->addSeparator();
  aboutAction = helpMenu->addAction(QStringLiteral("关于本软件"), &window, [&host] { host.showHelp(); });
}

// Ticks a format without clearing JPG, and any word other than these three leaves only JPG ticked.
// For example, "png" becomes "PNG" and ticks PNG beside JPG, while "jpg" changes nothing.
void PictureToolMenus::tickRemembered(const QString& word) {
  const QString last = word.toUpper();
  if (last == QLatin1String("BMP")) bmpFormatAction->setChecked(true);
  if (last == QLatin1String("GIF")) gifFormatAction->setChecked(true);
  if (last == QLatin1String("PNG")) pngFormatAction->setChecked(true);
}

// Checks exactly one action when word matches one of the four lower-case words, and clears all
// four when it matches none. "gif" leaves only the GIF action ticked, while "GIF" ticks nothing.
void PictureToolMenus::tickChosen(const QString& word) {
  const QList<QAction*> items{jpgFormatAction, pngFormatAction, gifFormatAction, bmpFormatAction};
  const QStringList words{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("bmp")};
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(words[i] == word);
}

}  // namespace mh::snapscale
