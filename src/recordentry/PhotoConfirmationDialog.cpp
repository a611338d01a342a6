// The photo confirmation a save asks before it writes a record whose pictures were chosen or whose photo boxes were
// hidden: a borderless window listing those rows of the picture buffer in its seven columns.
#include "PhotoConfirmationDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "records/PhotoBuffer.h"

namespace mh {

PhotoConfirmationDialog::PhotoConfirmationDialog(const PhotoBuffer& buffer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("PhotoConfirmationDialog"));
  setWindowTitle(QStringLiteral("已选择图片或照片："));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 8190 x 4350 twips, on the row gradient.
  setFixedSize(546, 290);
  KeepGradientRows(*this);

  headingLabel = new QLabel(QStringLiteral("已选择图片或照片："), this);
  headingLabel->setObjectName(QStringLiteral("headingLabel"));
  headingLabel->setStyleSheet(QStringLiteral("background: transparent;"));

  const QVector<int> listed = buffer.rowsToConfirm();
  photoGrid = new QTableWidget(int(listed.size()), 7, this);
  photoGrid->setObjectName(QStringLiteral("photoGrid"));
  photoGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("票据代码"), QStringLiteral("记录号"),
                                        QStringLiteral("字块号"), QStringLiteral("第几图片"), QStringLiteral("图片ID"),
                                        QStringLiteral("图片文件名称")});
  photoGrid->verticalHeader()->hide();
  photoGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  photoGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  photoGrid->setWordWrap(false);
  for (int i = 0; i < listed.size(); ++i) {
    const int r = listed[i];
    const PhotoBufferRow& row = buffer.rows[r];
    const QStringList cells{QString::number(r + 1),
                            row.billCode,
                            row.recordNo,
                            QString::number(row.block),
                            row.cancelled ? QString::fromUtf8(kCancelledPicture) : QString::number(row.box),
                            row.photoId,
                            QDir::toNativeSeparators(row.fileName)};
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // A long path reads whole under the pointer.
      if (c == 6) item->setToolTip(cells[c]);
      photoGrid->setItem(i, c, item);
    }
  }
  photoGrid->horizontalHeader()->setMinimumSectionSize(1);
  // The columns between as wide as what they hold, so the file names show.
  for (int c = 1; c <= 5; ++c) photoGrid->resizeColumnToContents(c);
  photoGrid->setColumnWidth(0, 7);  // 100 twips: the row number, hardly shown
  // The file names 4500 twips wide, 2200 once a double click chose a picture.
  photoGrid->setColumnWidth(6, buffer.fileChosenThisRun ? 147 : 300);

  okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setDefault(true);
  laterButton = new QPushButton(QStringLiteral("以后再说"), this);
  laterButton->setObjectName(QStringLiteral("laterButton"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(laterButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->addWidget(headingLabel);
  layout->addWidget(photoGrid, 1);
  layout->addLayout(buttons);

  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(laterButton, &QPushButton::clicked, this, &QDialog::reject);

  // Centred on the screen, not over the window.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

}  // namespace mh
