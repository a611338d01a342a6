// The main program: one running copy, the main window loaded in its order,
// and the other subsystems of this build connected to it.
#include <QApplication>

#include "FrmMain.h"
#include "PlatformSetup.h"
#include "ProductInfo.h"
#include "SingleInstance.h"
#include "platform/PathRules.h"

#include "admin/Permission.h"
#include "admin/StartupLogin.h"
#if MH_HAVE_BILLTYPES
#include "billtypes/FrmPJdl.h"
#endif

namespace {

void connectNeighbours(mh::FrmMain& window) {
  mh::MainHooks& hooks = window.hooks();
  hooks.checkPermission = [](const QString& action, const QString& prompt) {
    return mh::admin::CheckPermission(action, prompt);
  };
  hooks.startupLogin = [](QString& caption) {
    const mh::admin::StartupLoginResult result = mh::admin::RunStartupLogin();
    caption = result.userCaption;
    return result.proceed;
  };
#if MH_HAVE_BILLTYPES
  static mh::billtypes::WizardServices wizard;
  wizard.checkPermission = hooks.checkPermission;
  wizard.refreshTree = [&window] { window.refreshTree(); };
  wizard.owner = &window;
  wizard.openBill = &window.openBill();
  hooks.showCategoryDialog = [] { mh::billtypes::ShowCategoryDialog(wizard); };
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("MHPYT"));
  QApplication::setApplicationVersion(mh::product::VersionText());
  // The window may be put away into the tray; only the exit sequence quits.
  QApplication::setQuitOnLastWindowClosed(false);

  // A second copy ends at once and leaves the running one as it is.
  mh::SingleInstance instance(mh::paths::programFolder());
  if (!instance.tryAcquire()) return 0;

  mh::InstallChineseTranslations(app);
  mh::InstallFontSubstitutes();

  // The bill type open in the window, shared by the designer, record entry
  // and printing.
  mh::OpenBill openBill;
  mh::FrmMain window(nullptr, &openBill);
  connectNeighbours(window);
  if (!window.load()) return 0;
  window.show();
  return app.exec();
}
