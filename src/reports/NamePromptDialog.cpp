// The borderless prompt NamePrompt shows: the blue two-line question over a gradient inside a light grey frame, a box
// for the name and 确定(&O) / 放弃(&A).
#include "NamePromptDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "platform/Dialogs.h"

namespace mh {

namespace {
// The frame along the window's edge.
const QColor kFrameColour(192, 192, 192);
}  // namespace

// Without a frame there is no title bar; Esc still closes the dialog through QDialog's reject. The
// offered name fills the box beforehand.
NamePromptDialog::NamePromptDialog(const QString& question, const QString& offered, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("NamePromptDialog"));
  setFixedSize(417, 112);
  // The callers break their two lines the way the stored texts do.
  questionLabel = new QLabel(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  questionLabel->setObjectName(QStringLiteral("questionLabel"));
  questionLabel->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
  questionLabel->setWordWrap(true);
  // Exactly two lines plus two pixels high, so the layout does not change with the question's
  // length; a third line would be cut off.
  questionLabel->setFixedHeight(2 * questionLabel->fontMetrics().lineSpacing() + 2);
  nameEdit = new QLineEdit(offered, this);
  nameEdit->setObjectName(QStringLiteral("nameEdit"));
  okButton = new QPushButton(QStringLiteral("确定(&O)"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  // As default button, 确定 takes Enter pressed in the name box, which goes through the overridden
  // accept.
  okButton->setDefault(true);
  abandonButton = new QPushButton(QStringLiteral("放弃(&A)"), this);
  abandonButton->setObjectName(QStringLiteral("abandonButton"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(abandonButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(questionLabel);
  layout->addWidget(nameEdit);
  layout->addLayout(buttons);

  connect(okButton, &QPushButton::clicked, this, &NamePromptDialog::accept);
  connect(abandonButton, &QPushButton::clicked, this, &NamePromptDialog::reject);
}

QString NamePromptDialog::answer() const { return nameEdit->text().trimmed(); }

void NamePromptDialog::accept() {
  // The focus is set before the warning and again after it, since the warning box takes the focus
  // while it is open.
  if (answer().isEmpty()) {
    nameEdit->setFocus(Qt::OtherFocusReason);
    dialogs().warn(QStringLiteral("此处不能为空白"));
    nameEdit->setFocus(Qt::OtherFocusReason);
    return;
  }
  QDialog::accept();
}

void NamePromptDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGradientRows(painter, size());
  painter.setPen(kFrameColour);
  // The rectangle is shrunk by one pixel so the right and bottom edges of the frame fall inside
  // the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(event);
}

void NamePromptDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set after the base showEvent so the focus lands in the box, not on the default button.
  nameEdit->setFocus(Qt::OtherFocusReason);
}

}  // namespace mh
