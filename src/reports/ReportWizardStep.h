#pragma once
// What the three steps of the report wizard share: a borderless 640 x 313
// dialog on a grey gradient titled "报表制作向导 之 n/3", its headline, and
// how it was left.
#include <QDialog>

#include "ReportStepResult.h"

class QLabel;
class QLayout;
class QListWidgetItem;

namespace mh::reports {

// Every step of the wizard has this size and stands centred over the main
// window; the result window takes the same place.
inline constexpr int kReportStepWidth = 640;
inline constexpr int kReportStepHeight = 313;

class ReportWizardStep : public QDialog {
  Q_OBJECT

 public:
  ReportStepResult result() const { return result_; }

 protected:
  ReportWizardStep(int step, const QString& objectName, QWidget* parent);

  // The header picture titled "报表制作向导" with the white "之 n/3" beside
  // the title, across the top; body, the step's layout, starts below it.
  QWidget* makeHeadline(QLayout& body);
  // Ends the step: accepted unless cancelled.
  void leave(ReportStepResult how);
  // Writes a label, check box or option button of the step in white. The
  // colour is the control's own: a sheet on the step would reach the boxes
  // it opens too, white on their light grey.
  static void writeInWhite(QWidget& control);
  // An entry "n.mnemonic" of the block lists: its text after the first ".".
  static QString mnemonicOfEntry(const QListWidgetItem* item);

 private:
  int step_;
  ReportStepResult result_ = ReportStepResult::Cancel;
};

}  // namespace mh::reports
