#include "RestoreDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "OffTheWindowThread.h"
#include "common/Gradients.h"

namespace mh::admin {

RestoreDialog::RestoreDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("RestoreDialog"));
  setWindowTitle(QStringLiteral("软件恢复"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 4800 x 5520 twips at 15 twips a pixel.
  setFixedSize(320, 368);

  Command3 = new QPushButton(QStringLiteral("选择目录..."), this);
  Command4 = new QPushButton(QStringLiteral("全选"), this);
  Command5 = new QPushButton(QStringLiteral("反选"), this);
  Command6 = new QPushButton(QStringLiteral("全否"), this);
  List1 = new QListWidget(this);
  Command1 = new QPushButton(QStringLiteral("恢复(&R)"), this);
  Command2 = new QPushButton(QStringLiteral("关闭(&C)"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Command3, 0, 0);
  layout->addWidget(Command4, 0, 1);
  layout->addWidget(Command5, 0, 2);
  layout->addWidget(Command6, 0, 3);
  layout->addWidget(List1, 1, 0, 1, 4);
  layout->addWidget(Command1, 2, 0, 1, 2);
  layout->addWidget(Command2, 2, 2, 1, 2);

  connect(Command3, &QPushButton::clicked, this, [this] {
    controller_.chooseFolder();
    showItems();
  });
  connect(Command4, &QPushButton::clicked, this, [this] {
    if (controller_.tickAll()) showItems();
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    readTicks();
    if (controller_.invertTicks()) showItems();
  });
  connect(Command6, &QPushButton::clicked, this, [this] {
    if (controller_.untickAll()) showItems();
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    readTicks();
    hide();
    if (controller_.restore()) accept();
    else show();
  });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  progressWindow_ = new QDialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  progressWindow_->setWindowTitle(QStringLiteral("软件恢复"));
  progressWindow_->setWindowModality(Qt::ApplicationModal);
  progressWindow_->setFixedSize(292, 90);
  progressText_ = new QLabel(progressWindow_);
  progressText_->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(progressWindow_))->addWidget(progressText_);
  controller_.progress = [this](const QString& text) {
    if (text.isEmpty()) {
      progressWindow_->hide();
      return;
    }
    progressText_->setText(text);
    progressWindow_->show();
  };
  controller_.execute = RunOffTheWindowThread;
}

void RestoreDialog::readTicks() {
  auto& items = controller_.items();
  for (int i = 0; i < items.size() && i < List1->count(); ++i)
    items[i].ticked = List1->item(i)->checkState() == Qt::Checked;
}

void RestoreDialog::showItems() {
  List1->clear();
  for (const RestoreItem& item : controller_.items()) {
    auto* entry = new QListWidgetItem(item.label, List1);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    entry->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void RestoreDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGradientColumns(painter, size());
  QDialog::paintEvent(event);
}

void ShowRestoreDialog(const std::function<void(const QStringList&)>& afterRestore, QWidget* parent) {
  RestoreDialog dialog(parent ? parent : QApplication::activeWindow());
  dialog.controller().afterRestore = afterRestore;
  dialog.exec();
}

}  // namespace mh::admin
