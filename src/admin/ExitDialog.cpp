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
  setObjectName(QStringLiteral("ExitDialog"));
  setModal(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  WindowDrag::install(this);
  // 6375 x 4215 twips at 15 twips a pixel.
  setFixedSize(425, 281);

  PicLogin = new QLabel(this);
  QPixmap header(SkinFile(QStringLiteral("login.jpg")));
  // The banner strip is lower than the picture at this width: keep its middle,
  // where the title stands, rather than its top, which cut the title in half.
  if (!header.isNull()) {
    const QPixmap wide = header.scaledToWidth(421, Qt::SmoothTransformation);
    PicLogin->setPixmap(wide.copy(0, std::max(0, (wide.height() - 60) / 2), 421, 60));
  }
  WindowDrag::install(PicLogin, this);

  auto* Label1 = new QLabel(QStringLiteral("退出前请确认："), this);
  QFont titleFont = Label1->font();
  titleFont.setPointSizeF(15.75);
  titleFont.setBold(true);
  Label1->setFont(titleFont);
  Label1->setStyleSheet(QStringLiteral("color: blue;"));

  Check1 = new QCheckBox(QStringLiteral("自动保存已修改的打印数据。"), this);
  Check1->setStyleSheet(QStringLiteral("color: blue;"));
  Check2 = new QCheckBox(QStringLiteral("显示保存成功信息。"), this);
  // Hidden, it keeps its row: the boxes below stay where the user aims, so a
  // click after ticking 自动保存 never lands on the next box.
  QSizePolicy keepRow = Check2->sizePolicy();
  keepRow.setRetainSizeWhenHidden(true);
  Check2->setSizePolicy(keepRow);
  ChkBF = new QCheckBox(QStringLiteral("每次退出都备份。"), this);
  ChkBF->setStyleSheet(QStringLiteral("color: blue;"));
  lblBF = new QLabel(QStringLiteral("退出时备份环境文件与打印数据到以下目录："), this);
  lblBF->setCursor(Qt::PointingHandCursor);
  lblBF->installEventFilter(this);
  for (QCheckBox* box : {Check1, Check2, ChkBF}) box->setCursor(Qt::PointingHandCursor);

  Text1 = new QLineEdit(this);
  QFont folderFont(QStringLiteral("宋体"));
  folderFont.setPointSizeF(10.5);
  Text1->setFont(folderFont);
  // The folder comes from the picker or the recommended one, never typed.
  Text1->setReadOnly(true);
  Text1->setStyleSheet(QStringLiteral("background: palette(button);"));
  PicTuiJ = pictureButton(this, QStringLiteral("AN/tuij.jpg"), QStringLiteral("点选推荐的备份目录！"));
  CmdStartPic = pictureButton(this, QStringLiteral("AN/pjgl-open.jpg"), QStringLiteral("选择一个新目录..."));

  Command2 = new QPushButton(QStringLiteral("确认退出(&O)"), this);
  Command2->setToolTip(QStringLiteral("确认退出！"));
  Command2->setDefault(true);
  Command3 = new QPushButton(QStringLiteral("不退出(&C)"), this);
  Command3->setToolTip(QStringLiteral("什么都不做，只关闭这个窗口"));

  auto* options = new QGridLayout;
  options->addWidget(Check1, 0, 0, 1, 3);
  options->addWidget(Check2, 1, 0, 1, 3);
  options->addWidget(ChkBF, 2, 0, 1, 3);
  options->addWidget(lblBF, 3, 0, 1, 3);
  options->addWidget(Text1, 4, 0);
  options->addWidget(PicTuiJ, 4, 1);
  options->addWidget(CmdStartPic, 4, 2);
  options->setContentsMargins(16, 0, 16, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 10);
  layout->addWidget(PicLogin);
  layout->addWidget(Label1);
  layout->addLayout(options);
  layout->addStretch();
  layout->addLayout(buttons);

  controller_.load();
  showState();

  connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setSaveFirst(on);
    showState();
  });
  connect(Check2, &QCheckBox::clicked, this, [this](bool on) { controller_.setShowSaveInfo(on); });
  connect(ChkBF, &QCheckBox::clicked, this, [this](bool on) { controller_.setBackUp(on); });
  connect(PicTuiJ, &QToolButton::clicked, this, [this] {
    controller_.recommendFolder();
    Text1->setText(controller_.folder());  // the tooltip keeps its text
  });
  connect(CmdStartPic, &QToolButton::clicked, this, [this] {
    controller_.chooseFolder();
    showState();
  });
  connect(Command2, &QPushButton::clicked, this, &ExitDialog::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &ExitDialog::Command3_Click);
}

void ExitDialog::showState() {
  Check1->setChecked(controller_.saveFirst());
  Check2->setChecked(controller_.showSaveInfo());
  Check2->setVisible(controller_.saveFirst());
  ChkBF->setChecked(controller_.backUp());
  Text1->setText(controller_.folder());
  Text1->setToolTip(controller_.folder());
}

bool ExitDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblBF && event->type() == QEvent::MouseButtonRelease) {
    controller_.setBackUp(!controller_.backUp());
    ChkBF->setChecked(controller_.backUp());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ExitDialog::Command2_Click() {
  if (controller_.close(true)) hide();
}

void ExitDialog::Command3_Click() {
  if (controller_.close(false)) hide();
}

void ExitDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(240, 240, 240));
  painter.setPen(QColor(0, 114, 200));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(event);
}

void ExitDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Command2->setFocus();
}

ExitChoice ShowExitDialog(bool presetSave, QWidget* parent) {
  ExitDialog dialog(parent ? parent : QApplication::activeWindow());
  // The preset counts as the user's own change of the box.
  if (presetSave) {
    dialog.controller().setSaveFirst(true);
    dialog.Check1->setChecked(true);
    dialog.Check2->setVisible(true);
  }
  dialog.exec();
  ExitChoice choice = dialog.controller().choice();
  choice.backupFolder = dialog.controller().folder();
  return choice;
}

}  // namespace mh::admin
