#include "RecordEntry.h"

#include <QDateTime>
#include <QHash>
#include <limits>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>

#include "StatisticRolesDialog.h"
#include "billmodel/OpenBill.h"
#include "common/BackupSetName.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/IniSettings.h"
#include "common/MainDatabasePath.h"
#include "common/Utilities.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/GridColumnFit.h"
#include "platform/StyleSheetWhenShown.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"
#include "records/DecimalNumber.h"
#include "records/NewRecord.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

// Marks the program showing a record for as long as it lives.
class ShowingScope {
 public:
  ShowingScope(bool& flag, bool on) : flag_(flag), old_(flag) { flag_ = flag_ || on; }
  ~ShowingScope() { flag_ = old_; }
  ShowingScope(const ShowingScope&) = delete;
  ShowingScope& operator=(const ShowingScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// The width of the widest of texts in metrics' font. Laying out every cell
// text took most of a reload, so each text is first weighed by the sum of its
// characters' advances (looked up once per character), and only the texts
// within one average character of the heaviest are laid out exactly: kerning
// moves a line by a pixel or two, not by a character. A text with characters
// outside the basic plane is always laid out.
int WidestTextWidth(const QFontMetrics& metrics, const QStringList& texts) {
  QHash<char16_t, int> advances;
  QVector<int> weights(texts.size());
  int heaviest = 0;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    int weight = 0;
    for (const QChar c : texts[i]) {
      if (c.isSurrogate()) {
        weight = std::numeric_limits<int>::max() / 2;
        break;
      }
      auto found = advances.constFind(c.unicode());
      if (found == advances.constEnd()) found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
      weight += *found;
    }
    weights[i] = weight;
    heaviest = std::max(heaviest, weight);
  }
  int widest = 0;
  const int margin = std::max(1, metrics.averageCharWidth());
  for (qsizetype i = 0; i < texts.size(); ++i)
    if (weights[i] >= heaviest - margin) widest = std::max(widest, metrics.horizontalAdvance(texts[i]));
  return widest;
}

}  // namespace

RecordEntry::RecordEntry(RecordEntryWindow& window, QObject* parent)
    : QObject(parent), window_(window), history_(this) {
  connect(&grid_, &RecordGridModel::readFailed, this,
          [](const QString& message) { dialogs().error(QStringLiteral("出错了：") + message); });
  // Block views appear whenever the designer makes one; each is followed
  // once it is shown.
  window_.canvas()->installEventFilter(this);
}

QListWidget& RecordEntry::tipList() {
  if (!tip_) {
    // Made when the blocks are first typed into: a window only designing
    // never shows it.
    tip_ = window_.historyList();
    SetStyleSheetWhenShown(*tip_, QStringLiteral("QListWidget { background: rgb(255, 255, 225); color: blue; }"));
    QFont tipFont(QStringLiteral("宋体"));
    tipFont.setPointSizeF(10.5);
    tipFont.setUnderline(true);
    tip_->setFont(tipFont);
    connect(tip_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (!swallowKey_ && item) takeTip(tip_->row(item));
    });
  }
  return *tip_;
}

void RecordEntry::hideTip() {
  if (tip_) tip_->hide();
}

RecordEntry::~RecordEntry() {
  window_.canvas()->removeEventFilter(this);
  for (int i = 1; i <= window_.blockCount(); ++i) window_.unfollowBlock(i);
  if (gridView_) gridView_->setModel(nullptr);
}

QTableView& RecordEntry::gridView() {
  if (!gridView_) {
    // The window makes its grid when it is first needed: a window that
    // never lists records never has one.
    gridView_ = window_.recordGrid();
    gridView_->setModel(&grid_);
    connect(gridView_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      const QModelIndexList rows = gridView_->selectionModel()->selectedRows();
      if (!rows.isEmpty()) loadGridRow(rows.first().row() + 1);
    });
  }
  return *gridView_;
}

// ---- The record grid ----

QString RecordEntry::FormatRecordValue(const QString& code, const QString& value) {
  if (code.isEmpty() || (code[0] != u'A' && code[0] != u'B') || !code.contains(u'$')) return value;
  bool whole = false;
  const int decimals = code.mid(code.lastIndexOf(u'$') + 1).toInt(&whole);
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
  const OpenBill& bill = window_.openBill();
  const QString path = RecordDatabasePath(bill.tpl.code);
  if (bill.tpl.code.isEmpty() || !QFile::exists(path)) {
    grid_.clear();
    window_.placeCanvasFrame(false);
    return;
  }
  QStringList captions;
  for (int i = 1; i <= bill.tpl.count(); ++i) captions << bill.tpl.block(i).mnemonic;
  try {
    grid_.reload(recordStore(), query_, captions);
  } catch (const dao::Error& e) {
    if (query_.conditions.isEmpty()) {
      dialogs().error(QStringLiteral("出错了：") + e.description());
      return;
    }
    // A query this database cannot use: say so once, then list everything.
    dialogs().warn(QStringLiteral("查询条件无法用于当前票据的记录，已取消该条件，显示全部记录。\r\n") + e.description());
    query_ = RecordQuery{};
    try {
      grid_.reload(recordStore(), query_, captions);
    } catch (const dao::Error& again) {
      dialogs().error(QStringLiteral("出错了：") + again.description());
      return;
    }
  }
  window_.placeCanvasFrame(window_.billLocked());
  QTableView* view = &gridView();
  const QWidget* panel = window_.recordGridPanel();
  view->setGeometry(0, view->y(), panel->width(), std::max(0, panel->height() - view->y()));
  fitGridColumns();
  view->setColumnHidden(1, true);
  // The blocks keep showing their record; the row that lists it may have
  // moved or gone with the reload.
  if (shown_.id != 0 && !shown_.newPending) gridRow_ = grid_.rowOfId(shown_.id);
}

void RecordEntry::fitGridColumns() {
  QTableView* view = &gridView();
  // The running numbers grow down the grid: the last row's is the widest.
  // The block columns are measured on the first page only: measuring every
  // row would read them all.
  const int last = grid_.recordCount();
  view->setColumnWidth(0, std::max(HeaderWidthFor(*view, grid_.headerData(0, Qt::Horizontal).toString()),
                                   CellWidthFor(*view, grid_.cellText(last, 0))));
  const int sample = std::min(last, RecordGridModel::kPageSize);
  const QFontMetrics metrics(view->font());
  const int cellMargins = CellWidthFor(*view, QString());
  QStringList texts;
  texts.reserve(sample);
  for (int c = 1; c < grid_.columnCount(); ++c) {
    texts.clear();
    for (int row = 1; row <= sample; ++row) texts << grid_.cellText(row, c).section(u'\n', 0, 0);
    const int widest = std::max(HeaderWidthFor(*view, grid_.caption(c)), cellMargins + WidestTextWidth(metrics, texts));
    view->setColumnWidth(c, std::min(widest, 400));
  }
}

void RecordEntry::selectGridRow(int row) {
  if (row < 1 || row > grid_.recordCount()) return;
  QTableView* view = &gridView();
  const QModelIndex index = grid_.index(row - 1, 0);
  if (view->selectionModel()->isRowSelected(row - 1, QModelIndex())) loadGridRow(row);
  else view->selectRow(row - 1);
  view->scrollTo(index);
}

void RecordEntry::loadGridRow(int row) {
  if (row < 1 || row > grid_.recordCount()) return;
  const OpenBill& bill = window_.openBill();
  attachBlocks();
  gridRow_ = row;
  // Showing a stored record is no change of it.
  for (int c = 2; c < grid_.columnCount(); ++c) {
    const int block = c - 1;
    if (block > window_.blockCount()) break;
    const QString code = bill.tpl.hasBlock(block) ? bill.tpl.block(block).autoMode : QString();
    putText(block, FormatRecordValue(code, grid_.cellText(row, c)), false);
  }
  const qint64 id = grid_.idAtRow(row);
  shown_.id = id;
  shown_.changed = false;
  // The photo boxes show this record's own pictures.
  if (!photos_.rows.isEmpty()) {
    QMap<int, QByteArray> pictures;
    try {
      pictures = recordStore().photosOf(id);
    } catch (const dao::Error&) {
    }
    photos_.showRecord(id, pictures);
    for (const PhotoBufferRow& r : photos_.rows) {
      if (QWidget* box = photoBox(r.boxNumber())) {
        if (auto* pic = qobject_cast<PictureBox*>(box)) pic->clear();
        ShowPhoto(r.boxNumber());
      }
    }
  }
  if (blockVisible(1)) window_.focusBlock(1);
  shown_.newPending = false;
  setNewRecordEnabled(true);
}

void RecordEntry::setNewRecordEnabled(bool enabled) { window_.setNewRecordEnabled(enabled); }

void RecordEntry::releaseRecordDatabase() {
  if (store_) store_->release();
  grid_.release();
  history_.close();
}

// ---- Blocks ----

bool RecordEntry::blockVisible(int block) const {
  const QWidget* w = block >= 1 && block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
  return w && w->isVisible();
}

RecordEntry::TypedRecord RecordEntry::typedRecord() const {
  TypedRecord typed;
  typed.isNew = shown_.newPending;
  typed.record.id = typed.isNew ? 0 : shown_.id;
  typed.record.texts = blockTexts();
  typed.changed = shown_.changed;
  return typed;
}

QVector<QString> RecordEntry::blockTexts() const {
  QVector<QString> texts = texts_;
  texts.resize(window_.blockCount() + 1);
  if (!texts.isEmpty()) texts[0].clear();
  return texts;
}

void RecordEntry::attachBlocks() {
  const int n = window_.blockCount();
  if (texts_.size() < n + 1) texts_.resize(n + 1);
  for (int i = 1; i <= n; ++i) {
    const bool followed = window_.followBlock(
        i, this, [this](int block) { blockTextChanged(block); },
        [this](int block, QEvent* event) { return handleBlockInput(block, event); });
    if (followed) texts_[i] = window_.blockText(i);
  }
}

void RecordEntry::blockTextChanged(int block) {
  if (block < 1 || block > window_.blockCount() || !window_.blockWidget(block)) return;
  if (texts_.size() <= block) texts_.resize(block + 1);
  texts_[block] = window_.blockText(block);
  if (!showing_) markChanged();
}

void RecordEntry::markChanged() { shown_.changed = true; }

bool RecordEntry::recordOpen() const { return shown_.newPending || shown_.id != 0; }

void RecordEntry::putText(int block, const QString& text, bool byUser) {
  if (block < 1 || block > window_.blockCount()) return;
  if (texts_.size() <= block) texts_.resize(block + 1);
  const ShowingScope scope(showing_, !byUser);
  if (window_.blockWidget(block)) {
    window_.setBlockText(block, text);
    texts_[block] = window_.blockText(block);
  } else if (texts_[block] != text) {
    texts_[block] = text;
    if (byUser) markChanged();
  }
}

void RecordEntry::setBlockText(int block, const QString& text) {
  // A computation over blank blocks with no record behind them changes
  // nothing anyone could save.
  putText(block, text, recordOpen());
}

void RecordEntry::billOpened() {
  shown_ = ShownRecordState{};
  gridRow_ = 0;
  query_ = RecordQuery{};  // a query names the blocks of the bill type it was made for
  history_.close();
  hideTip();
  photos_.reset(window_.openBill().tpl);
  texts_ = QVector<QString>(window_.blockCount() + 1);
  attachBlocks();
  for (const PhotoBufferRow& r : photos_.rows) {
    QWidget* box = photoBox(r.boxNumber());
    if (!box) continue;
    box->removeEventFilter(this);
    box->installEventFilter(this);
  }
}

bool RecordEntry::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_.canvas()) {
    // A view is listed in the block array right after it is made: follow it
    // once that is done (or when it is shown, whichever comes first).
    if (type == QEvent::ChildAdded)
      QMetaObject::invokeMethod(this, &RecordEntry::attachBlocks, Qt::QueuedConnection);
    else if (type == QEvent::ChildPolished)
      attachBlocks();
    return false;
  }
  if (type == QEvent::MouseButtonDblClick) {
    for (const PhotoBufferRow& r : photos_.rows) {
      if (photoBox(r.boxNumber()) == watched) {
        choosePhoto(r.boxNumber());
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

bool RecordEntry::handleBlockInput(int block, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return blockKey(block, static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::FocusIn && window_.billLocked() && tip_ && tip_->isVisible() && tipListBlock_ != block)
    hideTip();
  return false;
}

bool RecordEntry::blockKey(int block, QKeyEvent* key) {
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!window_.billLocked()) {
    // Design state: the blocks are design objects and take no typing.
    if (key->key() == Qt::Key_Backspace) return false;
    if (enter || key->key() == Qt::Key_Delete) return true;
    if (!key->text().isEmpty() && key->text()[0].isPrint()) {
      dialogs().info(QStringLiteral("已经是字块的解锁状态，录入数据请先锁定"));
      return true;
    }
    return false;
  }
  QListWidget* tip = &tipList();
  if (enter && key->modifiers() == Qt::ControlModifier) {
    // The history lookup still runs for the text before the line break.
    lookUpHistory(block);
    if (window_.blockWidget(block)) window_.insertAtBlockCaret(block, QStringLiteral("\n"));
    return true;
  }
  switch (key->key()) {
    case Qt::Key_F4:
      window_.popupBlockMenu(block);
      return true;
    case Qt::Key_F6:
      recalcAutoBlocks();
      return true;
    case Qt::Key_Backspace:
      return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!tip->isVisible() || tip->count() == 0) return false;
      moveTipSelection(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    default:
      break;
  }
  if (enter) {
    if (tip->isVisible() && tip->currentRow() >= 0) takeTip(tip->currentRow());
    tip->hide();
    if (block < window_.blockCount() && blockVisible(block + 1)) window_.focusBlock(block + 1);
    return true;
  }
  lookUpHistory(block);
  return false;
}

void RecordEntry::moveTipSelection(int step) {
  QListWidget* tip = &tipList();
  swallowKey_ = true;
  const int n = tip->count();
  int row = tip->currentRow();
  if (!tip->isVisible() || row < 0) row = 0;
  else row = (row + step + n) % n;
  tip->setCurrentRow(row);
  swallowKey_ = false;
}

void RecordEntry::takeTip(int row) {
  QListWidget* tip = &tipList();
  const int block = window_.currentBlock() > 0 ? window_.currentBlock() : tipListBlock_;
  if (row < 0 || row >= tip->count() || block < 1 || block > window_.blockCount()) return;
  putText(block, tip->item(row)->text(), true);
  tip->hide();
  if (window_.blockWidget(block)) window_.focusBlockAtEnd(block);
}

void RecordEntry::lookUpHistory(int block) {
  const QString text = blockTexts().value(block);
  if (text.isEmpty()) return;
  const HistoryLookup::Result found = history_.lookup(recordStore(), block, window_.blockCount(), text);
  QListWidget* tip = &tipList();
  switch (found.status) {
    case HistoryLookup::Status::Mismatch:
      dialogs().warn(HistoryLookup::mismatchMessage());
      return;
    case HistoryLookup::Status::Found:
      break;
    default:
      return;
  }
  if (found.values.isEmpty()) {
    tip->hide();
    return;
  }
  tip->clear();
  tip->addItems(found.values);
  const QWidget* view = window_.blockWidget(block);
  if (!view) return;
  const QRect r = view->geometry();
  tip->setGeometry(r.left(), r.bottom() + 1, r.width(), tip->height());
  tip->raise();
  tip->show();
  // Always the same height, a whole number of rows: no entry shows cut in
  // half, and further entries scroll. Measured once shown, with its sheet.
  constexpr int kTipRows = 5;
  tip->resize(tip->width(), kTipRows * tip->sizeHintForRow(0) + 2 * tip->frameWidth());
  tipListBlock_ = block;
}

// ---- New record, automatic blocks, save ----

void RecordEntry::showNotices(const EngineNotices& notices) const {
  for (const EngineNotice& n : notices) {
    const Dialogs::Icon icon = n.kind == EngineNotice::Kind::Error         ? Dialogs::Icon::Critical
                               : n.kind == EngineNotice::Kind::Warning     ? Dialogs::Icon::Warning
                               : n.kind == EngineNotice::Kind::Information ? Dialogs::Icon::Information
                                                                            : Dialogs::Icon::None;
    dialogs().message(n.text, n.title, icon);
  }
}

void RecordEntry::startNewRecord(int mode) {
  hideTip();
  OpenBill& bill = window_.openBill();
  const QString refusal = NewRecordStartRefusal(bill, shown_.newPending);
  if (!refusal.isEmpty()) {
    dialogs().warn(refusal);
    return;
  }
  attachBlocks();
  const NewRecordBlocks prepared = PrepareNewRecord(bill, blockTexts(), mode);
  showNotices(prepared.notices);
  // The new record is the user's: it has to be saved, or given up, like typing.
  for (int i = 1; i < prepared.texts.size(); ++i) putText(i, prepared.texts[i], true);
  markChanged();
  for (int i : prepared.hiddenBlocks)
    if (QWidget* view = i >= 1 && i <= window_.blockCount() ? window_.blockWidget(i) : nullptr) view->hide();
  // A new record starts without pictures.
  photos_.startNewRecord();
  for (const PhotoBufferRow& r : photos_.rows)
    if (auto* pic = qobject_cast<PictureBox*>(photoBox(r.boxNumber()))) pic->clear();
  shown_.newPending = true;
  if (blockVisible(1)) window_.focusBlock(1);
}

QString RecordEntry::recalcAutoBlocks() {
  OpenBill& bill = window_.openBill();
  attachBlocks();
  const QVector<QString> texts = blockTexts();
  BillBlocks model = BillBlocks::fromOpenBill(bill, texts, window_.billLocked(), shown_.newPending);
  const QString problems = RecalcAutoBlocks(model);
  showNotices(model.notices);
  const QVector<QString> computed = model.texts();
  for (int i = 1; i < computed.size() && i < texts.size(); ++i)
    if (computed[i] != texts[i]) setBlockText(i, computed[i]);
  if (!problems.isEmpty()) dialogs().warn(problems);
  return problems;
}

RecordSavePaths RecordEntry::savePaths() const {
  RecordSavePaths paths;
  paths.recordDb = RecordDatabasePath(window_.openBill().tpl.code);
  paths.store = recordStore();
  paths.recordTemplate = paths::inProgramFolder(QStringLiteral("data/mhpy_data.dat"));
  paths.mainDb = MainDatabasePath();
  const QString folder = ChosenBackupFolder();
  paths.backupFolder =
      QDir(folder).filePath(DatedBackupSetName(QDateTime::currentDateTime(), RandomBetween(100, 999)));
  return paths;
}

void RecordEntry::showSaveMessages(const RecordSaver& saver, bool closingReportWanted) const {
  showNotices(saver.notices());
  if (saver.lastReport().isEmpty()) return;
  switch (saver.reportKind()) {
    case RecordSaver::ReportKind::Warning: dialogs().warn(saver.lastReport()); break;
    case RecordSaver::ReportKind::Notice: dialogs().info(saver.lastReport()); break;
    case RecordSaver::ReportKind::Closing:
      if (closingReportWanted) dialogs().info(saver.lastReport());
      break;
  }
}

void RecordEntry::saveRecord(bool showReport) {
  RecordSaver saver(window_.openBill(), shown_, photos_, *this, savePaths());
  const RecordSaver::Outcome outcome = saver.save();
  showSaveMessages(saver, outcome == RecordSaver::Outcome::Saved && showReport);
}

void RecordEntry::showStatisticsPreparation(RecordDatabaseMode mode) {
  RecordSaver saver(window_.openBill(), shown_, photos_, *this, savePaths());
  saver.prepareStatistics(mode);
  showSaveMessages(saver, false);
}

bool RecordEntry::ask(SaveQuestion question, const QString& text) {
  if (question == SaveQuestion::KeepPhotoChanges)
    return dialogs().message(text, QString(), Dialogs::Icon::Question, Dialogs::Buttons::OkLater) ==
           Dialogs::Answer::Ok;
  return dialogs().message(text, QStringLiteral("注意"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) ==
         Dialogs::Answer::Yes;
}

bool RecordEntry::confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<QChar>& roles,
                                        const BuildWithRoles& build) {
  const OpenBill& bill = window_.openBill();
  QVector<StatisticRolesDialog::Row> blocks;
  for (int i = 1; i < roles.size(); ++i)
    blocks.append({i, bill.tpl.hasBlock(i) ? bill.tpl.block(i).mnemonic : QString(), roles[i]});
  const auto buildWithListed = [&](const QVector<StatisticRolesDialog::Row>& listed) {
    QVector<QChar> chosen = roles;
    for (const StatisticRolesDialog::Row& r : listed) chosen[r.block] = r.role;
    return build(chosen);
  };
  StatisticRolesDialog dialog(bill.tpl.code, mode, blocks, existingColumns, buildWithListed, window_.owner());
  return dialog.exec() == QDialog::Accepted;
}

// ---- Photo boxes ----

QWidget* RecordEntry::photoBox(int k) const {
  QWidget* canvas = window_.canvas();
  if (k <= 0 || !canvas) return nullptr;
  return canvas->findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k));
}

bool RecordEntry::photoBoxShown(int box) const {
  QWidget* w = photoBox(box);
  return w && !w->isHidden();
}

QHash<int, QImage> RecordEntry::shownPhotos() const {
  QHash<int, QImage> shown;
  for (const PhotoBufferRow& row : photos_.rows) {
    if (row.cancelled || !photoBoxShown(row.box)) continue;
    const QImage picture = QImage::fromData(photos_.pictureOfBox(row.box));
    if (!picture.isNull()) shown.insert(row.block, picture);
  }
  return shown;
}

void RecordEntry::ShowPhoto(int k) {
  QWidget* box = photoBox(k);
  const QByteArray bytes = photos_.pictureOfBox(k);
  if (!box || bytes.isEmpty()) return;
  QImage picture;
  // A file that is no picture leaves the box as it was.
  if (!picture.loadFromData(bytes) || picture.width() <= 0) return;
  // Fitted to the box's inner width, the box takes the picture's proportions.
  auto* pic = qobject_cast<PictureBox*>(box);
  const int w = pic ? pic->innerSize().width() : box->width();
  const int h = std::max(1, int(std::lround(double(picture.height()) * w / picture.width())));
  if (!pic) {
    box->resize(w, h);
    return;
  }
  pic->setInnerSize(QSize(w, h));
  pic->clear();
  pic->setPicture(picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void RecordEntry::choosePhoto(int k) {
  if (k <= 0) return;
  if (!window_.billLocked()) {
    dialogs().info(QStringLiteral("切换至锁定状态后再双击更换图片！"));
    return;
  }
  const QString path =
      dialogs().openFile(QStringLiteral("请选择一个图片或照片"), QString(), QStringLiteral("图片文件(*.JPG) (*.jpg *.JPG)"),
                         window_.owner());
  if (path.isEmpty() || !photos_.choose(k, path)) return;
  const int row = photos_.rowOfBox(k);
  const int block = photos_.rows[row].block;
  const QWidget* view = block >= 1 && block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
  if (QWidget* box = photoBox(k); box && view) {
    const QRect r = view->geometry();
    box->setGeometry(r.left(), r.top() + r.height(), r.width(), r.width());
  }
  ShowPhoto(k);
}

}  // namespace mh
