// The main program: one running copy, the main window loaded in its order,
// and the other subsystems of this build connected to it.
#include <QApplication>

#include "FrmMain.h"
#include "PlatformSetup.h"
#include "ProductInfo.h"
#include "SingleInstance.h"
#include "platform/PathRules.h"

#include "admin/Permission.h"
#include "admin/SignatureOwner.h"
#include "admin/StartupLogin.h"
#include "designer/DesignerController.h"
#include "designer/model/OpenBill.h"
#if MH_HAVE_RECORDENTRY
#include "records/entry/RecordEntry.h"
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

  mh::DesignerController& designer = window.designer();
  hooks.openBillType = [&designer](const QString& code) { return designer.OpenBillType(code); };
  hooks.addNEWzk = [&designer](mh::BlockInsertion mode) { designer.addNEWzk(mode); };
  hooks.saveTemplate = [&designer] { return designer.SaveTemplate(); };
  // A signature goes into a block only after its owner proved his password.
  designer.setSignatureCheck([](const QString& reason, QString& operatorName) {
    const mh::admin::OperatorProof proof = mh::admin::VerifyOperator(reason);
    if (!proof.verified) return false;
    operatorName = proof.operatorName;
    return true;
  });
#if MH_HAVE_RECORDENTRY
  // Record entry lives as long as the window (its child) and follows the
  // designer's opening of a bill type, so it is connected after the designer.
  (new mh::RecordEntry(window))->connectHooks(hooks);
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

  // The open bill type, shared by the designer, record entry and printing.
  mh::OpenBill bill;
  mh::FrmMain window(nullptr, &bill);
  connectNeighbours(window);
  if (!window.load()) return 0;
  window.show();
  return app.exec();
}
