// The main window's saved-report list (lst_RPT): "报表向导" and one "调用:" entry per saved scheme of the open bill type.
#include "SavedReportList.h"

#include <QListWidget>

#include "ReportHost.h"
#include "ReportSession.h"
#include "SavedReportListOwner.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "records/ReportSchemeStore.h"

namespace mh::reports {

namespace {
const QString kWizardEntry = QStringLiteral("报表向导");
const QString kSchemePrefix = QStringLiteral("调用:");
}  // namespace

SavedReportList::SavedReportList(SavedReportListOwner& owner, ReportSession& session, const ReportHost& host,
                                 QObject* parent)
    : QObject(parent), owner_(owner), session_(session), host_(host) {}

QListWidget& SavedReportList::list() {
  if (!list_) {
    list_ = &owner_.savedReportList();
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { entryClicked(list_->row(item)); });
  }
  return *list_;
}

void SavedReportList::reFreshBB() {
  QStringList names;
  try {
    names = ReportSchemeStore(host_.recordDatabasePath()).names();
  } catch (const dao::Error& e) {
    Dialogs::instance().message(QStringLiteral("报表方案无法读取：") + e.description(), QString(),
                                Dialogs::Icon::Warning, Dialogs::Buttons::Ok, list().window());
  }
  list().clear();
  list().addItem(kWizardEntry);
  for (const QString& name : names) list().addItem(kSchemePrefix + name);
  if (!names.isEmpty()) {
    place();
    list().show();
  }
}

void SavedReportList::showFromToolbar(QPoint anchor) {
  anchor_ = anchor;
  // Read again every time: a read that failed (the record database held by
  // another program) must not leave the list without its schemes, and a
  // scheme saved or deleted since the last showing belongs in it.
  reFreshBB();
  place();
  list().show();
  list().raise();
}

void SavedReportList::place() {
  const QWidget* parent = list().parentWidget();
  const int width = 220;
  int height = 24 * list().count() + 8;
  QPoint at = anchor_;
  if (parent) {
    // Kept inside the parent, so every entry can be reached.
    at.setX(qBound(0, at.x(), qMax(0, parent->width() - width)));
    at.setY(qBound(0, at.y(), qMax(0, parent->height() - 40)));
    height = qMin(height, parent->height() - at.y());
  }
  list().resize(width, qMax(height, 40));
  list().move(at);
}

void SavedReportList::entryClicked(int row) {
  if (row < 0 || row >= list().count()) return;
  const QString text = list().item(row)->text();
  list().clear();
  list().hide();
  if (row == 0)
    session_.runWizard();
  else
    session_.runScheme(text.mid(kSchemePrefix.size()));
}

}  // namespace mh::reports
