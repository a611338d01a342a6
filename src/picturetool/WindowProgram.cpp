// The picture tool with its graphical platform, loaded by snapscale (see
// WindowEntry.h): without arguments it opens its window; with a command line
// it converts the picture or folder named there and ends without showing the
// window.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "BatchDialogs.h"
#include "BatchSizeDialog.h"
#include "ConsoleDialogs.h"
#include "DeferredDialogs.h"
#include "FillColour.h"
#include "PictureEngine.h"
#include "PictureToolWindow.h"
#include "QtBmpDecoder.h"
#include "UnattendedRun.h"
#include "WindowEntry.h"
#include "platform/ChineseDateFormats.h"
#include "platform/DialogPlacement.h"
#include "platform/QtTranslations.h"

namespace {

// The offscreen and minimal platforms show nothing: a box there would wait
// for an answer that never comes.
bool showsNoScreen() {
  return QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

}  // namespace

// Qt's BMP reader, for snapscale's own engine when it converts without the
// graphical platform (see BmpDecoder.h).
extern "C" __attribute__((visibility("default"))) bool mh_snapscale_decode_bmp(int fd, mh::snapscale::BmpPixels* out) {
  return mh::snapscale::DecodeBmpWithQt(fd, out);
}

// The boxes of a conversion that ran without the graphical platform (see
// snapscale's main), shown once it is over.
extern "C" __attribute__((visibility("default"))) int mh_snapscale_show_kept_boxes(
    int argc, char** argv, const mh::snapscale::DeferredDialogs* kept, int code) {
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

extern "C" __attribute__((visibility("default"))) int mh_snapscale_window_main(int argc, char** argv) {
  // A run started without a desktop session (a script, a service) still
  // converts; boxes then go nowhere instead of stopping the tool.
  const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (noDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  mh::ChineseDateFormats chineseDates;
  QApplication app(argc, argv);
  chineseDates.settle();
  mh::InstallChineseTranslations(app);
  mh::DialogPlacement::install();
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  mh::snapscale::PictureEngine::start();
  // Fills follow the palette as the colour buttons show it.
  mh::snapscale::PictureEngine engine(&mh::snapscale::DecodeBmpWithQt, &mh::snapscale::FillColour::systemColour);
  if (arguments.isEmpty()) {
    if (noDisplay) {
      std::fputs("snapscale: 没有可用的显示，无法打开窗口。\n", stderr);
      return 1;
    }
    mh::snapscale::PictureToolWindow window(engine);
    window.show();
    return app.exec();
  }
  // Without a screen a box would wait for an answer that never comes: the
  // result, the warnings and the batch summary then go to standard error.
  // Nobody could choose a size mode in the batch dialog either: a folder is
  // then refused, and the run's own line says why.
  const bool noScreen = showsNoScreen();
  if (noScreen) {
    mh::Dialogs::install(std::make_shared<mh::snapscale::ConsoleDialogs>());
    return mh::snapscale::UnattendedRun::run(engine, arguments, mh::snapscale::UnattendedRun::BatchStarter());
  }
  mh::snapscale::BatchDialogs batch(engine);
  return mh::snapscale::UnattendedRun::run(
      engine, arguments,
      mh::snapscale::UnattendedRun::BatchStarter([&batch](const QString& folder,
                                                          const QList<mh::snapscale::BatchEntry>& entries,
                                                          const mh::snapscale::ConversionSettings& settings) {
        return batch.start(folder, entries, settings, true);
      }));
}
