/*
 * Builds the full-screen print dialog: a grey settings strip of control groups, wrapped into rows
 * that fit the screen width, above a grey area that holds the sheet preview. Every control passes
 * its change straight to PrintDialogController, which keeps the state, and choosing a printer
 * reloads both offset boxes from it. The preview is the dialog's own image, with the controller's
 * watermark painted on it once, and PlacePreview fits it into the area on each resize. Printing
 * closes the dialog only when the controller accepts, while closing and Esc both go through the
 * controller's close first.
 */
#include "FrmPrt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "KeyFilterValidator.h"
#include "PrintDialogController.h"
#include "PrintPreview.h"
#include "platform/Dialogs.h"

namespace mh::printing {

// Shows a fixed help text and reads or changes no settings.
void ShowPrinterHelp() {
  dialogs().info(QStringList{QStringLiteral("我们的软件对打印机没有要求，支持市面各种打印机，常见的有："), QString(),
                             QStringLiteral("1.【激光/喷墨打印机】适用于套打支票，不适用打印带孔连续纸张以及较薄纸张的票据；"),
                             QStringLiteral("2.【针式打印机】分两种："),
                             QStringLiteral("  2.1平推针式__使用于打印复写纸张的需求以及打印连续纸张票据，当然也可打印支票；"),
                             QStringLiteral("  2.2滚筒针式__由于不好控制进纸，一般仅用于打印连续纸张票据；"), QString(),
                             QStringLiteral("3.【存折打印机】价格贵，但是它可自动识别进纸方式，可以打印支票，复习纸张票据等。")}
                     .join(QStringLiteral("\r\n")),
                 QStringLiteral("【关于打印机的知识】"));
}

void ShowPartsHelp() {
  dialogs().info(QStringList{QStringLiteral("有很多单据往往是一式几联的，如“销货单”、“收据”等。"), QString(),
                             QStringLiteral("如果您有针式打印机，且纸张是一式多联的，您需要："),
                             QStringLiteral("1.选中“多联式专用”字块的“不需要打印”属性前的钩；"),
                             QStringLiteral("2.去除“打印背景图”前面的钩；"), QStringLiteral("3.在此选择“打印第一联”！"),
                             QString(), QStringLiteral("如果您没有针对打印机，或没有一式多联的纸张，您需要："),
                             QStringLiteral("1.去除“多联式专用”字块的“不需要打印”属性前的钩；"),
                             QStringLiteral("2.选中“打印背景图”前面的钩；"), QStringLiteral("3.在此选择“打印全部联次”！")}
                     .join(QStringLiteral("\r\n")),
                 QStringLiteral("多联式究竟要打印几份？"));
}

FrmPrt::FrmPrt(PrintDialogController& controller, const QImage& preview, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), controller_(controller), preview_(preview) {
  setWindowTitle(QStringLiteral("票据打印"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 3, 0, 0);
  outer->setSpacing(1);
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("PicTop"));
  strip->setStyleSheet(QStringLiteral("#PicTop { background: rgb(224, 224, 224); }"));
  // The settings come in groups that wrap onto further rows where one row
  // would run past the screen's edge and hide the buttons.
  QList<QWidget*> groups;
  QHBoxLayout* row = nullptr;
  // Each call starts a new group widget and points row at its layout, so label and the addWidget
  // calls after it fill that group until the next call.
  auto group = [&]() {
    groups.append(new QWidget(strip));
    row = new QHBoxLayout(groups.last());
    row->setContentsMargins(0, 0, 0, 0);
  };
  auto label = [&](const QString& text) { row->addWidget(new QLabel(text, strip)); };
  auto helpButton = [&](const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("?"), strip);
    button->setToolTip(tip);
    // The width is the font's line height plus 12 pixels: a line height of 14 gives 26.
    button->setFixedWidth(button->fontMetrics().height() + 12);
    return button;
  };

  group();
  label(QStringLiteral("选择打印机："));
  cboPrts = new QComboBox(strip);
  cboPrts->addItems(controller.printers());
  // This is set before any signal is connected, and cboPrts later listens only to activated, which
  // user choices emit, so preselecting never calls choosePrinter.
  cboPrts->setCurrentIndex(controller.printerIndex());
  cboPrts->setEnabled(!controller.printers().isEmpty());
  row->addWidget(cboPrts);
  PicPrinter = helpButton(QStringLiteral("打印机知识介绍"));
  row->addWidget(PicPrinter);

  label(QStringLiteral("份数："));
  CboFS = new QComboBox(strip);
  QStringList copies;
  copies.reserve(kMaxInteractiveCopies);
  for (int n = 1; n <= kMaxInteractiveCopies; ++n) copies.append(QString::number(n) + QStringLiteral("份"));
  CboFS->addItems(copies);
  // Copies map to index copies minus 1: 3 copies selects index 2, "3份", and the connection below
  // adds the 1 back.
  CboFS->setCurrentIndex(controller.copies() - 1);
  row->addWidget(CboFS);

  // The boxes count tenths of a millimetre, as the calibration wizard does.
  group();
  label(QStringLiteral("打印校准(0.1毫米)：往右"));
  Txt1 = new QLineEdit(controller.offsetLeftText(), strip);
  row->addWidget(Txt1);
  label(QStringLiteral("×0.1MM，负数为往左，往下"));
  Txt2 = new QLineEdit(controller.offsetTopText(), strip);
  row->addWidget(Txt2);
  label(QStringLiteral("×0.1MM，负数为往上"));
  for (QLineEdit* box : {Txt1, Txt2}) {
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(70);
    // Each validator is parented to its box, so it is deleted with it.
    box->setValidator(new KeyFilterValidator(&PrintDialogController::AcceptsOffsetKey, box));
  }
  group();
  Check1 = new QCheckBox(QStringLiteral("打印票据图形"), strip);
  Check1->setChecked(controller.background());
  ChkFX = new QCheckBox(QStringLiteral("纸张方向为纵向"), strip);
  ChkFX->setChecked(controller.turned());
  row->addWidget(Check1);
  row->addWidget(ChkFX);

  group();
  PicQ = helpButton(QStringLiteral("多联式究竟要打印几份？"));
  cboDL = new QComboBox(strip);
  cboDL->addItems(controller.partItems());
  // The part list and its help button show only when there are at least two parts, because with
  // one or none there is nothing to choose.
  const bool parts = controller.partItems().size() >= 2;
  cboDL->setVisible(parts);
  PicQ->setVisible(parts);
  row->addWidget(PicQ);
  row->addWidget(cboDL);
  PicPrt = new QPushButton(QStringLiteral("开始打印"), strip);
  PicPrt->setToolTip(QStringLiteral("开始打印！"));
  PicClose = new QPushButton(QStringLiteral("关闭"), strip);
  PicClose->setToolTip(QStringLiteral("关闭"));
  row->addWidget(PicPrt);
  row->addWidget(PicClose);

  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the rows are fitted to 1024 pixels, and 20 pixels are always kept
  // spare.
  const int room = (screen ? screen->geometry().width() : 1024) - 20;
  auto* rows = new QVBoxLayout(strip);
  QHBoxLayout* current = nullptr;
  int used = 0;
  for (QWidget* g : groups) {
    // Six pixels are added to each group for the spacing between groups.
    const int width = g->sizeHint().width() + 6;
    // The first group always opens a row, and a group that would pass room starts a new one, the
    // finished row getting a trailing stretch that keeps its groups to the left. Example: with
    // room 1004, groups of 600 and 500 need 1100, so the second goes on a new row; a single group
    // wider than room still sits alone in a row.
    if (!current || used + width > room) {
      if (current) current->addStretch();
      current = new QHBoxLayout;
      rows->addLayout(current);
      used = 0;
    }
    // The buttons keep to the right-hand end.
    if (g == groups.last()) current->addStretch();
    current->addWidget(g);
    used += width;
  }
  outer->addWidget(strip);

  PicKK = new QWidget(this);
  PicKK->setObjectName(QStringLiteral("PicKK"));
  PicKK->setStyleSheet(QStringLiteral("#PicKK { background: rgb(190, 190, 190); }"));
  // A plain QWidget paints its style-sheet background only with this attribute set.
  PicKK->setAttribute(Qt::WA_StyledBackground, true);
  PicK = new QLabel(PicKK);
  PicK->setScaledContents(true);
  // Stretch factor 1 gives the preview area all the height the strip leaves.
  outer->addWidget(PicKK, 1);

  // activated comes only from the user; once the controller has switched printers, the boxes show
  // that printer's stored offsets.
  connect(cboPrts, &QComboBox::activated, this, [this](int index) {
    controller_.choosePrinter(index);
    Txt1->setText(controller_.offsetLeftText());
    Txt2->setText(controller_.offsetTopText());
  });
  connect(CboFS, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.setCopies(i + 1); });
  // textEdited rather than textChanged, so the setText calls made on a printer change do not come
  // back as edits.
  connect(Txt1, &QLineEdit::textEdited, this, [this](const QString& t) { controller_.editOffset(true, t); });
  connect(Txt2, &QLineEdit::textEdited, this, [this](const QString& t) { controller_.editOffset(false, t); });
  connect(Txt1, &QLineEdit::returnPressed, Txt2, qOverload<>(&QWidget::setFocus));
  connect(Txt2, &QLineEdit::returnPressed, PicPrt, qOverload<>(&QWidget::setFocus));
  // clicked, unlike toggled, fires only on user clicks, not on setChecked.
  connect(Check1, &QCheckBox::clicked, this, [this](bool on) { controller_.setBackground(on); });
  connect(ChkFX, &QCheckBox::clicked, this, [this](bool on) { controller_.setTurned(on); });
  connect(cboDL, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.choosePart(i); });
  connect(PicPrinter, &QPushButton::clicked, this, &ShowPrinterHelp);
  connect(PicQ, &QPushButton::clicked, this, &ShowPartsHelp);
  connect(PicPrt, &QPushButton::clicked, this, &FrmPrt::PicPrt_Click);
  connect(PicClose, &QPushButton::clicked, this, &FrmPrt::PicClose_Click);

  // The watermark lies over the preview where it will be printed.
  const Watermark& w = controller.watermark();
  if (w.visible()) {
    QPainter painter(&preview_);
    // Only the watermark is drawn, because the content carries nothing else and the template is
    // empty.
    SheetContent only;
    only.watermark = w;
    BillTemplate empty;
    // Painting at screen resolution detaches the dialog's image from the caller's, which keeps its
    // unmarked picture.
    SheetRenderer(empty).draw(painter, Resolution::screen(), only);
  }
  PicK->setPixmap(QPixmap::fromImage(preview_));
  // Covering the screen triggers resizeEvent, which places the preview.
  if (screen) setGeometry(screen->geometry());
}

void FrmPrt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placePreview();
}

void FrmPrt::placePreview() {
  // PicK scales its contents, so the pixmap stretches to the rect PlacePreview computes.
  const PreviewPlacement p = PlacePreview(preview_.size(), PicKK->size());
  PicK->setGeometry(p.rect);
}

void FrmPrt::PicPrt_Click() {
  // Any other step the controller returns leaves the dialog open.
  if (controller_.print() == PrintDialogController::PrintStep::Accepted) accept();
}

void FrmPrt::PicClose_Click() {
  controller_.close();
  // The base reject is called directly, because reject() itself is routed to this slot and would
  // call it again.
  QDialog::reject();
}

}  // namespace mh::printing
