#include "WizardLook.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Skin.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"

namespace mh::billtypes {
namespace {

QString skinFile(const QString& relative) { return SkinFile(relative); }

// 11250 x 5700 twips at 15 twips a pixel.
constexpr int kWidth = 750;
constexpr int kHeight = 380;
constexpr int kSideWidth = 150;

}  // namespace

QWidget* MakeWizardTitle(QDialog* dialog, const QString& text, QLabel** title, QLabel** close) {
  auto* strip = new QWidget(dialog);
  strip->setObjectName(QStringLiteral("titleStrip"));
  strip->setAutoFillBackground(true);
  strip->setStyleSheet(QStringLiteral("#titleStrip { background-color: rgb(40, 90, 160); }"));
  *title = new QLabel(text, strip);
  (*title)->setStyleSheet(QStringLiteral("color: white; font-family: 黑体; font-size: 12pt;"));
  *close = new QLabel(QStringLiteral("<a href=\"close\" style=\"color: white; text-decoration: none;\">✕</a>"), strip);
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

QLabel* MakeWizardSidePicture(QDialog* dialog) {
  auto* side = new QLabel(dialog);
  side->setObjectName(QStringLiteral("sidePicture"));
  side->setFixedWidth(kSideWidth);
  side->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  QPixmap picture(paths::resolve(skinFile(QStringLiteral("guide.jpg"))));
  if (!picture.isNull()) side->setPixmap(picture.scaledToWidth(kSideWidth, Qt::SmoothTransformation));
  WindowDrag::install(side, dialog);
  return side;
}

QToolButton* MakePictureButton(QWidget* parent, const QString& skinPicture, const QString& toolTip) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setToolTip(toolTip);
  button->setCursor(Qt::PointingHandCursor);
  QPixmap picture(paths::resolve(skinFile(skinPicture)));
  if (picture.isNull()) {
    button->setText(toolTip);
  } else {
    button->setIcon(picture);
    button->setIconSize(picture.size());
  }
  return button;
}

QLabel* MakeHint(QWidget* parent, const QString& text) {
  auto* hint = new QLabel(text, parent);
  hint->setStyleSheet(QStringLiteral("color: grey;"));
  hint->setWordWrap(true);
  return hint;
}

void LayOutWizard(QDialog* dialog, QWidget* title, QLabel* side, QWidget* panel) {
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(side);
  body->addWidget(panel, 1);
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(title);
  layout->addLayout(body, 1);
  // The wizard's size, grown where its rows need more: squeezed below their
  // minimum, rows overlap (the description box came to lie over the
  // background thumbnail).
  // Measured with the fonts and styles the rows are shown with.
  dialog->ensurePolished();
  layout->invalidate();
  const QSize needed = layout->totalMinimumSize();
  const int width = std::max(kWidth, needed.width());
  int height = std::max(kHeight, needed.height());
  // Wrapped hints take more lines than their minimum counts.
  if (layout->hasHeightForWidth()) height = std::max(height, layout->totalHeightForWidth(width));
  dialog->setFixedSize(width, height);
}

}  // namespace mh::billtypes
