// The main program: one running copy, the main window loaded in its order,
// and every subsystem composed around it.
#include <QApplication>
#include <QTimer>

#include "FontConfigPreload.h"
#include "MainProgram.h"
#include "PlatformSetup.h"
#include "SingleInstance.h"
#include "admin/RestoreJournal.h"
#include "common/DbFiles.h"
#include "common/ProductInfo.h"
#include "platform/ChineseDateFormats.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/StartupHeap.h"

int main(int argc, char* argv[]) {
  mh::StartupHeap::reserveWithLargePages();
  mh::FontConfigPreload fontConfig;
  mh::ChineseDateFormats chineseDates;
  QApplication app(argc, argv);
  chineseDates.settle();
  // Before the first box: its buttons read 确定, not OK.
  mh::InstallChineseTranslations(app);
  QApplication::setApplicationName(QStringLiteral("MHPYT"));
  QApplication::setApplicationVersion(mh::product::VersionText());
  // The window may be put away into the tray; only the exit sequence quits.
  QApplication::setQuitOnLastWindowClosed(false);

  // A second copy ends at once and leaves the running one as it is; only
  // when that copy runs out of this user's sight (another user, another
  // session) is the user told who has the program folder.
  mh::SingleInstance instance(mh::paths::programFolder());
  if (!instance.tryAcquire()) {
    if (!instance.heldInThisSession()) mh::dialogs().warn(instance.refusalMessage());
    return 0;
  }
  // A restore the last run did not finish is finished or undone before any
  // database is opened.
  const QString interruptedRestore = mh::admin::RestoreJournal::resumeInterrupted();
  if (!interruptedRestore.isEmpty()) mh::dialogs().warn(interruptedRestore);
  const QStringList keptBackupSets = mh::RemoveUnfinishedWrites();
  if (!keptBackupSets.isEmpty()) mh::dialogs().warn(keptBackupSets.join(QLatin1Char('\n')));

  fontConfig.wait();
  mh::InstallFontSubstitutes();
  mh::DialogPlacement::install();

  mh::MainProgram program;
  if (!program.start()) return 0;
  // Once the window is up, the heap goes back to its usual settings.
  QTimer::singleShot(0, [] { mh::StartupHeap::settle(); });
  return app.exec();
}
