// The side bar's panel "单幅图片转换": the size boxes and their scroll bars, the proportions lock, the thumbnail and
// the convert button.
#include "SinglePicturePanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ResizeGeometry.h"
#include "SinglePicturePanelHost.h"
#include "common/Gradients.h"

namespace mh::snapscale {

namespace {

// Pixel boxes are wider and editable; percentage boxes are disabled, so they change only when the
// panel rewrites them from the model.
QLineEdit* sizeBox(QWidget* parent, const char* name, bool pixels) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(pixels ? 46 : 30);
  if (pixels) {
    box->setToolTip(QStringLiteral("直接输入数字就可以完成缩小或放大"));
  } else {
    box->setEnabled(false);
  }
  return box;
}

// Each scroll bar spans 0 to 100 and starts at 50.
QScrollBar* percentScroll(QWidget* parent, const char* name) {
  auto* bar = new QScrollBar(Qt::Vertical, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 100);
  bar->setSingleStep(5);
  bar->setPageStep(1);
  bar->setValue(50);
  bar->setFixedSize(16, 40);
  return bar;
}

// Rounded half to even, as the conversion does; a box with no number gives 0.
int roundedPixels(const QString& text) {
  const auto n = ResizeGeometry::parseNumber(text);
  return n ? int(ResizeGeometry::roundHalfEven(*n)) : 0;
}

}  // namespace

SinglePicturePanel::SinglePicturePanel(SinglePicturePanelHost& host, QWidget* parent) {
  auto* panel = group = new QWidget(parent);
  panel->setObjectName(QStringLiteral("singlePictureGroup"));
  widthEdit = sizeBox(panel, "widthEdit", true);
  heightEdit = sizeBox(panel, "heightEdit", true);
  widthPercentEdit = sizeBox(panel, "widthPercentEdit", false);
  heightPercentEdit = sizeBox(panel, "heightPercentEdit", false);
  widthPercentScrollBar = percentScroll(panel, "widthPercentScrollBar");
  heightPercentScrollBar = percentScroll(panel, "heightPercentScrollBar");
  // Checked at start; each toggle passes the new state to the model through setLocked.
  keepRatioCheckBox = new QCheckBox(QStringLiteral("@"), panel);
  keepRatioCheckBox->setObjectName(QStringLiteral("keepRatioCheckBox"));
  keepRatioCheckBox->setToolTip(QStringLiteral("锁定宽高比"));
  keepRatioCheckBox->setChecked(true);
  thumbnailPicture = new QLabel(panel);
  thumbnailPicture->setObjectName(QStringLiteral("thumbnailPicture"));
  thumbnailPicture->setFixedSize(kThumbnailSide, kThumbnailSide);
  thumbnailPicture->setAlignment(Qt::AlignCenter);
  thumbnailPicture->setFrameShape(QFrame::StyledPanel);
  {
    // Until the first picture is drawn over it, the thumbnail shows the
    // striped gradient.
    QPixmap stripes(thumbnailPicture->contentsRect().size());
    QPainter painter(&stripes);
    PaintGradientRows(painter, stripes.size());
    painter.end();
    thumbnailPicture->setPixmap(stripes);
  }
  // The caption starts as "toJPG" and is replaced by showFormat.
  convertButton = new QPushButton(QStringLiteral("toJPG"), panel);
  convertButton->setObjectName(QStringLiteral("convertButton"));
  convertButton->setToolTip(QStringLiteral("将选择的图片转换格式！"));
  convertButton->setMinimumHeight(36);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  // Column 0 is left for the lock check box, which spans both rows.
  auto addRow = [&](int row, const QString& name, QLineEdit* px, QLineEdit* pc, QScrollBar* bar) {
    grid->addWidget(new QLabel(name, panel), row, 1);
    grid->addWidget(px, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("像素"), panel), row, 3);
    grid->addWidget(pc, row, 4);
    grid->addWidget(new QLabel(QStringLiteral("%"), panel), row, 5);
    grid->addWidget(bar, row, 6);
  };
  addRow(0, QStringLiteral("宽"), widthEdit, widthPercentEdit, widthPercentScrollBar);
  addRow(1, QStringLiteral("高"), heightEdit, heightPercentEdit, heightPercentScrollBar);
  grid->addWidget(keepRatioCheckBox, 0, 0, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 8, 4, 4);
  layout->addLayout(grid);
  layout->addWidget(thumbnailPicture, 0, Qt::AlignHCenter);
  layout->addStretch();
  layout->addWidget(convertButton);

  // Edits and scroll moves go to the model first, then refreshSizeBoxes rewrites every box from
  // it; refreshing_ drops the signals that this rewrite raises, which would otherwise feed back
  // into the model.
  auto typed = [this](SizeBoxModel::Side side, QLineEdit* box) {
    if (refreshing_) return;
    sizes_.typePixels(side, box->text());
    refreshSizeBoxes();
  };
  // textEdited fires only on user edits, not on setText, so the refresh's own writes never arrive
  // here.
  QObject::connect(widthEdit, &QLineEdit::textEdited, panel, [this, typed] { typed(SizeBoxModel::Width, widthEdit); });
  QObject::connect(heightEdit, &QLineEdit::textEdited, panel, [this, typed] { typed(SizeBoxModel::Height, heightEdit); });
  auto scrolled = [this](SizeBoxModel::Side side, int value) {
    if (refreshing_) return;
    sizes_.moveScroll(side, value);
    refreshSizeBoxes();
  };
  // valueChanged also fires for setValue in refreshSizeBoxes; those calls return early on
  // refreshing_.
  QObject::connect(widthPercentScrollBar, &QScrollBar::valueChanged, panel,
                   [scrolled](int v) { scrolled(SizeBoxModel::Width, v); });
  QObject::connect(heightPercentScrollBar, &QScrollBar::valueChanged, panel,
                   [scrolled](int v) { scrolled(SizeBoxModel::Height, v); });
  QObject::connect(keepRatioCheckBox, &QCheckBox::toggled, panel, [this](bool on) { sizes_.setLocked(on); });
  // host is captured by reference and must outlive the panel's widgets.
  QObject::connect(convertButton, &QPushButton::clicked, panel, [&host] { host.convertPicture(); });
  // The boxes start with the model's initial values.
  refreshSizeBoxes();
}

void SinglePicturePanel::refreshSizeBoxes() {
  refreshing_ = true;
  // Only changed texts are set, so an unchanged box keeps its cursor and selection.
  auto put = [](QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
  };
  put(widthEdit, sizes_.pixels(SizeBoxModel::Width));
  put(heightEdit, sizes_.pixels(SizeBoxModel::Height));
  put(widthPercentEdit, sizes_.percent(SizeBoxModel::Width));
  put(heightPercentEdit, sizes_.percent(SizeBoxModel::Height));
  widthPercentScrollBar->setValue(sizes_.scroll(SizeBoxModel::Width));
  heightPercentScrollBar->setValue(sizes_.scroll(SizeBoxModel::Height));
  refreshing_ = false;
}

// The model recomputes all boxes for the picture size, and the refresh shows them.
void SinglePicturePanel::fillForPicture(const QSize& size) {
  sizes_.fillForPicture(size.width(), size.height());
  refreshSizeBoxes();
}

QSize SinglePicturePanel::pixelSize() const {
  return {roundedPixels(sizes_.pixels(SizeBoxModel::Width)), roundedPixels(sizes_.pixels(SizeBoxModel::Height))};
}

QSize SinglePicturePanel::thumbnailRoom() const { return thumbnailPicture->contentsRect().size(); }

void SinglePicturePanel::showThumbnail(const QImage& thumb) {
  // The box is cleared to its own background colour first: the bands beside
  // a picture of another shape than the box show that colour, not the
  // gradient painted before the first picture.
  const QSize inner = thumbnailRoom();
  // The pixmap has the frame's inner size; e.g. a 120 x 90 thumb in a 130 x 130 room is drawn at
  // (5, 20).
  QPixmap box(inner);
  box.fill(thumbnailPicture->palette().color(QPalette::Button));
  // A null image leaves only the background colour.
  if (!thumb.isNull()) {
    QPainter painter(&box);
    painter.drawImage((inner.width() - thumb.width()) / 2, (inner.height() - thumb.height()) / 2, thumb);
  }
  thumbnailPicture->setPixmap(box);
}

// clear removes the pixmap, so the label shows neither the gradient nor a background box.
void SinglePicturePanel::clearThumbnail() { thumbnailPicture->clear(); }

// e.g. "png" gives "toPNG".
void SinglePicturePanel::showFormat(const QString& word) { convertButton->setText(QStringLiteral("to") + word.toUpper()); }

}  // namespace mh::snapscale
