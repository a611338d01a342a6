// The rights dialog "权限控制": every reservable action with a tick box, ticked = reserved to privileged operators.
#include "RightsDialog.h"
#include "platform/DialogPlacement.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace mh::admin {

RightsDialog::RightsDialog(const QString& setter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("RightsDialog"));
  setWindowTitle(QStringLiteral("权限控制"));
  // Takes the icon of the parent's top-level window; without a parent the default stays.
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 5595 x 6060 twips at 15 twips a pixel.
  setFixedSize(373, 404);

  QFont listFont(QStringLiteral("宋体"));
  listFont.setPointSizeF(10.5);
  auto* headingLabel = new QLabel(QStringLiteral("将以下功能设置为特权用户专享："), this);
  headingLabel->setFont(listFont);
  actionList = new QListWidget(this);
  actionList->setFont(listFont);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  closeButton = new QPushButton(QStringLiteral("关闭"), this);
  setterLabel = new QLabel(QStringLiteral("设置者:") + setter, this);
  setterLabel->setStyleSheet(QStringLiteral("color: grey;"));

  // Row 0 holds the heading across both columns, rows 1 to 3 the list on the left with the two
  // buttons at the top of rows 1 and 2, row 3 stretches to take spare height, and row 4 holds the
  // setter label across both columns.
  auto* layout = new QGridLayout(this);
  layout->addWidget(headingLabel, 0, 0, 1, 2);
  layout->addWidget(actionList, 1, 0, 3, 1);
  layout->addWidget(okButton, 1, 1, Qt::AlignTop);
  layout->addWidget(closeButton, 2, 1, Qt::AlignTop);
  layout->setRowStretch(3, 1);
  layout->addWidget(setterLabel, 4, 0, 1, 2);

  connect(okButton, &QPushButton::clicked, this, &RightsDialog::confirm);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

  // Loading runs here, so loaded() is known before the dialog is shown; a failure was already
  // reported and leaves the list empty.
  loaded_ = controller_.load();
  for (const RightsItem& item : controller_.items()) {
    auto* entry = new QListWidgetItem(item.action, actionList);
    // Checkable but not editable: the operator can tick or untick an action, not rename it.
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    entry->setCheckState(item.reserved ? Qt::Checked : Qt::Unchecked);
  }
}

void RightsDialog::confirm() {
  auto& items = controller_.items();
  // Rows were added in the same order as items, so index i matches; stopping at the shorter count
  // keeps both lookups in range.
  for (int i = 0; i < items.size() && i < actionList->count(); ++i)
    items[i].reserved = actionList->item(i)->checkState() == Qt::Checked;
  // Closes only when the write succeeded; otherwise the dialog stays open with the ticks as they
  // were.
  if (controller_.confirm(setterLabel->text())) accept();
}

void RightsDialog::paintEvent(QPaintEvent* event) {
  // The dialogs' gradient background: one line per pixel row.
  QPainter painter(this);
  // Red falls from 255 at the top to 0 at row 255, then rises again: y = 100 gives 155, y = 300
  // gives 45; green and blue stay 222.
  for (int y = 0; y <= height(); ++y) {
    painter.setPen(QColor(qMin(255, qAbs(255 - y)), 222, 222));
    painter.drawLine(0, y, width(), y);
  }
  QDialog::paintEvent(event);
}

void ShowRightsDialog(const QString& setter, QWidget* parent) {
  RightsDialog dialog(setter, parent);
  // A dialog whose loading failed is never shown; the user has already been told why.
  if (dialog.loaded()) dialog.exec();
}

}  // namespace mh::admin
