#include "ReportWizardStep.h"

#include <QLabel>
#include <QListWidgetItem>

#include "common/Gradients.h"

namespace mh::reports {

ReportWizardStep::ReportWizardStep(int step, const QString& objectName, const QString& styleSheet, QWidget* parent)
    : QDialog(parent), step_(step) {
  setObjectName(objectName);
  setWindowTitle(QStringLiteral("报表制作向导 之 %1/3").arg(step));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(kReportStepWidth, kReportStepHeight);
  KeepGradientRows(*this);
  if (!styleSheet.isEmpty()) setStyleSheet(styleSheet);
}

QLabel* ReportWizardStep::makeHeadline() {
  auto* header = new QLabel(QStringLiteral("报表制作向导  之 %1/3").arg(step_), this);
  // The header picture: the white step number on a dark strip.
  header->setObjectName(QStringLiteral("headerPicture"));
  header->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; background: rgb(40, 90, 160); padding: 4px;"));
  return header;
}

void ReportWizardStep::leave(ReportStepResult how) {
  result_ = how;
  if (how == ReportStepResult::Cancel)
    reject();
  else
    accept();
}

QString ReportWizardStep::mnemonicOfEntry(const QListWidgetItem* item) {
  const QString text = item->text();
  return text.mid(text.indexOf(u'.') + 1);
}

}  // namespace mh::reports
