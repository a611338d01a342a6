// 墨衡票印通: the program the user starts. It sets this computer up once and
// starts the main program.
#include <QApplication>
#include <QTimer>

#include "EnvironmentLauncher.h"
#include "LauncherSplash.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/QtTranslations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(mh::kProgramTitle));
  // Its boxes (a missing component, an unreadable folder) speak Chinese too.
  mh::InstallChineseTranslations(app);
  mh::DialogPlacement::install();

  mh::launcher::LauncherSplash splash;
  mh::launcher::EnvironmentLauncher launcher(mh::launcher::EnvironmentLauncher::Settings{}, &splash);
  launcher.load();

  int exitCode = 0;
  splash.show();
  QTimer::singleShot(0, [&] {
    const auto outcome = launcher.run();
    exitCode = outcome == mh::launcher::EnvironmentLauncher::Outcome::MainProgramStarted ? 0 : 1;
    QApplication::quit();
  });
  app.exec();
  return exitCode;
}
