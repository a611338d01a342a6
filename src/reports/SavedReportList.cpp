#include "SavedReportList.h"

#include <QListWidget>

#include "ReportSession.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "records/ReportSchemeStore.h"

namespace mh::reports {

namespace {
const QString kWizardEntry = QStringLiteral("报表向导");
const QString kSchemePrefix = QStringLiteral("调用:");
}  // namespace

SavedReportList::SavedReportList(QListWidget& list, ReportSession& session, std::function<QString()> recordDatabasePath)
    : QObject(&list), list_(list), session_(session), path_(std::move(recordDatabasePath)) {
  connect(&list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { entryClicked(list_.row(item)); });
}

void SavedReportList::reFreshBB() {
  QStringList names;
  try {
    names = ReportSchemeStore(path_()).names();
  } catch (const dao::Error& e) {
    Dialogs::instance().message(QStringLiteral("报表方案无法读取：") + e.description(), QString(),
                                Dialogs::Icon::Warning, Dialogs::Buttons::Ok, list_.window());
  }
  list_.clear();
  list_.addItem(kWizardEntry);
  for (const QString& name : names) list_.addItem(kSchemePrefix + name);
  if (!names.isEmpty()) {
    place();
    list_.show();
  }
}

void SavedReportList::showFromToolbar() {
  if (list_.count() == 0) reFreshBB();
  place();
  list_.show();
  list_.raise();
}

void SavedReportList::place() {
  const QWidget* parent = list_.parentWidget();
  const int width = 220;
  const int height = qMin(24 * list_.count() + 8, parent ? parent->height() : 400);
  list_.resize(width, qMax(height, 40));
  if (parent) list_.move(qMax(0, parent->width() - width - 4), 0);
}

void SavedReportList::entryClicked(int row) {
  if (row < 0 || row >= list_.count()) return;
  const QString text = list_.item(row)->text();
  list_.clear();
  list_.hide();
  if (row == 0)
    session_.runWizard();
  else
    session_.runScheme(text.mid(kSchemePrefix.size()));
}

}  // namespace mh::reports
