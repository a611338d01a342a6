// What the three steps of the report wizard share: a borderless 640 x 313 dialog on a grey gradient titled "报表制作向导 之
// n/3", its headline, and how it was left.
#include "ReportWizardStep.h"

#include <QLabel>
#include <QLayout>
#include <QListWidgetItem>

#include "ReportHeaderPicture.h"
#include "common/Gradients.h"

namespace mh::reports {

ReportWizardStep::ReportWizardStep(int step, const QString& objectName, QWidget* parent)
    : QDialog(parent), step_(step) {
  setObjectName(objectName);
  setWindowTitle(QStringLiteral("报表制作向导 之 %1/3").arg(step));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(kReportStepWidth, kReportStepHeight);
  KeepGradientRows(*this);
}

QWidget* ReportWizardStep::makeHeadline(QLayout& body) {
  // Across the whole top edge; the step's controls stand below it.
  auto* header = new ReportHeaderPicture(QStringLiteral("报表制作向导"), this);
  header->setGeometry(0, 0, width(), ReportHeaderPicture::kHeight);
  const QMargins margins = body.contentsMargins();
  body.setContentsMargins(margins.left(), ReportHeaderPicture::kHeight + 6, margins.right(), margins.bottom());
  // The step, in white beside the picture's title.
  auto* stepLabel = new QLabel(QStringLiteral("之 %1/3").arg(step_), header);
  stepLabel->setObjectName(QStringLiteral("stepLabel"));
  QFont f(QStringLiteral("黑体"));
  f.setPixelSize(18);
  stepLabel->setFont(f);
  stepLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  stepLabel->adjustSize();
  stepLabel->move(header->titleRight() + 10, (ReportHeaderPicture::kHeight - stepLabel->height()) / 2);
  return header;
}

void ReportWizardStep::leave(ReportStepResult how) {
  result_ = how;
  if (how == ReportStepResult::Cancel)
    reject();
  else
    accept();
}

void ReportWizardStep::writeInWhite(QWidget& control) { control.setStyleSheet(QStringLiteral("color: white;")); }

QString ReportWizardStep::mnemonicOfEntry(const QListWidgetItem* item) {
  const QString text = item->text();
  return text.mid(text.indexOf(u'.') + 1);
}

}  // namespace mh::reports
