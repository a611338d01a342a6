#include "HelpDialog.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "FrmMain.h"
#include "HelpText.h"
#include "VersionNotesPicture.h"
#include "common/ProductInfo.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

HelpDialog::HelpDialog(FrmMain& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("HelpDialog"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowModality(Qt::WindowModal);
  WindowDrag::install(this);
  createPage();
}

HelpDialog::~HelpDialog() = default;

void HelpDialog::createPage() {
  // Places and sizes of the dialog's design, in twips.
  auto px = [](double twipsX, double twipsY, double twipsW, double twipsH) {
    return QRect(twipsToPixelsX(twipsX), twipsToPixelsY(twipsY), twipsToPixelsX(twipsW), twipsToPixelsY(twipsH));
  };
  setFixedSize(twipsToPixelsX(8055), twipsToPixelsY(6255));
  lblBT = new QLabel(this);
  lblBT->setObjectName(QStringLiteral("lblBT"));
  lblBT->move(twipsToPixelsX(150), twipsToPixelsY(120));
  QFont titleFont(QStringLiteral("宋体"));
  titleFont.setPointSize(12);
  lblBT->setFont(titleFont);
  SetStyleSheetWhenShown(*lblBT, QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
  // The two pages are chosen by a pair of push buttons, one always pressed.
  Option1 = new QPushButton(QStringLiteral("帮助"), this);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setGeometry(px(6000, 100, 975, 325));
  Option2 = new QPushButton(QStringLiteral("版本说明"), this);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option2->setGeometry(px(6960, 100, 975, 325));
  auto* pages = new QButtonGroup(this);
  pages->setExclusive(true);
  for (QPushButton* b : {Option1, Option2}) {
    b->setCheckable(true);
    b->setAutoDefault(false);
    pages->addButton(b);
  }
  TxtHlp = new QTextEdit(this);
  TxtHlp->setObjectName(QStringLiteral("TxtHlp"));
  TxtHlp->setReadOnly(true);
  TxtHlp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TxtHlp->setGeometry(px(120, 480, 7815, 4455));
  PicA = new QLabel(this);
  PicA->setObjectName(QStringLiteral("PicA"));
  PicA->setGeometry(px(120, 480, 7845, 4440));
  PicA->setAlignment(Qt::AlignCenter);
  PicA->setAutoFillBackground(true);
  Command2 = new QPushButton(QStringLiteral("关闭"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(px(6600, 5760, 1095, 375));
  connect(Option1, &QPushButton::toggled, this, [this](bool on) {
    if (!on) return;
    PicA->hide();
    TxtHlp->show();
  });
  connect(Option2, &QPushButton::toggled, this, [this](bool on) {
    if (!on) return;
    TxtHlp->hide();
    PicA->show();
    PicA->raise();
  });
  // The version notes are the page shown first.
  Option2->setChecked(true);
  connect(Command2, &QPushButton::clicked, this, &QDialog::hide);
}

void HelpDialog::load() {
  setWindowIcon(main_.windowIcon());
  TxtHlp->setPlainText(ReadHelpText(paths::inProgramFolder(QStringLiteral("hlp.txt"))));
}

void HelpDialog::showHelp() {
  lblBT->setText(QString::fromUtf8(product::kName) + QStringLiteral(" - 帮助与版本说明"));
  lblBT->adjustSize();
  // Drawn when first shown: the start of the program does not wait for it.
  if (PicA->pixmap().isNull()) PicA->setPixmap(QPixmap::fromImage(DrawVersionNotes(PicA->size())));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  open();
}

void HelpDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(static_cast<QWidget&>(*this));
}

}  // namespace mh
