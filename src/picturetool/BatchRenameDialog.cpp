#include "BatchRenameDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BatchRenamer.h"
#include "RenameNumbering.h"
#include "ToolGlobals.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

BatchRenameDialog::BatchRenameDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("BatchRenameDialog"));
  setWindowTitle(QStringLiteral("文件批量重命名"));
  setModal(true);
  if (owner) setWindowIcon(owner->window()->windowIcon());

  lblGS = new QLabel(QStringLiteral("0"), this);
  lblGS->setObjectName(QStringLiteral("lblGS"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  TxtStart = new QLineEdit(QStringLiteral("1"), this);
  TxtStart->setObjectName(QStringLiteral("TxtStart"));
  PicQ = new QLabel(QStringLiteral("？"), this);
  PicQ->setObjectName(QStringLiteral("PicQ"));
  PicQ->setToolTip(QStringLiteral("这里应该输入什么数字？"));
  PicQ->setCursor(Qt::PointingHandCursor);
  PicQ->installEventFilter(this);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  for (int i = 1; i <= 9; ++i) Combo1->addItem(QString::number(i));
  lblEnd = new QLabel(this);
  lblEnd->setObjectName(QStringLiteral("lblEnd"));
  lblPre = new QLabel(QStringLiteral("文件名预览："), this);
  lblPre->setObjectName(QStringLiteral("lblPre"));
  Check1 = new QCheckBox(QStringLiteral("文件复制模式，原文件保留"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setChecked(true);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  auto* start = new QHBoxLayout;
  start->addWidget(TxtStart, 1);
  start->addWidget(PicQ);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("文件个数(e)："), lblGS);
  form->addRow(QStringLiteral("前缀文字："), Text1);
  form->addRow(QStringLiteral("计数起点数字(s)："), start);
  form->addRow(QStringLiteral("每次递增数字(i)："), Combo1);
  form->addRow(QStringLiteral("终止数字(e)："), lblEnd);
  form->addRow(QStringLiteral("后缀文字："), Text2);
  form->addRow(QStringLiteral("最末文件名预览："), lblPre);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Check1);
  layout->addLayout(buttons);

  connect(TxtStart, &QLineEdit::textChanged, this, [this] {
    refreshEnd();
    UpdateRenamePreview();
  });
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
    refreshEnd();
    UpdateRenamePreview();
  });
  connect(Text1, &QLineEdit::textChanged, this, &BatchRenameDialog::UpdateRenamePreview);
  connect(Text2, &QLineEdit::textChanged, this, &BatchRenameDialog::UpdateRenamePreview);
  connect(Command1, &QPushButton::clicked, this, &BatchRenameDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(twipsToPixelsX(4800), twipsToPixelsY(4380));
}

void BatchRenameDialog::setFiles(const QString& folder, const QList<BatchEntry>& entries) {
  folder_ = folder;
  entries_ = entries;
}

int BatchRenameDialog::step() const { return Combo1->currentIndex() + 1; }

QString BatchRenameDialog::LastNumber() const {
  return RenameNumbering::LastNumber(TxtStart->text(), lblGS->text().toInt(), step());
}

void BatchRenameDialog::refreshEnd() { lblEnd->setText(LastNumber()); }

void BatchRenameDialog::UpdateRenamePreview() {
  lblPre->setText(
      RenameNumbering::preview(Text1->text(), TxtStart->text(), lblGS->text().toInt(), step(), Text2->text()));
}

void BatchRenameDialog::showEvent(QShowEvent* event) {
  refreshEnd();
  UpdateRenamePreview();
  QDialog::showEvent(event);
}

void BatchRenameDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(*this);
}

bool BatchRenameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PicQ && event->type() == QEvent::MouseButtonRelease) {
    PicQ_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void BatchRenameDialog::PicQ_Click() {
  dialogs().message(QStringLiteral("【适用范围】重命名功能适用于包括图片文件在于的所有文件。\r\n"
                                   "【起点数字】可从任意数字开始，如1或者392等。"),
                    QString::fromUtf8(kToolTitle), Dialogs::Icon::Information, Dialogs::Buttons::Ok, this);
}

void BatchRenameDialog::Command1_Click() {
  const auto start = RenameNumbering::startNumber(TxtStart->text());
  const QString title = QStringLiteral("批量重命名");
  if (!start) {
    dialogs().message(QStringLiteral("计数起点必须是数字！"), title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    TxtStart->setFocus();
    return;
  }
  // A "/" would put the new name into another folder, a NUL cut it short.
  if (RenameNumbering::unusableAffix(Text1->text()) || RenameNumbering::unusableAffix(Text2->text())) {
    dialogs().message(QStringLiteral("前缀和后缀文字不能含有“/”。"), title, Dialogs::Icon::Warning,
                      Dialogs::Buttons::Ok, this);
    return;
  }
  int ticked = 0;
  for (const BatchEntry& e : entries_) ticked += e.ticked ? 1 : 0;
  if (qint64(step()) * ticked > RenameNumbering::kMaxProduct) {
    dialogs().message(QStringLiteral("文件个数与每次递增数字之积不能超过%1。").arg(RenameNumbering::kMaxProduct), title,
                      Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    return;
  }
  BatchRenamer::Request request;
  request.folder = folder_;
  request.entries = entries_;
  request.prefix = Text1->text();
  request.suffix = Text2->text();
  request.start = *start;
  request.step = step();
  request.copyMode = Check1->isChecked();
  const BatchRenamer::Outcome out = BatchRenamer::run(request);
  accept();
  QString text = QStringLiteral("完成了%1个文件的重新命名。").arg(out.done);
  if (out.clashes > 0) text += QStringLiteral("\r\n%1个文件的新名称已被占用，未改名。").arg(out.clashes);
  if (out.failed > 0) text += QStringLiteral("\r\n%1个文件无法复制或改名。").arg(out.failed);
  if (request.copyMode && out.copyFolder.isEmpty())
    text = QStringLiteral("无法建立复制目录：") + folder_;
  dialogs().message(text, title, Dialogs::Icon::Information, Dialogs::Buttons::Ok, parentWidget());
}

}  // namespace mh::snapscale
