#pragma once
// The result window: the report's title (editable), its grid and the
// buttons to export it, show its SQL text, save it as a scheme, delete a
// saved scheme and close.
#include <QDialog>
#include <array>
#include <memory>

#include "NamePrompt.h"
#include "ReportGrid.h"
#include "ReportScheme.h"
#include "records/ReportSchemeStore.h"

class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolButton;

namespace mh::reports {

struct ReportShown {
  ReportGrid grid;
  QString title;
  QString sqlText;
  bool conditionActive = false;
  QString recordDatabasePath;
  // The scheme the report was computed from, and its condition as the rpt
  // row stores it.
  ReportScheme scheme;
  QString conditionText;
  // Asks the scheme's name, offering the last name accepted.
  std::shared_ptr<NamePrompt> namePrompt = std::make_shared<NamePrompt>();

  // The rpt row of the report under a name, with the grid's captions.
  StoredReportScheme storedAs(const QString& name, const QStringList& captions) const;
};

class ReportResultWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ReportResultWindow(ReportShown shown, QWidget* parent = nullptr);

  QLineEdit* titleBox() const { return title_; }
  QTableWidget* grid() const { return grid_; }
  QListWidget* schemeList() const { return schemes_; }

  // The captions of the grid's columns, the row labels' first.
  QStringList captions() const;
  void saveScheme();
  void showSchemesToDelete();

 private:
  void schemeClicked(int row);

  ReportShown shown_;
  QLineEdit* title_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QListWidget* schemes_ = nullptr;
  // The header's buttons, left to right.
  QToolButton* exportButton_ = nullptr;
  QToolButton* sqlButton_ = nullptr;
  QToolButton* saveButton_ = nullptr;
  QToolButton* deleteButton_ = nullptr;
  QToolButton* closeButton_ = nullptr;
};

}  // namespace mh::reports
