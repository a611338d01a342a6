// Exporting a grid to a spreadsheet workbook the user chooses: the save dialog, the writing with a progress
// dialog that can cancel it, and the finished workbook opened with the desktop's program.
#include "GridExport.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QUrl>

#include "ShellFolders.h"
#include "XlsxGridWriter.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace mh {

QString GridExportFileName(const QString& name, const QDate& date) {
  return name + QLatin1Char('_') + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xlsx");
}

GridExportOutcome ExportGridToExcel(QWidget* owner, const GridRowSource& source, const QString& defaultName) {
  QString path = ShowFileDialog(owner, defaultName, QStringLiteral("导出到Excel文件"),
                                FileFilter(QStringLiteral("Excel 工作簿"), {QStringLiteral("xlsx")}), true);
  if (path.isEmpty()) return GridExportOutcome::Cancelled;
  if (QFileInfo(path).suffix().isEmpty()) {
    // The dialog asked about the name typed, not about this one.
    path += QStringLiteral(".xlsx");
    if (QFileInfo::exists(path) &&
        !dialogs().askYesNo(QDir::toNativeSeparators(path) + QStringLiteral(" 已存在。\r\n要替换它吗？"),
                            QStringLiteral("请确认")))
      return GridExportOutcome::Cancelled;
  }

  QProgressDialog progress(QStringLiteral("正在导出到 %1 ...").arg(QFileInfo(path).fileName()), QStringLiteral("取消"),
                           0, int(std::min<qint64>(source.rowCount(), INT_MAX)), DialogOwner(owner));
  progress.setWindowTitle(QString::fromUtf8(kProgramTitle));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  progress.setValue(0);
  QElapsedTimer sincePaint;
  sincePaint.start();
  const XlsxWriteResult written = WriteGridXlsx(path, source, [&](qint64 rows) {
    // The window keeps painting and the cancel button answers.
    if (sincePaint.elapsed() >= 50) {
      progress.setValue(int(std::min<qint64>(rows, progress.maximum())));
      QCoreApplication::processEvents();
      sincePaint.restart();
    }
    return !progress.wasCanceled();
  });
  progress.reset();
  if (written.cancelled) return GridExportOutcome::Cancelled;
  if (!written.ok()) {
    dialogs().error(QStringLiteral("遭遇错误：") + written.error);
    return GridExportOutcome::Failed;
  }
  // Headless (tests, a server session) there is no desktop to open it on.
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  return GridExportOutcome::Written;
}

}  // namespace mh
