#include "OperatorDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Gradients.h"
#include "common/Skin.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

QToolButton* pictureButton(QWidget* parent, const QString& picture, const QString& tip) {
  auto* button = new QToolButton(parent);
  const QPixmap face(SkinFile(QStringLiteral("AN/") + picture));
  if (!face.isNull()) {
    // The skin pictures carry their caption ("删除", "打开", ...): shown at
    // their own size, not shrunk into a small icon.
    button->setIcon(face);
    button->setIconSize(face.size());
  } else {
    button->setText(QStringLiteral("…"));
  }
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

QLineEdit* passwordBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setEchoMode(QLineEdit::Password);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

const char* const kColumns[] = {"", "ID", "姓名", "UserSex", "StoredPassword", "权限标志", "UserPhone", "UserMemo",
                                "SignaturePicture"};
// Widths in twips at 15 twips a pixel; -1 keeps the grid's default.
const int kWidths[] = {0, 0, 80, 33, 0, 60, 120, 147, -1};

}  // namespace

OperatorDialog::OperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      controller_(loggedIn) {
  setObjectName(QStringLiteral("OperatorDialog"));
  setWindowTitle(QStringLiteral("人员设定"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 9105 x 8220 twips at 15 twips a pixel.
  setFixedSize(607, 548);

  auto* Label3 = new QLabel(QStringLiteral("先点中一个操作员："), this);
  QFont heading(QStringLiteral("宋体"));
  heading.setPointSize(12);
  heading.setBold(true);
  Label3->setFont(heading);
  FLX = new QTableWidget(0, 9, this);
  FLX->setSelectionBehavior(QAbstractItemView::SelectRows);
  FLX->setSelectionMode(QAbstractItemView::SingleSelection);
  FLX->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FLX->verticalHeader()->hide();
  QStringList headers;
  for (const char* c : kColumns) headers << QString::fromUtf8(c);
  FLX->setHorizontalHeaderLabels(headers);
  // The header shows the table's column names; a column is never narrower
  // than its name, so "UserSex" and "SignaturePicture" read whole.
  for (int c = 0; c < 9; ++c) {
    if (kWidths[c] == 0) {
      FLX->setColumnHidden(c, true);
      continue;
    }
    const int nameWidth = FLX->horizontalHeader()->sectionSizeHint(c);
    FLX->setColumnWidth(c, std::max(kWidths[c] > 0 ? kWidths[c] : FLX->horizontalHeader()->defaultSectionSize(),
                                    nameWidth));
  }

  TxtUSER = new QLineEdit(this);
  TxtUSER->setAlignment(Qt::AlignCenter);
  PicDel = pictureButton(this, QStringLiteral("pjgl-del.jpg"), QStringLiteral("删除该用户，请慎重！"));
  ComboSEX = new QComboBox(this);
  ComboSEX->addItems({QStringLiteral("男"), QStringLiteral("女")});

  auto* Picture2 = new QGroupBox(QStringLiteral("密码区"), this);
  TxtPSD = passwordBox(Picture2);
  Check2 = new QCheckBox(QStringLiteral("修改密码"), Picture2);
  lblPSD1 = new QLabel(QStringLiteral("新密码(至少6位)："), Picture2);
  TxtPSD1 = passwordBox(Picture2);
  lblPSD2 = new QLabel(QStringLiteral("密码确认："), Picture2);
  TxtPSD2 = passwordBox(Picture2);
  lblPSD_tip = new QLabel(Picture2);
  auto* passwords = new QGridLayout(Picture2);
  passwords->addWidget(new QLabel(QStringLiteral("密码验证："), Picture2), 0, 0);
  passwords->addWidget(TxtPSD, 0, 1);
  passwords->addWidget(Check2, 1, 0, 1, 2);
  passwords->addWidget(lblPSD1, 2, 0);
  passwords->addWidget(TxtPSD1, 2, 1);
  passwords->addWidget(lblPSD2, 3, 0);
  passwords->addWidget(TxtPSD2, 3, 1);
  passwords->addWidget(lblPSD_tip, 4, 0, 1, 2);

  auto* Picture1 = new QGroupBox(QStringLiteral("用户权限"), this);
  OpA = new QRadioButton(QStringLiteral("特权用户"), Picture1);
  OpB = new QRadioButton(QStringLiteral("普通用户"), Picture1);
  auto* PicQ2 = pictureButton(Picture1, QStringLiteral("Qu.jpg"), QStringLiteral("查看用户权限说明!"));
  auto* levels = new QHBoxLayout(Picture1);
  levels->addWidget(OpA);
  levels->addWidget(OpB);
  levels->addWidget(PicQ2);

  TxtTel = new QLineEdit(this);
  PicQianM = new QLabel(this);
  PicQianM->setFixedSize(200, 90);
  PicQianM->setFrameShape(QFrame::Box);
  PicQianM->setToolTip(QStringLiteral("双击选择签名图片..."));
  PicQianM->installEventFilter(this);
  CmdStartPic = pictureButton(this, QStringLiteral("pjgl-open.jpg"), QStringLiteral("选择图片..."));
  PicClearBJ = pictureButton(this, QStringLiteral("pjgl-clear.jpg"), QStringLiteral("清除签名图片！"));
  auto* PicQ = pictureButton(this, QStringLiteral("Qu.jpg"), QStringLiteral("什么是电子签名图？"));
  TxtMemo = new QPlainTextEdit(this);
  Check1 = new QCheckBox(QStringLiteral("禁用登录口令(特权用户方可设置)"), this);
  auto* PicQ3 = pictureButton(this, QStringLiteral("Qu.jpg"), QStringLiteral("什么是登录验证和权限控制？"));
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);

  auto* editor = new QGridLayout;
  int r = 0;
  editor->addWidget(new QLabel(QStringLiteral("用户名"), this), r, 0);
  editor->addWidget(TxtUSER, r, 1);
  editor->addWidget(PicDel, r++, 2);
  editor->addWidget(new QLabel(QStringLiteral("性别"), this), r, 0);
  editor->addWidget(ComboSEX, r++, 1);
  editor->addWidget(Picture2, r++, 0, 1, 3);
  editor->addWidget(Picture1, r++, 0, 1, 3);
  editor->addWidget(new QLabel(QStringLiteral("手机、电话"), this), r, 0);
  editor->addWidget(TxtTel, r++, 1, 1, 2);
  auto* right = new QGridLayout;
  right->addWidget(new QLabel(QStringLiteral("电子签名存根"), this), 0, 0);
  right->addWidget(PicQ, 0, 1);
  right->addWidget(PicQianM, 1, 0, 1, 3);
  right->addWidget(CmdStartPic, 2, 0);
  right->addWidget(PicClearBJ, 2, 1);
  right->addWidget(new QLabel(QStringLiteral("备注"), this), 3, 0);
  right->addWidget(TxtMemo, 4, 0, 1, 3);
  auto* waiver = new QHBoxLayout;
  waiver->addWidget(Check1);
  waiver->addWidget(PicQ3);
  waiver->addStretch();
  waiver->addWidget(Command1);
  waiver->addWidget(Command2);

  auto* top = new QHBoxLayout;
  top->addLayout(editor, 1);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label3);
  layout->addWidget(FLX, 1);
  layout->addLayout(top);
  layout->addLayout(waiver);
  // The design size, grown where the rows need more: squeezed below their
  // minimum, the picture buttons shrank to slivers.
  ensurePolished();
  layout->invalidate();
  const QSize needed = layout->totalMinimumSize();
  setFixedSize(std::max(width(), needed.width()), std::max(height(), needed.height()));

  loaded_ = controller_.load();
  showGrid();
  showEditor();
  lblPSD_tip->setText(controller_.passwordTip());

  connect(FLX, &QTableWidget::cellClicked, this, [this](int row) {
    readEditor();
    controller_.chooseRow(row);
    showEditor();
  });
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
    controller_.editor().changePassword = on;
    showPasswordBoxes();
  });
  connect(CmdStartPic, &QToolButton::clicked, this, [this] {
    controller_.chooseSignature();
    showSignature();
  });
  connect(PicClearBJ, &QToolButton::clicked, this, [this] {
    controller_.clearSignature();
    showSignature();
  });
  connect(PicQ2, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral("特权用户可增加其他用户、删除普通用户(但不可修改其密码)、决定打开软件时是否需要密码、删除票据品种"));
  });
  connect(PicQ3, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral("为保证贵单位的票据数据安全，特权用户可以在此启用（或者取消）登录验证和权限控制。\r\n\r\n"
                                  "启用后在进入本软件时需要验证用户密码正确方可进入!"));
  });
  connect(PicQ, &QToolButton::clicked, this, [] {
    dialogs().info(QStringLiteral(
        "不需要将票据打印出来手工签字，在录入票据时凭用户密码，即可插入签名的图片，既省事又安全。这样的图片就叫做电子签名图。\r\n\r\n"
        "如何拥有专属于您的个人签名图呢？\r\n其实很简单，方法是：\r\n\r\n"
        "1.在一张白纸上，手工签上您的大名，用手机等照相工具拍一张签名的照片；\r\n"
        "2.把拍好的照片上传到您的电脑里面；\r\n"
        "3.用我们赠送的图片缩放工具将长边调整到300像素以内(如果不会，就忽略此步吧)；\r\n"
        "4.双击选择改好的签名图就可以了。\r\n\r\n"
        "安全提示：为防止他人冒用你的签名图，请在保存后，将签名源图置放他人无法获取的地方或删除！\r\n"
        "为保护签名图，票据中的电子签名在“预览与打印”时会自动添加防伪码，正式打印时无此码！"));
  });
  connect(PicDel, &QToolButton::clicked, this, &OperatorDialog::PicDel_Click);
  connect(Command1, &QPushButton::clicked, this, &OperatorDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void OperatorDialog::readEditor() {
  OperatorEditor& e = controller_.editor();
  e.name = TxtUSER->text();
  e.male = ComboSEX->currentIndex() == 0;
  e.password = TxtPSD->text();
  e.changePassword = Check2->isChecked();
  e.newPassword1 = TxtPSD1->text();
  e.newPassword2 = TxtPSD2->text();
  e.privileged = OpA->isChecked();
  e.phone = TxtTel->text();
  e.memo = TxtMemo->toPlainText();
  e.waiveLogin = Check1->isChecked();
}

void OperatorDialog::showEditor() {
  const OperatorEditor& e = controller_.editor();
  TxtUSER->setText(e.name);
  ComboSEX->setCurrentIndex(e.male ? 0 : 1);
  TxtPSD->setText(e.password);
  TxtPSD1->setText(e.newPassword1);
  TxtPSD2->setText(e.newPassword2);
  OpA->setEnabled(e.privilegedEnabled);
  (e.privileged ? OpA : OpB)->setChecked(true);
  TxtTel->setText(e.phone);
  TxtMemo->setPlainText(e.memo);
  Check1->setChecked(e.waiveLogin);
  Check2->setChecked(e.changePassword);
  showPasswordBoxes();
  showSignature();
}

void OperatorDialog::showPasswordBoxes() {
  const bool changing = Check2->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lblPSD1), static_cast<QWidget*>(lblPSD2),
                     static_cast<QWidget*>(TxtPSD1), static_cast<QWidget*>(TxtPSD2)})
    w->setVisible(changing);
  lblPSD_tip->setVisible(!changing);
}

void OperatorDialog::showGrid() {
  const auto& rows = controller_.rows();
  FLX->setRowCount(rows.size());
  for (int i = 0; i < rows.size(); ++i) {
    const OperatorGridRow& row = rows.at(i);
    const QString cells[] = {QString(), QString::number(row.id), row.name, row.sex, QString(), row.level,
                             row.phone, row.memo, row.hasSignature ? QStringLiteral("(图片)") : QString()};
    for (int c = 0; c < 9; ++c) FLX->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  if (!rows.isEmpty()) FLX->selectRow(0);
}

void OperatorDialog::showSignature() {
  // The stub: the picture fitted in, overlaid with rows of "/" so that a
  // screenshot of the dialog is no usable signature.
  QPixmap stub(PicQianM->size());
  stub.fill(Qt::white);
  QPainter painter(&stub);
  const QImage& picture = controller_.signature();
  if (controller_.signatureHeld() && !picture.isNull()) {
    const QImage fitted = picture.scaled(stub.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((stub.width() - fitted.width()) / 2, (stub.height() - fitted.height()) / 2, fitted);
  }
  const int slash = qMax(1, painter.fontMetrics().horizontalAdvance(QLatin1Char('/')));
  const QString row(stub.width() / slash, QLatin1Char('/'));
  painter.setPen(Qt::gray);
  for (int y = 0; y <= stub.height(); y += 10) painter.drawText(0, y + painter.fontMetrics().ascent(), row);
  painter.end();
  PicQianM->setPixmap(stub);
}

void OperatorDialog::Command1_Click() {
  readEditor();
  controller_.save();
  showGrid();
  const OperatorEditor& e = controller_.editor();
  (e.privileged ? OpA : OpB)->setChecked(true);
  Check1->setChecked(e.waiveLogin);
}

void OperatorDialog::PicDel_Click() {
  readEditor();
  if (controller_.deleteOperator()) {
    showGrid();
    showEditor();
  }
}

bool OperatorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PicQianM && event->type() == QEvent::MouseButtonDblClick) {
    controller_.chooseSignature();
    showSignature();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void OperatorDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGradientColumns(painter, size());
  QDialog::paintEvent(event);
}

void ShowOperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent) {
  OperatorDialog dialog(loggedIn, DialogOwner(parent));
  if (dialog.loaded()) dialog.exec();
}

}  // namespace mh::admin
