// The print dialog "票据打印": a full-screen view over PrintDialogController with the preview of the sheet below its
// settings strip.
#include "PrintDialog.h"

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
#include <algorithm>
#include <initializer_list>

#include "KeyFilterValidator.h"
#include "PrintDialogController.h"
#include "PrintHelpBoxes.h"
#include "PrintPreview.h"
#include "common/SkinPictureButton.h"
#include "common/Units.h"

namespace mh::printing {

// Builds the window in a fixed order: the settings groups inside the strip, the two buttons, the
// wrapping of groups into rows within the room the buttons leave, the preview area, the signal
// connections, the watermark over the preview, and finally the primary screen's geometry.
PrintDialog::PrintDialog(PrintDialogController& controller, const QImage& preview, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), controller_(controller), preview_(preview) {
  setWindowTitle(QStringLiteral("票据打印"));
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("settingsGroup"));
  strip->setStyleSheet(QStringLiteral("#settingsGroup { background: rgb(224, 224, 224); }"));
  // The settings come in groups that wrap onto further rows where one row
  // would run past the screen's edge and hide the buttons.
  QList<QWidget*> groups;
  QHBoxLayout* row = nullptr;
  // group() must come before label(): it starts a new group widget and points row at its layout,
  // and label() adds to whatever row is current.
  auto group = [&]() {
    groups.append(new QWidget(strip));
    row = new QHBoxLayout(groups.last());
    row->setContentsMargins(0, 0, 0, 0);
  };
  auto label = [&](const QString& text) { row->addWidget(new QLabel(text, strip)); };
  // helpButton() only creates the "?" button; the caller adds it to the row, so it can be placed
  // before or after its combo.
  auto helpButton = [&](const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("?"), strip);
    button->setToolTip(tip);
    button->setFixedWidth(button->fontMetrics().height() + 12);
    ShowSkinPicture(*button, QStringLiteral("AN/Qu.jpg"));
    return button;
  };

  group();
  label(QStringLiteral("选择打印机："));
  printerCombo = new QComboBox(strip);
  printerCombo->addItems(controller.printers());
  // With no printer, printerIndex() stays -1, which leaves the combo with no current item, and the
  // next line disables it.
  printerCombo->setCurrentIndex(controller.printerIndex());
  printerCombo->setEnabled(!controller.printers().isEmpty());
  row->addWidget(printerCombo);
  printerHelpButton = helpButton(QStringLiteral("打印机知识介绍"));
  row->addWidget(printerHelpButton);

  label(QStringLiteral("份数："));
  copiesCombo = new QComboBox(strip);
  QStringList copies;
  copies.reserve(kMaxInteractiveCopies);
  // Item n-1 reads n copies, so a combo index i stands for i + 1 copies, as the copies connection
  // below and the index set from copies() - 1 both assume.
  for (int n = 1; n <= kMaxInteractiveCopies; ++n) copies.append(QString::number(n) + QStringLiteral("份"));
  copiesCombo->addItems(copies);
  copiesCombo->setCurrentIndex(controller.copies() - 1);
  row->addWidget(copiesCombo);

  // The boxes count tenths of a millimetre, as the calibration wizard does.
  group();
  label(QStringLiteral("打印校准(0.1毫米)：往右"));
  offsetLeftEdit = new QLineEdit(controller.offsetLeftText(), strip);
  row->addWidget(offsetLeftEdit);
  label(QStringLiteral("×0.1MM，负数为往左，往下"));
  offsetTopEdit = new QLineEdit(controller.offsetTopText(), strip);
  row->addWidget(offsetTopEdit);
  label(QStringLiteral("×0.1MM，负数为往上"));
  // Both calibration boxes get the same look and a key filter; the validator is parented to its
  // box and goes with it.
  for (QLineEdit* box : {offsetLeftEdit, offsetTopEdit}) {
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(70);
    box->setValidator(new KeyFilterValidator(&PrintDialogController::acceptsOffsetKey, box));
  }
  group();
  backgroundCheckBox = new QCheckBox(QStringLiteral("打印票据图形"), strip);
  backgroundCheckBox->setChecked(controller.background());
  portraitCheckBox = new QCheckBox(QStringLiteral("纸张方向为纵向"), strip);
  portraitCheckBox->setChecked(controller.turned());
  row->addWidget(backgroundCheckBox);
  row->addWidget(portraitCheckBox);

  group();
  partsHelpButton = helpButton(QStringLiteral("多联式究竟要打印几份？"));
  partCombo = new QComboBox(strip);
  partCombo->addItems(controller.partItems());
  // The part choice and its help appear only when the template offers at least two part items;
  // with one or none both stay hidden.
  const bool parts = controller.partItems().size() >= 2;
  partCombo->setVisible(parts);
  partsHelpButton->setVisible(parts);
  row->addWidget(partsHelpButton);
  row->addWidget(partCombo);
  // The print and close buttons stand outside the strip, in the dialog's
  // top right corner; the strip ends where they begin.
  printButton = new QPushButton(QStringLiteral("开始打印"), this);
  printButton->setToolTip(QStringLiteral("开始打印！"));
  closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setToolTip(QStringLiteral("关闭"));
  ShowSkinPicture(*printButton, QStringLiteral("AN/beginPrt.jpg"));
  ShowSkinPicture(*closeButton, QStringLiteral("AN/closePrt.jpg"));
  // adjustSize fixes the buttons' sizes now, since the room for the strip and later the button
  // positions in resizeEvent are taken from them.
  printButton->adjustSize();
  closeButton->adjustSize();

  const QScreen* screen = QGuiApplication::primaryScreen();
  // Room for the groups: screen width (1024 without a primary screen) less both buttons and 20 px;
  // e.g. 1920 - 100 - 80 - 20 = 1720.
  const int room = (screen ? screen->geometry().width() : 1024) - printButton->sizeHint().width() -
                   closeButton->sizeHint().width() - 20;
  // Each row of the strip is 335 twips high; its controls are kept inside.
  const int rowHeight = twipsToPixelsY(335);
  // The boxes stay 2 px shorter than the row so they fit inside it.
  for (QWidget* box : std::initializer_list<QWidget*>{printerCombo, copiesCombo, offsetLeftEdit, offsetTopEdit, partCombo})
    box->setFixedHeight(rowHeight - 2);
  auto* rows = new QVBoxLayout(strip);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  QHBoxLayout* current = nullptr;
  int used = 0;
  int rowCount = 0;
  // Greedy wrapping: each group counts its size hint plus 6. With room 1720 and groups of 706,
  // 506, 306 and 406, the first three use 1518, and the fourth would make 1924, so it opens row
  // two.
  for (QWidget* g : groups) {
    const int width = g->sizeHint().width() + 6;
    if (!current || used + width > room) {
      // A closed row gets a trailing stretch so its groups keep to the left.
      if (current) current->addStretch();
      current = new QHBoxLayout;
      rows->addLayout(current);
      used = 0;
      ++rowCount;
    }
    // The part list keeps to the right-hand end, beside the print button.
    if (g == groups.last()) current->addStretch();
    g->setFixedHeight(rowHeight);
    current->addWidget(g);
    used += width;
  }
  // The strip's height is fixed from the row count; resizeEvent keeps this height and places the
  // preview below it.
  strip->setFixedHeight(rowCount * rowHeight);

  previewGroup = new QWidget(this);
  previewGroup->setObjectName(QStringLiteral("previewGroup"));
  previewGroup->setStyleSheet(QStringLiteral("#previewGroup { background: rgb(190, 190, 190); }"));
  // A plain QWidget paints its style-sheet background only with this attribute set.
  previewGroup->setAttribute(Qt::WA_StyledBackground, true);
  previewPicture = new QLabel(previewGroup);
  // Scaled contents let the label's geometry from placePreview shrink the pixmap.
  previewPicture->setScaledContents(true);
  // The buttons stand over the preview's top right corner, as on the form.
  printButton->raise();
  closeButton->raise();
  settingsStrip_ = strip;

  // activated fires only on a user's choice, not on the setCurrentIndex above; the boxes are
  // refilled because choosePrinter replaces both offset texts with the new printer's, blank where
  // none is stored.
  connect(printerCombo, &QComboBox::activated, this, [this](int index) {
    controller_.choosePrinter(index);
    offsetLeftEdit->setText(controller_.offsetLeftText());
    offsetTopEdit->setText(controller_.offsetTopText());
  });
  connect(copiesCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.setCopies(i + 1); });
  // textEdited fires only on typing, so the setText calls in the printer handler do not write
  // offsets back into the settings.
  connect(offsetLeftEdit, &QLineEdit::textEdited, this, [this](const QString& t) { controller_.editOffset(true, t); });
  connect(offsetTopEdit, &QLineEdit::textEdited, this, [this](const QString& t) { controller_.editOffset(false, t); });
  // Enter in the right-offset box moves to the down-offset box, and Enter there moves to the print
  // button.
  connect(offsetLeftEdit, &QLineEdit::returnPressed, offsetTopEdit, qOverload<>(&QWidget::setFocus));
  connect(offsetTopEdit, &QLineEdit::returnPressed, printButton, qOverload<>(&QWidget::setFocus));
  // clicked fires only on a user's click, not on the setChecked calls above.
  connect(backgroundCheckBox, &QCheckBox::clicked, this, [this](bool on) { controller_.setBackground(on); });
  connect(portraitCheckBox, &QCheckBox::clicked, this, [this](bool on) { controller_.setTurned(on); });
  connect(partCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.choosePart(i); });
  connect(printerHelpButton, &QPushButton::clicked, this, &ShowPrinterHelp);
  connect(partsHelpButton, &QPushButton::clicked, this, &ShowPartsHelp);
  connect(printButton, &QPushButton::clicked, this, &PrintDialog::printClicked);
  connect(closeButton, &QPushButton::clicked, this, &PrintDialog::closeClicked);

  // The watermark lies over the preview where it will be printed.
  const Watermark& w = controller.watermark();
  // The watermark is drawn through a renderer over an empty template with content holding only the
  // watermark, at screen resolution, so nothing else is painted twice.
  if (w.visible()) {
    QPainter painter(&preview_);
    SheetContent only;
    only.watermark = w;
    BillTemplate empty;
    SheetRenderer(empty).draw(painter, Resolution::screen(), only);
  }
  previewPicture->setPixmap(QPixmap::fromImage(preview_));
  // Without a primary screen the dialog keeps its default size.
  if (screen) setGeometry(screen->geometry());
}

void PrintDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The form's places, in twips of the window: the strip at (3, 3) up to the
  // buttons in the top right corner, the preview from 336 down.
  const int w = width();
  // The close button sits at the top-right corner, with the print button just to its left.
  closeButton->move(w - closeButton->width(), 0);
  printButton->move(closeButton->x() - printButton->width(), 0);
  // The strip runs from 3 twips in up to the print button's left edge and keeps the height fixed
  // in the constructor.
  settingsStrip_->setGeometry(twipsToPixelsX(3), twipsToPixelsY(3), printButton->x() - twipsToPixelsX(3),
                              settingsStrip_->height());
  // The preview starts at 336 twips, or lower when the strip wraps onto more rows than that leaves
  // room for.
  const int previewTop = std::max(twipsToPixelsY(336), settingsStrip_->geometry().bottom() + 1);
  previewGroup->setGeometry(twipsToPixelsX(3), previewTop, w - twipsToPixelsX(3), height() - previewTop);
  // The picture is placed again after every resize, because its placement depends on the preview
  // area's size.
  placePreview();
}

// The rect is in previewGroup's coordinates: full size and centred when the bill fits, otherwise
// shrunk with its proportions kept.
void PrintDialog::placePreview() {
  const PreviewPlacement p = PlacePreview(preview_.size(), previewGroup->size());
  previewPicture->setGeometry(p.rect);
}

// Only an accepted print closes the dialog; on a refusal, focus goes to the first offset box whose
// text is not a usable offset, and for other refusals (no printer, no right, no bill) focus stays
// where it was.
void PrintDialog::printClicked() {
  if (controller_.print() == PrintDialogController::PrintStep::Accepted) {
    accept();
    return;
  }
  for (QLineEdit* box : {offsetLeftEdit, offsetTopEdit})
    if (!PrintDialogController::printsAsOffset(box->text())) {
      box->setFocus();
      break;
    }
}

// The base reject is called directly because the overridden reject() calls closeClicked; Escape
// takes the same path.
void PrintDialog::closeClicked() {
  controller_.close();
  QDialog::reject();
}

}  // namespace mh::printing
