// The exit dialog: save first? back up, and where to? A thin view over ExitDialogController; the exit sequence acts on
// its ExitChoice.
#include "ExitDialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Skin.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"
#include "platform/DialogPlacement.h"

namespace mh::admin {
namespace {

QToolButton* pictureButton(QWidget* parent, const QString& picture, const QString& tip) {
  auto* button = new QToolButton(parent);
  // The skin's pictures carry their caption: shown at their own size, not
  // squeezed into a square where the caption cannot be read.
  const QPixmap pixmap(SkinFile(picture));
  button->setIcon(QIcon(pixmap));
  button->setIconSize(pixmap.isNull() ? QSize(24, 24) : pixmap.size());
  button->setAutoRaise(true);
  button->setToolTip(tip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

ExitDialog::ExitDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("ExitDialog"));
  setModal(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  WindowDrag::install(this);
  // 6375 x 4215 twips at 15 twips a pixel.
  setFixedSize(425, 281);

  bannerPicture = new QLabel(this);
  QPixmap header(SkinFile(QStringLiteral("login.jpg")));
  // The banner strip is lower than the picture at this width: keep its middle,
  // where the title stands, rather than its top, which cut the title in half.
  if (!header.isNull()) {
    const QPixmap wide = header.scaledToWidth(421, Qt::SmoothTransformation);
    bannerPicture->setPixmap(wide.copy(0, std::max(0, (wide.height() - 60) / 2), 421, 60));
  }
  WindowDrag::install(bannerPicture, this);

  auto* titleLabel = new QLabel(QStringLiteral("退出前请确认："), this);
  QFont titleFont = titleLabel->font();
  titleFont.setPointSizeF(15.75);
  titleFont.setBold(true);
  titleLabel->setFont(titleFont);
  titleLabel->setStyleSheet(QStringLiteral("color: blue;"));

  saveFirstCheckBox = new QCheckBox(QStringLiteral("自动保存已修改的打印数据。"), this);
  saveFirstCheckBox->setStyleSheet(QStringLiteral("color: blue;"));
  showSaveInfoCheckBox = new QCheckBox(QStringLiteral("显示保存成功信息。"), this);
  // Hidden, it keeps its row: the boxes below stay where the user aims, so a
  // click after ticking 自动保存 never lands on the next box.
  QSizePolicy keepRow = showSaveInfoCheckBox->sizePolicy();
  keepRow.setRetainSizeWhenHidden(true);
  showSaveInfoCheckBox->setSizePolicy(keepRow);
  backUpCheckBox = new QCheckBox(QStringLiteral("每次退出都备份。"), this);
  backUpCheckBox->setStyleSheet(QStringLiteral("color: blue;"));
  backupFolderLabel = new QLabel(QStringLiteral("退出时备份环境文件与打印数据到以下目录："), this);
  backupFolderLabel->setCursor(Qt::PointingHandCursor);
  backupFolderLabel->installEventFilter(this);
  for (QCheckBox* box : {saveFirstCheckBox, showSaveInfoCheckBox, backUpCheckBox}) box->setCursor(Qt::PointingHandCursor);

  backupFolderEdit = new QLineEdit(this);
  QFont folderFont(QStringLiteral("宋体"));
  folderFont.setPointSizeF(10.5);
  backupFolderEdit->setFont(folderFont);
  // The folder comes from the picker or the recommended one, never typed.
  backupFolderEdit->setReadOnly(true);
  // The box alone: its menu keeps the usual colours.
  backupFolderEdit->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
  recommendFolderButton = pictureButton(this, QStringLiteral("AN/tuij.jpg"), QStringLiteral("点选推荐的备份目录！"));
  chooseFolderButton = pictureButton(this, QStringLiteral("AN/pjgl-open.jpg"), QStringLiteral("选择一个新目录..."));

  quitButton = new QPushButton(QStringLiteral("确认退出(&O)"), this);
  quitButton->setToolTip(QStringLiteral("确认退出！"));
  quitButton->setDefault(true);
  stayButton = new QPushButton(QStringLiteral("不退出(&C)"), this);
  stayButton->setToolTip(QStringLiteral("什么都不做，只关闭这个窗口"));

  auto* options = options_ = new QGridLayout;
  options->addWidget(saveFirstCheckBox, 0, 0, 1, 3);
  options->addWidget(showSaveInfoCheckBox, 1, 0, 1, 3);
  options->addWidget(backUpCheckBox, 2, 0, 1, 3);
  options->addWidget(backupFolderLabel, 3, 0, 1, 3);
  options->addWidget(backupFolderEdit, 4, 0);
  options->addWidget(recommendFolderButton, 4, 1);
  options->addWidget(chooseFolderButton, 4, 2);
  options->setContentsMargins(16, 0, 16, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(quitButton);
  buttons->addWidget(stayButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 10);
  layout->addWidget(bannerPicture);
  layout->addWidget(titleLabel);
  layout->addLayout(options);
  layout->addStretch();
  layout->addLayout(buttons);

  controller_.load();
  showState();

  connect(saveFirstCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setSaveFirst(on);
    showState();
  });
  connect(showSaveInfoCheckBox, &QCheckBox::clicked, this, [this](bool on) { controller_.setShowSaveInfo(on); });
  connect(backUpCheckBox, &QCheckBox::clicked, this, [this](bool on) { controller_.setBackUp(on); });
  connect(recommendFolderButton, &QToolButton::clicked, this, [this] {
    controller_.recommendFolder();
    backupFolderEdit->setText(controller_.folder());  // the tooltip keeps its text
  });
  connect(chooseFolderButton, &QToolButton::clicked, this, [this] {
    controller_.chooseFolder();
    showState();
  });
  connect(quitButton, &QPushButton::clicked, this, &ExitDialog::confirmQuit);
  connect(stayButton, &QPushButton::clicked, this, &ExitDialog::cancelQuit);
}

void ExitDialog::showState() {
  saveFirstCheckBox->setChecked(controller_.saveFirst());
  showSaveInfoCheckBox->setChecked(controller_.showSaveInfo());
  showSaveInfoCheckBox->setVisible(controller_.saveFirst());
  backUpCheckBox->setChecked(controller_.backUp());
  backupFolderEdit->setText(controller_.folder());
  backupFolderEdit->setToolTip(controller_.folder());
}

bool ExitDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == backupFolderLabel && event->type() == QEvent::MouseButtonRelease) {
    controller_.setBackUp(!controller_.backUp());
    backUpCheckBox->setChecked(controller_.backUp());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ExitDialog::confirmQuit() {
  if (controller_.close(true)) hide();
}

void ExitDialog::cancelQuit() {
  if (controller_.close(false)) hide();
}

void ExitDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(240, 240, 240));
  painter.setPen(QColor(0, 114, 200));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // The grey frame round the options, and the dotted separator above the
  // backup row, between it and the save options.
  const QColor grey(128, 128, 128);
  const QRect frame = options_->geometry().adjusted(8, -4, -8, 4);
  painter.setPen(grey);
  painter.drawRect(frame);
  QPen dotted(grey);
  dotted.setStyle(Qt::DotLine);
  painter.setPen(dotted);
  const int separator = (showSaveInfoCheckBox->geometry().bottom() + backUpCheckBox->geometry().top() + 1) / 2;
  painter.drawLine(frame.left() + 4, separator, frame.right() - 4, separator);
  QDialog::paintEvent(event);
}

void ExitDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  quitButton->setFocus();
}

ExitChoice ShowExitDialog(bool presetSave, QWidget* parent) {
  ExitDialog dialog(parent ? parent : QApplication::activeWindow());
  // The preset counts as the user's own change of the box.
  if (presetSave) {
    dialog.controller().setSaveFirst(true);
    dialog.saveFirstCheckBox->setChecked(true);
    dialog.showSaveInfoCheckBox->setVisible(true);
  }
  dialog.exec();
  ExitChoice choice = dialog.controller().choice();
  choice.backupFolder = dialog.controller().folder();
  return choice;
}

}  // namespace mh::admin
