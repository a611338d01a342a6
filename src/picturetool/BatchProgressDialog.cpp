#include "BatchProgressDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/Units.h"

namespace mh::snapscale {

BatchProgressDialog::BatchProgressDialog(const QPixmap& picture, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("BatchProgressDialog"));
  // A fixed dialog border around a window without a title bar.
  auto* border = new QFrame(this);
  border->setFrameShape(QFrame::Panel);
  border->setFrameShadow(QFrame::Raised);
  border->setLineWidth(2);

  const int width = twipsToPixelsX(4680), height = twipsToPixelsY(1275);
  const int barWidth = twipsToPixelsX(3735), barHeight = twipsToPixelsY(255);
  border->setGeometry(0, 0, width, height);
  const int right = width - 6;
  const int left = right - barWidth;

  Pic = new QLabel(this);
  Pic->setObjectName(QStringLiteral("Pic"));
  Pic->setGeometry(6, 6, left - 12, height - 12);
  Pic->setScaledContents(true);
  if (!picture.isNull()) Pic->setPixmap(picture);

  Lbltip = new QLabel(QStringLiteral("正在准备转换..."), this);
  Lbltip->setObjectName(QStringLiteral("Lbltip"));
  QFont kai;
  kai.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")});
  kai.setPointSize(9);
  Lbltip->setFont(kai);
  Lbltip->setGeometry(left, 6, barWidth, 18);

  PicK = new QFrame(this);
  PicK->setObjectName(QStringLiteral("PicK"));
  PicK->setFrameShape(QFrame::NoFrame);
  PicK->setGeometry(left, 26, barWidth, barHeight);
  PicK->setAutoFillBackground(true);

  LbL = new QLabel(QStringLiteral("."), PicK);
  LbL->setObjectName(QStringLiteral("LbL"));
  LbL->setAlignment(Qt::AlignCenter);
  LbL->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255); color: rgb(128, 128, 0);"));
  LbL->setGeometry(0, 0, 0, barHeight);

  Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  Line1->setGeometry(left, 26 + barHeight + 5, barWidth, 2);

  CmdCancel = new QPushButton(QStringLiteral("取消"), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  CmdCancel->setAutoDefault(false);
  const int buttonTop = 26 + barHeight + 11;
  CmdCancel->setGeometry(right - 72, buttonTop, 72, height - 6 - buttonTop);
  connect(CmdCancel, &QPushButton::clicked, this, &BatchProgressDialog::CmdCancel_Click);

  setFixedSize(width, height);
}

void BatchProgressDialog::showProgress(int position, int count, const QString& name) {
  if (count <= 0) return;
  Lbltip->setText(QStringLiteral("正在分析(%1/%2)").arg(position).arg(count) + name);
  LbL->setText(QString::number(qint64(position) * 100 / count) + QStringLiteral("%"));
  LbL->resize(int(qint64(PicK->width()) * position / count), LbL->height());
}

void BatchProgressDialog::CmdCancel_Click() { CmdCancel->setEnabled(false); }

void BatchProgressDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace mh::snapscale
