// The auto-mode overview "各字块自动方式列表": one read-only row per block with its number, mnemonic, auto-mode code and what
// the code's mode means.
#include "AutoModeOverviewDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "common/Units.h"

namespace mh {

AutoModeOverviewDialog::AutoModeOverviewDialog(const QVector<QStringList>& rows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AutoModeOverviewDialog"));
  setWindowTitle(QStringLiteral("各字块自动方式列表"));
  if (parent) setWindowIcon(parent->windowIcon());
  KeepGradientColumns(*this);
  auto* layout = new QVBoxLayout(this);
  // A fixed dialog: its size is the layout's, and the window manager is told
  // so (equal least and greatest size), since the fixed-size hint in the
  // flags means nothing to an X11 window manager.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  modeGrid = new QTableWidget(int(rows.size()), 4, this);
  modeGrid->setHorizontalHeaderLabels({QStringLiteral("字段序号"), QStringLiteral("字段助记词"), QStringLiteral("自动方式代码"),
                                  QStringLiteral("代码首字母解释")});
  modeGrid->verticalHeader()->hide();
  modeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int widths[4] = {800, 1600, 2600, 2600};
  int total = 0;
  for (int c = 0; c < 4; ++c) {
    modeGrid->setColumnWidth(c, twipsToPixelsX(widths[c]));
    total += twipsToPixelsX(widths[c]);
  }
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignBottom));
      modeGrid->setItem(r, c, item);
    }
  }
  modeGrid->setMinimumWidth(total + 24);
  layout->addWidget(modeGrid);
  auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
  layout->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace mh
