// The side bar's panel "图片批量处理": the modes, the filter, the folder's file list with its ticks and checks, the
// tick buttons and the batch button.
#include "BatchPanel.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "BatchPanelHost.h"
#include "FileChecker.h"

namespace mh::snapscale {

BatchPanel::BatchPanel(BatchPanelHost& host, const PictureEngine& engine, QWidget* parent) {
  auto* panel = group = new QWidget(parent);
  panel->setObjectName(QStringLiteral("batchGroup"));
  auto toggle = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
  };
  tickModeButton = toggle("tickModeButton", QStringLiteral("勾选"), QStringLiteral("切换到勾选状态"));
  viewModeButton = toggle("viewModeButton", QStringLiteral("看图"), QStringLiteral("切换到看图状态"));
  tickModeButton->setChecked(true);
  renameButton = new QToolButton(panel);
  renameButton->setObjectName(QStringLiteral("renameButton"));
  renameButton->setText(QStringLiteral("改名"));
  renameButton->setToolTip(QStringLiteral("批量重命名..."));
  filterEdit = new QLineEdit(QStringLiteral("*.*"), panel);
  filterEdit->setObjectName(QStringLiteral("filterEdit"));
  filterEdit->setAlignment(Qt::AlignCenter);
  filterEdit->setToolTip(QStringLiteral("文件过滤条件"));
  fileList = new QListWidget(panel);
  fileList->setObjectName(QStringLiteral("fileList"));
  fileList->setUniformItemSizes(true);
  auto button = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
  };
  tickNoneButton = button("tickNoneButton", QStringLiteral("全否"), QStringLiteral("全部文件都不选择"));
  invertTicksButton = button("invertTicksButton", QStringLiteral("反选"), QStringLiteral("反向选择"));
  tickAllButton = button("tickAllButton", QStringLiteral("全选"), QStringLiteral("选择全部文件"));
  batchButton = button("batchButton", QStringLiteral("批量转换"), QStringLiteral("批量转换！"));
  batchButton->setMinimumHeight(48);

  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(tickModeButton);
  top->addWidget(viewModeButton);
  top->addWidget(renameButton);
  top->addWidget(new QLabel(QStringLiteral("过滤"), panel));
  top->addWidget(filterEdit, 1);
  auto* bottom = new QGridLayout;
  bottom->setSpacing(1);
  // A grid of two rows: 全否 and 反选 side by side on top, 全选 across both columns below them, and the
  // batch button to their right over both rows.
  bottom->addWidget(tickNoneButton, 0, 0);
  bottom->addWidget(invertTicksButton, 0, 1);
  bottom->addWidget(tickAllButton, 1, 0, 1, 2);
  bottom->addWidget(batchButton, 0, 2, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 5, 2);
  layout->setSpacing(2);
  layout->addLayout(top);
  layout->addWidget(fileList, 1);
  layout->addLayout(bottom);

  // The two mode buttons are auto-exclusive siblings, so one click sets viewMode_, which the
  // itemChanged and itemClicked handlers below consult; the tick buttons work only in tick mode.
  QObject::connect(tickModeButton, &QToolButton::clicked, panel, [this] {
    viewMode_ = false;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(true);
  });
  QObject::connect(viewModeButton, &QToolButton::clicked, panel, [this] {
    viewMode_ = true;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(false);
  });
  // Before any folder has been shown, the current directory is listed; the fresh entries start
  // unticked.
  QObject::connect(filterEdit, &QLineEdit::textChanged, panel, [this] {
    // Another filter may list as many files under other names: the list is
    // made anew.
    showFolder(files_.folder().isEmpty() ? QDir::currentPath() : files_.folder(), false);
  });
  QObject::connect(fileList, &QListWidget::itemChanged, panel, [this](QListWidgetItem* item) {
    // refreshList and the revert below set check states themselves, and each call fires
    // itemChanged again; without this guard those echoes would be written back into files_.
    if (refreshing_) return;
    const int row = fileList->row(item);
    const bool on = item->checkState() == Qt::Checked;
    // The list's rows are built in files_ order, so the item's row is also the entry's index in
    // files_.
    if (viewMode_) {
      // In view mode a click previews and leaves the tick as it was.
      if (on != files_.ticked(row)) {
        // The revert fires itemChanged again; the flag makes that nested call return at once.
        refreshing_ = true;
        item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
        refreshing_ = false;
      }
      return;
    }
    files_.setTicked(row, on);
  });
  // host is captured by reference here and in the rename and batch handlers, so it must outlive
  // the panel.
  QObject::connect(fileList, &QListWidget::itemClicked, panel, [this, &host](QListWidgetItem* item) {
    if (viewMode_) host.previewEntry(fileList->row(item));
  });
  // The tick buttons change only ticks, not the number of entries, so refreshList keeps the items
  // and just updates their check states.
  QObject::connect(tickNoneButton, &QPushButton::clicked, panel, [this] {
    files_.tickNone();
    refreshList();
  });
  QObject::connect(tickAllButton, &QPushButton::clicked, panel, [this] {
    files_.tickAll();
    refreshList();
  });
  QObject::connect(invertTicksButton, &QPushButton::clicked, panel, [this] {
    files_.invertTicks();
    refreshList();
  });
  QObject::connect(renameButton, &QToolButton::clicked, panel, [&host] { host.openRenameDialog(); });
  QObject::connect(batchButton, &QPushButton::clicked, panel, [&host] { host.startBatch(); });

  // The checker is parented to the panel and goes with it; it reports each path by its row in the
  // list it was started on.
  checker_ = new FileChecker(engine, panel);
  QObject::connect(checker_, &FileChecker::checked, panel, [this](int row, bool picture) {
    if (picture)
      files_.setKind(row, FileListModel::Kind::Picture);
    else
      markNotPicture(row);
  });
}

void BatchPanel::markNotPicture(int row) {
  files_.setKind(row, FileListModel::Kind::NotPicture);
  QListWidgetItem* item = fileList->item(row);
  // The list may have been rebuilt with fewer rows since the check began; the model's kind is
  // still set, but there may be no item to colour.
  if (!item) return;
  item->setForeground(QColor(200, 0, 0));
  item->setToolTip(QStringLiteral("不是图片，或文件已损坏"));
}

// The model's entries are copied to the widget with refreshing_ set, so the resulting itemChanged
// signals do not echo back into files_.
void BatchPanel::refreshList() {
  refreshing_ = true;
  // The list is rebuilt only when its count differs from the model's. For example, 12 items and 12
  // entries after 全选 only get new check states, and no new check is started.
  const bool rebuild = fileList->count() != files_.count();
  if (rebuild) fileList->clear();
  for (int row = 0; row < files_.count(); ++row) {
    QListWidgetItem* item = rebuild ? new QListWidgetItem(files_.entries()[row].name, fileList) : fileList->item(row);
    if (rebuild) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
  }
  refreshing_ = false;
  // Only a rebuilt list sends its paths to the checker, so the red marks of unchanged rows are
  // kept.
  if (!rebuild) return;
  QStringList paths;
  for (int row = 0; row < files_.count(); ++row) paths << files_.pathOf(row);
  checker_->start(paths);
}

void BatchPanel::showFolder(const QString& folder, bool ticked) {
  // When fill returns false, the list and its checks stay as they were.
  if (!files_.fill(folder, filterEdit->text(), ticked)) return;
  // Clearing forces refreshList to rebuild even when the new folder has as many files as the old
  // one, so the checker runs on the new paths.
  fileList->clear();  // a new folder's entries are always checked anew
  refreshList();
}

}  // namespace mh::snapscale
