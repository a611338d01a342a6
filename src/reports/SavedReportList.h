#pragma once
// The main window's saved-report list (lst_RPT): "报表向导" and one
// "调用:" entry per saved scheme of the open bill type. A click starts the
// wizard or runs the scheme; the list hides after every click.
#include <QObject>
#include <QPoint>

class QListWidget;

namespace mh::reports {

class ReportHost;
class ReportSession;
class SavedReportListOwner;

class SavedReportList : public QObject {
  Q_OBJECT

 public:
  // owner: gives the list widget, made by the window when first asked for.
  // The owner, the session and the host (whose record database holds the
  // schemes) must outlive the list.
  SavedReportList(SavedReportListOwner& owner, ReportSession& session, const ReportHost& host, QObject* parent);

  // Fills the list from rpt (shows it when there is a scheme).
  void reFreshBB();
  // The record toolbar's report button: fills the list from rpt again and
  // shows it with its top-left corner at anchor (in the coordinates of the
  // list's parent; the record toolbar puts it at its batch-print button).
  void showFromToolbar(QPoint anchor);
  void entryClicked(int row);

 private:
  void place();
  // The list, asked of the window on first use (a window that never shows
  // it does not make it).
  QListWidget& list();

  SavedReportListOwner& owner_;
  QListWidget* list_ = nullptr;
  ReportSession& session_;
  const ReportHost& host_;
  QPoint anchor_;  // where the list opens
};

}  // namespace mh::reports
