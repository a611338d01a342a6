#include "RightsDialog.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace mh::admin {

RightsDialog::RightsDialog(const QString& setter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("RightsDialog"));
  setWindowTitle(QStringLiteral("权限控制"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 5595 x 6060 twips at 15 twips a pixel.
  setFixedSize(373, 404);

  QFont listFont(QStringLiteral("宋体"));
  listFont.setPointSizeF(10.5);
  auto* Label1 = new QLabel(QStringLiteral("将以下功能设置为特权用户专享："), this);
  Label1->setFont(listFont);
  List1 = new QListWidget(this);
  List1->setFont(listFont);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("关闭"), this);
  lblSetter = new QLabel(QStringLiteral("设置者:") + setter, this);
  lblSetter->setStyleSheet(QStringLiteral("color: grey;"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0, 1, 2);
  layout->addWidget(List1, 1, 0, 3, 1);
  layout->addWidget(Command1, 1, 1, Qt::AlignTop);
  layout->addWidget(Command2, 2, 1, Qt::AlignTop);
  layout->setRowStretch(3, 1);
  layout->addWidget(lblSetter, 4, 0, 1, 2);

  connect(Command1, &QPushButton::clicked, this, &RightsDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &RightsDialog::Command2_Click);

  loaded_ = controller_.load();
  for (const RightsItem& item : controller_.items()) {
    auto* entry = new QListWidgetItem(item.action, List1);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    entry->setCheckState(item.reserved ? Qt::Checked : Qt::Unchecked);
  }
}

void RightsDialog::Command1_Click() {
  auto& items = controller_.items();
  for (int i = 0; i < items.size() && i < List1->count(); ++i)
    items[i].reserved = List1->item(i)->checkState() == Qt::Checked;
  if (controller_.confirm(lblSetter->text())) accept();
}

void RightsDialog::Command2_Click() { reject(); }

void RightsDialog::paintEvent(QPaintEvent* event) {
  // The dialogs' gradient background: one line per pixel row.
  QPainter painter(this);
  for (int y = 0; y <= height(); ++y) {
    painter.setPen(QColor(qMin(255, qAbs(255 - y)), 222, 222));
    painter.drawLine(0, y, width(), y);
  }
  QDialog::paintEvent(event);
}

void ShowRightsDialog(const QString& setter, QWidget* parent) {
  RightsDialog dialog(setter, parent);
  if (dialog.loaded()) dialog.exec();
}

}  // namespace mh::admin
