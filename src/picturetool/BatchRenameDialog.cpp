// The batch-rename dialog: prefix, start number, step and suffix give the ticked files of the file list new names in
// series, copied into a new folder (copy mode, the default) or renamed where they are.
#include "BatchRenameDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BatchRenamer.h"
#include "RenameNumbering.h"
#include "ToolTitles.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

BatchRenameDialog::BatchRenameDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("BatchRenameDialog"));
  setWindowTitle(QStringLiteral("文件批量重命名"));
  setModal(true);
  // The icon is borrowed from the owner's top-level window so the dialog looks like part of it.
  if (owner) setWindowIcon(owner->window()->windowIcon());

  // The count is kept as text; lastNumber and the preview read it back with toInt, so anything
  // that is not a number counts as 0.
  tickedCountLabel = new QLabel(QStringLiteral("0"), this);
  tickedCountLabel->setObjectName(QStringLiteral("tickedCountLabel"));
  prefixEdit = new QLineEdit(this);
  prefixEdit->setObjectName(QStringLiteral("prefixEdit"));
  suffixEdit = new QLineEdit(this);
  suffixEdit->setObjectName(QStringLiteral("suffixEdit"));
  startNumberEdit = new QLineEdit(QStringLiteral("1"), this);
  startNumberEdit->setObjectName(QStringLiteral("startNumberEdit"));
  startNumberHelpLabel = new QLabel(QStringLiteral("？"), this);
  startNumberHelpLabel->setObjectName(QStringLiteral("startNumberHelpLabel"));
  startNumberHelpLabel->setToolTip(QStringLiteral("这里应该输入什么数字？"));
  startNumberHelpLabel->setCursor(Qt::PointingHandCursor);
  // The filter makes this label act as a button: eventFilter reacts when a mouse button is
  // released over it.
  startNumberHelpLabel->installEventFilter(this);
  stepCombo = new QComboBox(this);
  stepCombo->setObjectName(QStringLiteral("stepCombo"));
  // The items are "1" to "9" in order, which is why step() can simply return currentIndex() + 1.
  for (int i = 1; i <= 9; ++i) stepCombo->addItem(QString::number(i));
  lastNumberLabel = new QLabel(this);
  lastNumberLabel->setObjectName(QStringLiteral("lastNumberLabel"));
  lastNamePreviewLabel = new QLabel(QStringLiteral("文件名预览："), this);
  lastNamePreviewLabel->setObjectName(QStringLiteral("lastNamePreviewLabel"));
  copyModeCheckBox = new QCheckBox(QStringLiteral("文件复制模式，原文件保留"), this);
  copyModeCheckBox->setObjectName(QStringLiteral("copyModeCheckBox"));
  copyModeCheckBox->setChecked(true);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  giveUpButton = new QPushButton(QStringLiteral("放弃"), this);
  giveUpButton->setObjectName(QStringLiteral("giveUpButton"));
  // With autoDefault off, Enter in a line edit does not press 确定 or 放弃.
  okButton->setAutoDefault(false);
  giveUpButton->setAutoDefault(false);

  auto* start = new QHBoxLayout;
  start->addWidget(startNumberEdit, 1);
  start->addWidget(startNumberHelpLabel);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("文件个数(e)："), tickedCountLabel);
  form->addRow(QStringLiteral("前缀文字："), prefixEdit);
  form->addRow(QStringLiteral("计数起点数字(s)："), start);
  form->addRow(QStringLiteral("每次递增数字(i)："), stepCombo);
  form->addRow(QStringLiteral("终止数字(e)："), lastNumberLabel);
  form->addRow(QStringLiteral("后缀文字："), suffixEdit);
  form->addRow(QStringLiteral("最末文件名预览："), lastNamePreviewLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(giveUpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(copyModeCheckBox);
  layout->addLayout(buttons);

  // The start number and the step change both the last number and the preview, while prefix and
  // suffix only change the preview.
  connect(startNumberEdit, &QLineEdit::textChanged, this, [this] {
    refreshEnd();
    updateRenamePreview();
  });
  connect(stepCombo, &QComboBox::currentIndexChanged, this, [this] {
    refreshEnd();
    updateRenamePreview();
  });
  connect(prefixEdit, &QLineEdit::textChanged, this, &BatchRenameDialog::updateRenamePreview);
  connect(suffixEdit, &QLineEdit::textChanged, this, &BatchRenameDialog::updateRenamePreview);
  connect(okButton, &QPushButton::clicked, this, &BatchRenameDialog::renameFiles);
  connect(giveUpButton, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(twipsToPixelsX(4800), twipsToPixelsY(4380));
  // Centred on the screen, wherever the main window stands.
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void BatchRenameDialog::setFiles(const QString& folder, const QList<BatchEntry>& entries) {
  folder_ = folder;
  // The dialog keeps its own copy of the list, so later changes in the panel do not reach a rename
  // that is already set up.
  entries_ = entries;
}

int BatchRenameDialog::step() const { return stepCombo->currentIndex() + 1; }

QString BatchRenameDialog::lastNumber() const {
  return RenameNumbering::lastNumber(startNumberEdit->text(), tickedCountLabel->text().toInt(), step());
}

void BatchRenameDialog::refreshEnd() { lastNumberLabel->setText(lastNumber()); }

void BatchRenameDialog::updateRenamePreview() {
  lastNamePreviewLabel->setText(
      RenameNumbering::preview(prefixEdit->text(), startNumberEdit->text(), tickedCountLabel->text().toInt(), step(), suffixEdit->text()));
}

// Both labels are refreshed before showing because the caller writes the ticked count after
// construction, and no signal fires for that label.
void BatchRenameDialog::showEvent(QShowEvent* event) {
  refreshEnd();
  updateRenamePreview();
  QDialog::showEvent(event);
}

void BatchRenameDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The gradient is painted after the base resize so that it covers the new size.
  PaintGradientRows(*this);
}

bool BatchRenameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == startNumberHelpLabel && event->type() == QEvent::MouseButtonRelease) {
    showStartNumberHelp();
    // Returning true consumes the release, so it goes no further than this label.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void BatchRenameDialog::showStartNumberHelp() {
  dialogs().message(QStringLiteral("【适用范围】重命名功能适用于包括图片文件在于的所有文件。\r\n"
                                   "【起点数字】可从任意数字开始，如1或者392等。"),
                    QString::fromUtf8(kToolTitle), Dialogs::Icon::Information, Dialogs::Buttons::Ok, this);
}

void BatchRenameDialog::renameFiles() {
  const auto start = RenameNumbering::startNumber(startNumberEdit->text());
  const QString title = QStringLiteral("批量重命名");
  // An empty result means the start text is not a number: the box gets focus back and nothing is
  // renamed.
  if (!start) {
    dialogs().message(QStringLiteral("计数起点必须是数字！"), title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    startNumberEdit->setFocus();
    return;
  }
  // A "/" would put the new name into another folder, a NUL cut it short.
  if (RenameNumbering::unusableAffix(prefixEdit->text()) || RenameNumbering::unusableAffix(suffixEdit->text())) {
    dialogs().message(QStringLiteral("前缀和后缀文字不能含有“/”。"), title, Dialogs::Icon::Warning,
                      Dialogs::Buttons::Ok, this);
    return;
  }
  int ticked = 0;
  // Only ticked entries count toward the limit; the product is taken in qint64 so it cannot
  // overflow, e.g. step 9 with 1000 ticked files compares 9000 against kMaxProduct.
  for (const BatchEntry& e : entries_) ticked += e.ticked ? 1 : 0;
  if (qint64(step()) * ticked > RenameNumbering::kMaxProduct) {
    dialogs().message(QStringLiteral("文件个数与每次递增数字之积不能超过%1。").arg(RenameNumbering::kMaxProduct), title,
                      Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    return;
  }
  BatchRenamer::Request request;
  request.folder = folder_;
  request.entries = entries_;
  request.prefix = prefixEdit->text();
  request.suffix = suffixEdit->text();
  // The copy folder's timestamp comes from the Request default for now, which is taken when
  // request is constructed.
  request.start = *start;
  request.step = step();
  request.copyMode = copyModeCheckBox->isChecked();
  // The rename runs synchronously on the GUI thread, before the dialog closes.
  const BatchRenamer::Outcome out = BatchRenamer::run(request);
  // The dialog is accepted before the summary is shown, so the summary box is parented to the
  // owner window rather than to the closing dialog.
  accept();
  dialogs().message(BatchRenamer::summary(out, request.copyMode, folder_), title, Dialogs::Icon::Information, Dialogs::Buttons::Ok, parentWidget());
}

}  // namespace mh::snapscale
