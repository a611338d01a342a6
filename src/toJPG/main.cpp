// snapscale: the picture tool. Without arguments it opens its window; with a
// command line it converts the picture or folder named there and ends
// without showing the window.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "BMP2JPG.h"
#include "BatchDialogs.h"
#include "ConsoleDialogs.h"
#include "DeferredDialogs.h"
#include "FrmBat.h"
#include "PictureEngine.h"
#include "UnattendedRun.h"
#include "platform/QtTranslations.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The offscreen and minimal platforms show nothing: a box there would wait
// for an answer that never comes.
bool showsNoScreen() {
  return QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

// A run that converts one picture and shows no result box, as the main
// program starts the tool for its logo: it starts no graphical platform, which
// would cost more than the conversion of a small picture. A box it still has
// to show (a switch it cannot read, a file it cannot write) comes once the
// conversion is over, on the screen when there is one.
int convertWithoutWindow(int argc, char** argv, const QStringList& arguments, bool noDisplay) {
  auto kept = std::make_shared<mh::snapscale::DeferredDialogs>();
  int code = 1;
  {
    QCoreApplication app(argc, argv);
    mh::snapscale::PictureEngine::start();
    mh::Dialogs::install(kept);
    code = mh::snapscale::UnattendedRun::run(arguments, mh::snapscale::UnattendedRun::BatchStarter());
    mh::Dialogs::install(nullptr);
  }
  if (kept->boxes().isEmpty()) return code;
  if (noDisplay) {
    mh::snapscale::ConsoleDialogs console;
    kept->showIn(console);
    return code;
  }
  QApplication app(argc, argv);
  mh::InstallChineseTranslations(app);
  if (showsNoScreen()) {
    mh::snapscale::ConsoleDialogs console;
    kept->showIn(console);
  } else {
    kept->showIn(mh::dialogs());
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // A run started without a desktop session (a script, a service) still
  // converts; boxes then go nowhere instead of stopping the tool.
  const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  {
    const QStringList arguments = argumentsOf(argc, argv);
    if (!arguments.isEmpty() && mh::snapscale::UnattendedRun::showsNoResult(arguments))
      return convertWithoutWindow(argc, argv, arguments, noDisplay);
  }
  if (noDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mh::InstallChineseTranslations(app);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  mh::snapscale::PictureEngine::start();
  if (arguments.isEmpty()) {
    if (noDisplay) {
      std::fputs("snapscale: 没有可用的显示，无法打开窗口。\n"
                 "usage: snapscale \"<picture>\" [/q<quality>/w<width>/h<height>/r<0|1>] | snapscale <folder>\n",
                 stderr);
      return 1;
    }
    mh::snapscale::BMP2JPG window;
    window.show();
    return app.exec();
  }
  // Without a screen a box would wait for an answer that never comes: the
  // result, the warnings and the batch summary then go to standard error.
  // With no screen to show the batch dialog on nobody can choose a size mode
  // either: a folder is then left alone.
  const bool noScreen = showsNoScreen();
  if (noScreen) mh::Dialogs::install(std::make_shared<mh::snapscale::ConsoleDialogs>());
  mh::snapscale::BatchDialogs batch(nullptr, [noScreen](mh::snapscale::FrmBat& dialog) {
    if (!noScreen) {
      dialog.exec();
      return;
    }
    std::fputs("snapscale: no display for the batch dialog; nothing converted\n", stderr);
  });
  return mh::snapscale::UnattendedRun::run(
      arguments, mh::snapscale::UnattendedRun::BatchStarter(
                     [&batch](const QString& folder, const QList<mh::snapscale::BatchEntry>& entries) {
                       return batch.start(folder, entries);
                     }));
}
