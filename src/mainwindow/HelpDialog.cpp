#include "HelpDialog.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <qdrawutil.h>

#include "HelpText.h"
#include "VersionNotesPicture.h"
#include "common/ProductInfo.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

HelpDialog::HelpDialog(QWidget& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("HelpDialog"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowModality(Qt::WindowModal);
  createPage();
}

HelpDialog::~HelpDialog() = default;

void HelpDialog::createPage() {
  // Places and sizes of the dialog's design, in twips.
  auto px = [](double twipsX, double twipsY, double twipsW, double twipsH) {
    return QRect(twipsToPixelsX(twipsX), twipsToPixelsY(twipsY), twipsToPixelsX(twipsW), twipsToPixelsY(twipsH));
  };
  // The border is drawn round the inner area, not over it.
  const QSize inner(twipsToPixelsX(8055), twipsToPixelsY(6255));
  setFixedSize(inner.grownBy(QMargins(kBorder, kBorder, kBorder, kBorder)));
  auto* innerArea = new QWidget(this);
  innerArea->setObjectName(QStringLiteral("innerArea"));
  innerArea->setGeometry(QRect(QPoint(kBorder, kBorder), inner));
  // The background box covers the inner area but a strip along the bottom
  // edge: that strip is the dialog's own surface, and any button pressed
  // there moves the dialog. The box itself keeps its presses, and those of
  // the controls on it, from the dialog.
  background_ = new QWidget(innerArea);
  background_->setObjectName(QStringLiteral("background"));
  background_->setGeometry(QRect(QPoint(0, -twipsToPixelsY(20)), inner));
  background_->setAttribute(Qt::WA_NoMousePropagation);
  WindowDrag::install(innerArea, this, WindowDrag::Buttons::Any);
  QWidget* page = background_;
  titleLabel = new QLabel(page);
  titleLabel->setObjectName(QStringLiteral("titleLabel"));
  titleLabel->move(twipsToPixelsX(150), twipsToPixelsY(120));
  QFont titleFont(QStringLiteral("宋体"));
  titleFont.setPointSize(12);
  titleLabel->setFont(titleFont);
  SetStyleSheetWhenShown(*titleLabel, QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
  // The two pages are chosen by a pair of push buttons, one always pressed.
  helpButton = new QPushButton(QStringLiteral("帮助"), page);
  helpButton->setObjectName(QStringLiteral("helpButton"));
  helpButton->setGeometry(px(6000, 100, 975, 325));
  versionNotesButton = new QPushButton(QStringLiteral("版本说明"), page);
  versionNotesButton->setObjectName(QStringLiteral("versionNotesButton"));
  versionNotesButton->setGeometry(px(6960, 100, 975, 325));
  auto* pages = new QButtonGroup(this);
  pages->setExclusive(true);
  for (QPushButton* b : {helpButton, versionNotesButton}) {
    b->setCheckable(true);
    b->setAutoDefault(false);
    pages->addButton(b);
  }
  helpTextEdit = new QTextEdit(page);
  helpTextEdit->setObjectName(QStringLiteral("helpTextEdit"));
  helpTextEdit->setAcceptRichText(false);  // plain text, as the help file is; nothing typed here is kept
  helpTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  helpTextEdit->setGeometry(px(120, 480, 7815, 4455));
  versionNotesPicture = new QLabel(page);
  versionNotesPicture->setObjectName(QStringLiteral("versionNotesPicture"));
  versionNotesPicture->setGeometry(px(120, 480, 7845, 4440));
  versionNotesPicture->setAlignment(Qt::AlignCenter);
  versionNotesPicture->setAutoFillBackground(true);
  closeButton = new QPushButton(QStringLiteral("关闭"), page);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setGeometry(px(6600, 5760, 1095, 375));
  connect(helpButton, &QPushButton::toggled, this, [this](bool on) {
    if (!on) return;
    versionNotesPicture->hide();
    helpTextEdit->show();
  });
  connect(versionNotesButton, &QPushButton::toggled, this, [this](bool on) {
    if (!on) return;
    helpTextEdit->hide();
    versionNotesPicture->show();
    versionNotesPicture->raise();
  });
  // The version notes are the page shown first.
  versionNotesButton->setChecked(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
}

void HelpDialog::load() {
  setWindowIcon(window_.windowIcon());
  helpTextEdit->setPlainText(ReadHelpText(paths::inProgramFolder(QStringLiteral("hlp.txt"))));
}

void HelpDialog::showHelp() {
  titleLabel->setText(QString::fromUtf8(product::kName) + QStringLiteral(" - 帮助与版本说明"));
  titleLabel->adjustSize();
  // Drawn when first shown: the start of the program does not wait for it.
  if (versionNotesPicture->pixmap().isNull()) versionNotesPicture->setPixmap(QPixmap::fromImage(DrawVersionNotes(versionNotesPicture->size())));
  // Centred on the screen, wherever the window stands, as every dialog the
  // program draws that way.
  const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
  open();
}

// The gradient is painted for the size the dialog is shown at: a hidden
// dialog is sized once more when the window around it is first rendered, and
// that must not cost a background nobody sees.
void HelpDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isVisible()) paintBackground();
}

// A fixed dialog border around a window without a title bar: the window
// manager gives such a window no frame, so the dialog draws its own.
void HelpDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), false, kBorder);
}

void HelpDialog::showEvent(QShowEvent* event) {
  paintBackground();
  QDialog::showEvent(event);
}

void HelpDialog::paintBackground() {
  if (backgroundSize_ == size()) return;
  backgroundSize_ = size();
  PaintGradientRows(*background_);
}

}  // namespace mh
