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
#ifdef MH_HAVE_PRINTING
#include <QTableWidget>
#include "printing/MainWindowSources.h"
#include "printing/PrintingSession.h"
#endif

namespace {

#ifdef MH_HAVE_PRINTING
// Printing reads the shown record from the blocks and batch records from the
// record grid; the serial number printed is the one stored with the record.
std::unique_ptr<mh::printing::PrintingSession> connectPrinting(mh::FrmMain& window) {
  namespace pr = mh::printing;
  pr::PrintSources sources;
  sources.shownRecord = [&window]() -> std::optional<pr::ShownRecord> {
    pr::ShownRecord shown;
    shown.record.id = window.state().mCurrentRecordId;
    shown.record.texts = pr::BlockWidgetTexts(window.TXT_mo);
    shown.newRecordPending = window.state().mNewRecordPending == -1;
    if (shown.newRecordPending) shown.record.id = 0;
    return shown;
  };
  sources.recordAtRow = [&window](int row) {
    return pr::RecordOfGridRow(*window.FLX->model(), row, window.openBill().tpl.count());
  };
  sources.showTexts = [&window](const QVector<QString>& texts) { pr::SetBlockWidgetTexts(window.TXT_mo, texts); };
  sources.photos = [&window](const mh::BillRecord& record) { return pr::StoredPhotos(window.openBill().tpl, record); };
  sources.signature = &pr::OperatorSignature;
  auto session = std::make_unique<pr::PrintingSession>(
      window.openBill(), std::move(sources),
      [](const QString& action, const QString& prompt) { return mh::admin::CheckPermission(action, prompt); },
      &window);
  mh::MainHooks& hooks = window.hooks();
  pr::PrintingSession* s = session.get();
  hooks.printBill = [s](qint32 record, qint16 copies) { return s->printBill(record, copies); };
  hooks.showCalibrationWizard = [s]() { s->showCalibrationWizard(); };
  hooks.batchPrint = [s, &window]() {
    s->batchPrint(qMax(0, window.FLX->model()->rowCount() - 1),
                  [&window](const QString& text) { window.setPanelText(1, text); });
  };
  return session;
}
#endif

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

  mh::FrmMain window;
  connectNeighbours(window);
#ifdef MH_HAVE_PRINTING
  const auto printing = connectPrinting(window);
#endif
  if (!window.load()) return 0;
  window.show();
  return app.exec();
}
