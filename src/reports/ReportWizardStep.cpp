#include "ReportWizardStep.h"

#include <QLabel>
#include <QListWidgetItem>

namespace mh::reports {

ReportWizardStep::ReportWizardStep(int step, const QString& objectName, const QString& styleSheet, QWidget* parent)
    : QDialog(parent), step_(step) {
  setObjectName(objectName);
  setWindowTitle(QStringLiteral("报表制作向导 之 %1/3").arg(step));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(640, 313);
  setStyleSheet(
      QStringLiteral("QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a5a5a, "
                     "stop:1 #9a9a9a); }") +
      styleSheet);
}

QLabel* ReportWizardStep::makeHeadline() {
  auto* header = new QLabel(QStringLiteral("报表制作向导  之 %1/3").arg(step_), this);
  header->setStyleSheet(QStringLiteral("color: white; font-size: 16pt;"));
  return header;
}

void ReportWizardStep::leave(ReportStepResult how) {
  result_ = how;
  if (how == ReportStepResult::Cancel)
    reject();
  else
    accept();
}

QString ReportWizardStep::MnemonicOfEntry(const QListWidgetItem* item) {
  const QString text = item->text();
  return text.mid(text.indexOf(u'.') + 1);
}

}  // namespace mh::reports
