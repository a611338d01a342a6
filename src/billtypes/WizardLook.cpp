// The look the two wizard dialogs share: a title strip with a close label, the skin's guide picture on the left,
// picture buttons from the skin and grey hints, laid out at 11250 x 5700 twips.
#include "WizardLook.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/SkinPictureButton.h"
#include "common/WizardTitleStrip.h"

namespace mh::billtypes {
namespace {

// 11250 x 5700 twips at 15 twips a pixel.
constexpr int kWidth = 750;
constexpr int kHeight = 380;
constexpr int kSideWidth = 150;

}  // namespace

QWidget* MakeWizardTitle(QDialog* dialog, const QString& text, QLabel** title, QLabel** close) {
  return MakeWizardTitleStrip(dialog, text, title, close);
}

QLabel* MakeWizardSidePicture(QDialog* dialog) { return mh::MakeWizardSidePicture(dialog, kSideWidth); }

QToolButton* MakePictureButton(QWidget* parent, const QString& skinPicture, const QString& toolTip) {
  auto* button = new QToolButton(parent);
  button->setToolTip(toolTip);
  button->setText(toolTip);  // when the skin lacks the picture
  ShowSkinPicture(*button, skinPicture);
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
