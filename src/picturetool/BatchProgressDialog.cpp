// The progress dialog of a batch: which entry is being analysed, a bar with its percentage, and "取消".
#include "BatchProgressDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/Units.h"

namespace mh::snapscale {

// The frameless, tool and stay-on-top flags give a window with no title bar or system buttons that
// stays above other windows, so the batch can run beneath it.
BatchProgressDialog::BatchProgressDialog(const QPixmap& picture, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("BatchProgressDialog"));
  // A fixed dialog border around a window without a title bar.
  auto* border = new QFrame(this);
  border->setFrameShape(QFrame::Panel);
  border->setFrameShadow(QFrame::Raised);
  border->setLineWidth(2);

  // Every size is given in twips and converted per axis, and the whole layout below is placed by
  // hand from these four values.
  const int width = twipsToPixelsX(4680), height = twipsToPixelsY(1275);
  const int barWidth = twipsToPixelsX(3735), barHeight = twipsToPixelsY(255);
  border->setGeometry(0, 0, width, height);
  // The bar column ends 6 pixels from the right edge; everything left of `left` belongs to the
  // picture, which keeps a 6-pixel margin on each side (hence `left - 12`).
  const int right = width - 6;
  const int left = right - barWidth;

  batchPicture = new QLabel(this);
  batchPicture->setObjectName(QStringLiteral("batchPicture"));
  batchPicture->setGeometry(6, 6, left - 12, height - 12);
  batchPicture->setScaledContents(true);
  // With a null pixmap the label stays blank and only takes up space.
  if (!picture.isNull()) batchPicture->setPixmap(picture);

  entryLabel = new QLabel(QStringLiteral("正在准备转换..."), this);
  entryLabel->setObjectName(QStringLiteral("entryLabel"));
  QFont kai;
  // The families form a fallback list: the first one the system has is used, otherwise Qt picks a
  // substitute.
  kai.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")});
  kai.setPointSize(9);
  entryLabel->setFont(kai);
  entryLabel->setGeometry(left, 6, barWidth, 18);

  progressBarGroup = new QFrame(this);
  progressBarGroup->setObjectName(QStringLiteral("progressBarGroup"));
  progressBarGroup->setFrameShape(QFrame::NoFrame);
  progressBarGroup->setGeometry(left, 26, barWidth, barHeight);
  // The group fills its own background, so the part of the bar not yet covered by progressBarLabel
  // shows as the empty track.
  progressBarGroup->setAutoFillBackground(true);

  progressBarLabel = new QLabel(QStringLiteral("."), progressBarGroup);
  progressBarLabel->setObjectName(QStringLiteral("progressBarLabel"));
  progressBarLabel->setAlignment(Qt::AlignCenter);
  progressBarLabel->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255); color: rgb(128, 128, 0);"));
  // The bar starts zero wide; showProgress widens it in proportion to the work done.
  progressBarLabel->setGeometry(0, 0, 0, barHeight);

  separatorLine = new QFrame(this);
  separatorLine->setObjectName(QStringLiteral("separatorLine"));
  separatorLine->setFrameShape(QFrame::HLine);
  separatorLine->setFrameShadow(QFrame::Sunken);
  separatorLine->setGeometry(left, 26 + barHeight + 5, barWidth, 2);

  cancelButton = new QPushButton(QStringLiteral("取消"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  cancelButton->setAutoDefault(false);
  // The button sits below the separator (bar top 26, bar height, 5-pixel gap, 2-pixel line, 4
  // more), and its height runs down to 6 pixels above the bottom edge.
  const int buttonTop = 26 + barHeight + 11;
  cancelButton->setGeometry(right - 72, buttonTop, 72, height - 6 - buttonTop);
  connect(cancelButton, &QPushButton::clicked, this, &BatchProgressDialog::cancel);

  setFixedSize(width, height);
}

void BatchProgressDialog::showProgress(int position, int count, const QString& name) {
  // A count of zero or less is ignored, which keeps the divisions below from dividing by zero.
  if (count <= 0) return;
  entryLabel->setText(QStringLiteral("正在分析(%1/%2)").arg(position).arg(count) + name);
  // The products are taken in qint64 and then truncated; e.g. entry 3 of 8 gives 300/8 = "37%",
  // and with a 400-pixel group the bar becomes 400*3/8 = 150 pixels wide.
  progressBarLabel->setText(QString::number(qint64(position) * 100 / count) + QStringLiteral("%"));
  progressBarLabel->resize(int(qint64(progressBarGroup->width()) * position / count), progressBarLabel->height());
}

// Only the button is disabled here; its disabled state is the whole signal, and nothing re-enables
// it in this dialog.
void BatchProgressDialog::cancel() { cancelButton->setEnabled(false); }

// Close requests such as Alt+F4 are ignored; together with the empty reject() this means only the
// code running the batch can take the dialog down.
void BatchProgressDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace mh::snapscale
