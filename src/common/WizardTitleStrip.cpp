// The head and side of the borderless wizard windows: a dark blue strip with the title in white 黑体 12 pt and, at its
// right end, the close label "关闭本窗口！", by which the window is dragged; and the skin's side picture guide.jpg.
#include "WizardTitleStrip.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "Skin.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"

namespace mh {

QWidget* MakeWizardTitleStrip(QDialog* dialog, const QString& text, QLabel** title, QLabel** close) {
  auto* strip = new QWidget(dialog);
  strip->setObjectName(QStringLiteral("titleStrip"));
  strip->setAutoFillBackground(true);
  strip->setStyleSheet(QStringLiteral("#titleStrip { background-color: rgb(40, 90, 160); }"));
  *title = new QLabel(text, strip);
  (*title)->setObjectName(QStringLiteral("titleLabel"));
  (*title)->setStyleSheet(QStringLiteral("color: white; font-family: 黑体; font-size: 12pt;"));
  *close = new QLabel(QStringLiteral("<a href=\"close\" style=\"color: white; text-decoration: none;\">✕</a>"), strip);
  (*close)->setObjectName(QStringLiteral("closeLabel"));
  (*close)->setToolTip(QStringLiteral("关闭本窗口！"));
  (*close)->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(8, 4, 8, 4);
  row->addWidget(*title);
  row->addStretch();
  row->addWidget(*close);
  WindowDrag::install(strip, dialog);
  return strip;
}

QLabel* MakeWizardSidePicture(QDialog* dialog, int width) {
  auto* side = new QLabel(dialog);
  side->setObjectName(QStringLiteral("sidePicture"));
  side->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  QPixmap picture(paths::resolve(SkinFile(QStringLiteral("guide.jpg"))));
  if (width > 0) {
    side->setFixedWidth(width);
    if (!picture.isNull()) picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
  }
  if (!picture.isNull()) side->setPixmap(picture);
  WindowDrag::install(side, dialog);
  return side;
}

}  // namespace mh
