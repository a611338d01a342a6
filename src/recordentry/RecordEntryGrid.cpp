// Record entry's record grid: reading it again, fitting its columns, and the selected row loaded into the
// blocks (asking first when typing would be dropped).
#include "RecordEntry.h"

#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <limits>

#include "billmodel/OpenBill.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "platform/Dialogs.h"
#include "platform/GridColumnFit.h"
#include "platform/PictureBox.h"
#include "records/DecimalNumber.h"
#include "records/RecordPhotos.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

// How long the layout's reread waits for another program holding the file.
constexpr int kLayoutBusyWaitMs = 100;

// The width of the widest of texts in font. Laying out a text exactly
// (shaping it) is what costs; weighing it by the sum of its characters'
// advances (looked up once per character, kept in fractions of a pixel as
// the layout adds them) is cheap, and kerning moves a line by a pixel or
// two, not by a character. So the texts the screen shows (the first `shown`
// ones) are laid out exactly when they come within one average character of
// the heaviest; the texts further down are only weighed, and widen the
// column by their weight where it is greater. A text with characters outside
// the basic plane is always laid out.
int WidestTextWidth(const QFont& font, const QStringList& texts, qsizetype shown) {
  const QFontMetrics metrics(font);
  const QFontMetricsF advanceOf(font);
  QHash<char16_t, qreal> advances;
  QVector<qreal> weights(texts.size());
  qreal heaviest = 0;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    qreal weight = 0;
    for (const QChar c : texts[i]) {
      if (c.isSurrogate()) {
        weight = -1;
        break;
      }
      auto found = advances.constFind(c.unicode());
      if (found == advances.constEnd()) found = advances.insert(c.unicode(), advanceOf.horizontalAdvance(c));
      weight += *found;
    }
    weights[i] = weight;
    if (i < shown) heaviest = std::max(heaviest, weight);
  }
  int widest = 0;
  const int margin = std::max(1, metrics.averageCharWidth());
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (weights[i] < 0) widest = std::max(widest, metrics.horizontalAdvance(texts[i]));
    else if (i >= shown) widest = std::max(widest, qRound(weights[i]));
    else if (weights[i] >= heaviest - margin) widest = std::max(widest, metrics.horizontalAdvance(texts[i]));
  }
  return widest;
}

}  // namespace

QTableView& RecordEntry::gridView() {
  if (!gridView_) {
    // The window makes its grid when it is first needed: a window that
    // never lists records never has one.
    gridView_ = window_.recordGrid();
    gridView_->setModel(&grid_);
    connect(gridView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection& deselected) {
              if (quietSelection_) return;
              const QModelIndexList rows = gridView_->selectionModel()->selectedRows();
              if (rows.isEmpty()) return;
              // A click or a key on the grid: typing not saved yet is given
              // up only when the user agrees; otherwise the selection goes
              // back to where it was and the blocks keep what they show.
              if (!programSelects_ && !mayDropTypedRecord()) {
                const QScopedValueRollback quiet(quietSelection_, true);
                QItemSelectionModel* selection = gridView_->selectionModel();
                const QModelIndexList before = deselected.indexes();
                if (before.isEmpty()) {
                  selection->clearSelection();
                  selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                } else {
                  selection->setCurrentIndex(before.first(),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                }
                return;
              }
              loadGridRow(rows.first().row() + 1);
            });
  }
  return *gridView_;
}

QString RecordEntry::FormatRecordValue(const AutoModeCode& code, const QString& value) {
  const bool formula = code.mode() == AutoMode::BlockReference || code.mode() == AutoMode::BlockComposition;
  if (!formula || !code.text().contains(u'$')) return value;
  bool whole = false;
  const int decimals = code.text().mid(code.text().lastIndexOf(u'$') + 1).toInt(&whole);
  const auto number = DecimalNumber::parse(value);
  if (!whole || !number) return value;
  if (decimals <= 0) return number->rounded(0).toText() + QLatin1Char('.');
  return number->rounded(decimals).toText(decimals);
}

const RecordStore& RecordEntry::recordStore() const {
  const QString& code = window_.openBill().tpl.code;
  if (!store_ || store_->billCode() != code) {
    if (store_) store_->release();
    store_.emplace(RecordDatabasePath(code), code);
  }
  return *store_;
}

void RecordEntry::reloadGrid() {
  // The records the list offered were read from the file as it was.
  typing_.hideHistoryList();
  if (!rereadGrid(false) || gridReadThisTurn_) return;
  gridReadThisTurn_ = true;
  // Queued behind whatever the same turn has posted (a resize the opening
  // caused among them), so that layout still shares this read.
  QMetaObject::invokeMethod(this, [this] { gridReadThisTurn_ = false; }, Qt::QueuedConnection);
}

void RecordEntry::rereadGridForLayout() {
  if (gridReadThisTurn_) return;
  QTableView* view = &gridView();
  const qint64 selectedId = selectedGridId();
  const int down = view->verticalScrollBar()->value();
  const int across = view->horizontalScrollBar()->value();
  if (!rereadGrid(true)) return;
  // The row selected before is selected again, loading nothing: the blocks
  // keep what they show, typed or not.
  reselectQuietly(selectedId);
  view->verticalScrollBar()->setValue(down);
  view->horizontalScrollBar()->setValue(across);
}

qint64 RecordEntry::selectedGridId() {
  const QModelIndexList selected = gridView().selectionModel()->selectedRows();
  return selected.isEmpty() ? 0 : grid_.idAtRow(selected.first().row() + 1);
}

void RecordEntry::reselectQuietly(qint64 id) {
  const int row = id != 0 ? grid_.rowOfId(id) : 0;
  if (row <= 0) return;
  const QScopedValueRollback quiet(quietSelection_, true);
  gridView().selectionModel()->setCurrentIndex(grid_.index(row - 1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool RecordEntry::rereadGrid(bool quiet) {
  const OpenBill& bill = window_.openBill();
  const QString path = RecordDatabasePath(bill.tpl.code);
  if (bill.tpl.code.isEmpty() || !QFile::exists(path)) {
    grid_.clear();
    window_.placeCanvasFrame(false);
    return true;
  }
  QStringList captions;
  for (int i = 1; i <= bill.tpl.count(); ++i) captions << bill.tpl.block(i).mnemonic;
  dao::Database* waitShortened = nullptr;
  int usualWait = 0;
  const auto restoreWait = qScopeGuard([&] {
    if (waitShortened && waitShortened->isOpen()) waitShortened->setBusyWaitMs(usualWait);
  });
  try {
    if (quiet) {
      // A layout does not hold the window for the connection's wait: while
      // another program holds the file, the grid keeps what it lists.
      waitShortened = &recordStore().connection();
      usualWait = waitShortened->busyWaitMs();
      waitShortened->setBusyWaitMs(kLayoutBusyWaitMs);
      waitShortened->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    grid_.reload(recordStore(), query_, captions);
  } catch (const dao::Error& e) {
    if (quiet) return false;
    if (query_.conditions.isEmpty()) {
      dialogs().error(dao::FailureText(e));
      return false;
    }
    // A query this database cannot use: say so once, then list everything.
    dialogs().warn(QStringLiteral("查询条件无法用于当前票据的记录，已取消该条件，显示全部记录。\r\n") + e.description());
    query_ = RecordQuery{};
    try {
      grid_.reload(recordStore(), query_, captions);
    } catch (const dao::Error& again) {
      dialogs().error(QStringLiteral("出错了：") + again.description());
      return false;
    }
  }
  // The window sizes the grid with its panel (whole rows only).
  QTableView* view = &gridView();
  window_.placeCanvasFrame(window_.billLocked());
  fitGridColumns();
  view->setColumnHidden(1, true);
  // The blocks keep showing their record; the row that lists it may have
  // moved or gone with the reload.
  if (shown_.id != 0 && !shown_.newPending) gridRow_ = grid_.rowOfId(shown_.id);
  return true;
}

void RecordEntry::fitGridColumns() {
  QTableView* view = &gridView();
  // The running numbers grow down the grid: the last row's is the widest.
  // The block columns are measured on the first page only: measuring every
  // row would read them all. Of that page, the rows the grid's height shows
  // are laid out exactly (WidestTextWidth).
  const int last = grid_.recordCount();
  view->setColumnWidth(0, std::max(HeaderWidthFor(*view, grid_.headerData(0, Qt::Horizontal).toString()),
                                   CellWidthFor(*view, grid_.cellText(last, 0))));
  const int sample = std::min(last, RecordGridModel::kPageSize);
  const int rowHeight = std::max(1, view->verticalHeader()->defaultSectionSize());
  const int shown = view->height() / rowHeight + 1;
  const int cellMargins = CellWidthFor(*view, QString());
  QStringList texts;
  texts.reserve(sample);
  for (int c = 1; c < grid_.columnCount(); ++c) {
    texts.clear();
    for (int row = 1; row <= sample; ++row) {
      // A cell shows the first line of its text.
      const QString text = grid_.cellText(row, c);
      const qsizetype lineEnd = text.indexOf(u'\n');
      texts << (lineEnd < 0 ? text : text.left(lineEnd));
    }
    const int widest = std::max(HeaderWidthFor(*view, grid_.caption(c)), cellMargins + WidestTextWidth(view->font(), texts, shown));
    view->setColumnWidth(c, widest);
  }
}

bool RecordEntry::mayDropTypedRecord() {
  if (!shown_.changed) return true;
  return dialogs().askYesNo(QStringLiteral("当前票据【") + window_.openBill().tpl.code +
                            QStringLiteral("】的明细记录尚未保存，显示另一条记录将放弃这些修改。\r\n"
                                           "仍要显示吗？"));
}

bool RecordEntry::goToGridRow(int row) {
  if (row < 1 || row > grid_.recordCount()) return false;
  if (!mayDropTypedRecord()) return false;
  selectGridRow(row);
  return gridRow_ == row;
}

void RecordEntry::selectGridRow(int row) {
  if (row < 1 || row > grid_.recordCount()) return;
  const QScopedValueRollback byProgram(programSelects_, true);
  QTableView* view = &gridView();
  const QModelIndex index = grid_.index(row - 1, 0);
  if (view->selectionModel()->isRowSelected(row - 1, QModelIndex())) loadGridRow(row);
  else view->selectRow(row - 1);
  view->scrollTo(index);
}

void RecordEntry::listQuery(const RecordQuery& query) {
  const qint64 selected = selectedGridId();
  setQuery(query);
  reloadGrid();
  if (grid_.recordCount() == 0) return;
  if (!goToGridRow(1)) {
    // The reload cleared the selection.
    reselectQuietly(selected);
    return;
  }
  for (int c = 2; c < grid_.columnCount() && c - 1 <= window_.blockCount(); ++c)
    putText(c - 1, grid_.cellText(1, c), false);
  gridView().setFocus();
}

void RecordEntry::loadGridRow(int row) {
  if (row < 1 || row > grid_.recordCount()) return;
  const OpenBill& bill = window_.openBill();
  typing_.hideHistoryList();
  attachBlocks();
  gridRow_ = row;
  // The row as the grid read it: a save writes over it only while the file
  // still holds it so.
  QVector<QString> stored;
  for (int c = 2; c < grid_.columnCount(); ++c) stored.append(grid_.cellText(row, c));
  // Showing a stored record is no change of it.
  for (int c = 2; c < grid_.columnCount(); ++c) {
    const int block = c - 1;
    if (block > window_.blockCount()) break;
    const AutoModeCode code = bill.tpl.hasBlock(block) ? bill.tpl.block(block).autoMode : AutoModeCode();
    putText(block, FormatRecordValue(code, grid_.cellText(row, c)), false);
  }
  // Blocks added to the bill type after the file was built have no column:
  // the record holds nothing there, whatever they showed before.
  for (int block = std::max(1, grid_.columnCount() - 1); block <= window_.blockCount(); ++block)
    putText(block, QString(), false);
  const qint64 id = grid_.idAtRow(row);
  shown_.id = id;
  shown_.storedTexts = stored;
  shown_.changed = false;
  // The photo boxes show this record's own pictures.
  if (!photos_.buffer().rows.isEmpty()) {
    QMap<int, QByteArray> pictures;
    try {
      pictures = RecordPhotos(recordStore()).ofRecord(id);
    } catch (const dao::Error&) {
    }
    photos_.buffer().showRecord(id, pictures);
    photos_.showBoxes();
  }
  if (blockVisible(1)) window_.focusBlock(1);
  shown_.newPending = false;
  setNewRecordEnabled(true);
}

void RecordEntry::setNewRecordEnabled(bool enabled) { window_.setNewRecordEnabled(enabled); }

void RecordEntry::releaseRecordDatabase() {
  if (store_) store_->release();
  grid_.release();
  typing_.releaseRecordDatabase();
}

}  // namespace mh
