// The record save: stores the record being typed as a new record or over the record it was loaded from,
// with its photo changes in the same transaction, and advances the number control once per new record.
#include "RecordSaver.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "NumberControl.h"
#include "NumberDateText.h"
#include "RecordDatabaseBuildWithRoles.h"
#include "RecordStore.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/BlockNumber.h"

namespace mh {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString shortened(const QString& text) { return text.size() > 30 ? text.left(30) + QStringLiteral("…") : text; }
}  // namespace

QString RecordSaver::blockLabel(int block) const {
  const QString mnemonic = bill_.tpl.hasBlock(block) ? bill_.tpl.block(block).mnemonic.trimmed() : QString();
  return QStringLiteral("字块") + QString::number(block) +
         (mnemonic.isEmpty() ? QString() : QStringLiteral("【") + mnemonic + QStringLiteral("】"));
}

QString RecordSaver::noRecordShownText() {
  return QStringLiteral("当前字块不是从已保存的记录中调出的，也不是新增的明细，没有可以更新的记录。");
}

QString RecordSaver::recordGoneText(qint64 id) {
  return QStringLiteral("当前显示的记录（ID：") + QString::number(id) +
         QStringLiteral("）已不在记录数据库中（已被删除，或已被恢复的数据库替换），没有更新任何记录。");
}

QString RecordSaver::recordReplacedText(qint64 id) {
  return QStringLiteral("当前显示的记录（ID：") + QString::number(id) +
         QStringLiteral("）调出之后，记录数据库中的这条记录已被替换或改动（例如恢复了备份），保存不会覆盖它，没有更新任何记录。");
}

QString RecordSaver::mismatchQuestion(int columns, int blocks) {
  return QStringLiteral("当前数据库中有") + QString::number(columns) + QStringLiteral("个位置，但您新建的字块数为") +
         QString::number(blocks) + QStringLiteral("，您需要补充指定");
}

void RecordSaver::tell(EngineNotice::Kind kind, const QString& text) { notices_.append({kind, text, {}}); }

void RecordSaver::begin() {
  notices_.clear();
  report_.clear();
  buildNote_.clear();
  reportKind_ = ReportKind::Closing;
  convertedNote_.clear();
  photosDeclined_ = false;
  photosConfirmed_ = false;
}

RecordStore RecordSaver::recordStore() const {
  return paths_.store ? *paths_.store : RecordStore(paths_.recordDb, bill_.tpl.code);
}

std::optional<qint64> RecordSaver::updateTarget() {
  // A shown record's row is compared with what was loaded inside the
  // transaction that writes it, after every question (storeAsNewRecordIfAgreed).
  if (state_.id != 0) return state_.id;
  // Blocks that belong to no stored record never go over another one: they
  // are stored as a new record when the user says so, or not at all.
  if (!askStoreAsNewRecord(noRecordShownText())) return std::nullopt;
  return 0;
}

bool RecordSaver::askStoreAsNewRecord(const QString& why) {
  return host_.ask(SaveQuestion::SaveAsNewRecord, why + kCrLf + kCrLf + QStringLiteral("要把它作为一条新记录保存吗？"));
}

RecordSaver::Outcome RecordSaver::save() {
  begin();
  const int n = bill_.tpl.count();
  QVector<QString> texts = host_.blockTexts();
  texts.resize(n);
  if (!blocksHoldText()) {
    tell(EngineNotice::Kind::Warning, QStringLiteral("各字块的文字内容不可以全部空白！"));
    return Outcome::Refused;
  }
  // Decided now: whatever a grid selection does to the flag meanwhile.
  const bool isNew = state_.newPending;

  const RecordStore store = recordStore();
  bool build = false;
  RecordDatabaseMode mode = RecordDatabaseMode::New;
  int columns = 0;
  qint64 id = 0;
  if (!store.exists()) {
    build = true;
  } else {
    try {
      columns = store.blockColumnCount();
    } catch (const dao::Error& e) {
      tell(EngineNotice::Kind::Error, dao::FailureText(e));
      return Outcome::Failed;
    }
    const std::optional<qint64> target = isNew ? std::optional<qint64>(0) : updateTarget();
    if (!target) return Outcome::Refused;
    id = *target;
    // Only blocks without a column need the preparation. Columns beyond the
    // last block (blocks removed from the template) stay as they are: the
    // record fills the columns of its blocks and leaves the others empty.
    if (columns < n) {
      if (!host_.ask(SaveQuestion::SupplementColumns, mismatchQuestion(columns, n))) return Outcome::Cancelled;
      build = true;
      mode = RecordDatabaseMode::Supplement;
    }
  }

  // Date blocks that hold no date take today's date, so the record fits its
  // date columns (the automatic conversion may have been switched off). A
  // date in any form the date columns read stays as typed.
  QStringList replaced;
  int lastConverted = 0;
  for (int i = 1; i <= n; ++i) {
    const TemplateBlock& b = bill_.tpl.block(i);
    const QString& text = texts[blockIndexOf(i)];
    if (b.role() != StatisticRole::Date || IsDateText(text)) continue;
    const QString today = ShortDateText(QDate::currentDate());
    host_.setBlockText(i, today);
    const QString typed = text.trimmed();
    replaced << blockLabel(i) +
                    (typed.isEmpty() ? QStringLiteral("是空的")
                                     : QStringLiteral("的“") + shortened(text) + QStringLiteral("”不是日期")) +
                    QStringLiteral("，已换成今天的日期") + today;
    lastConverted = i;
  }
  if (lastConverted > 0) {
    const TemplateBlock& b = bill_.tpl.block(lastConverted);
    convertedNote_ = replaced.join(kCrLf) + kCrLf + QStringLiteral("您的自动方式：") + b.autoMode.text() +
                     QStringLiteral(",数据库统计依据为：") + b.statRole.text() + kCrLf +
                     QStringLiteral("软件已经根据统计方式进行了转换");
  }

  // The photos are confirmed before anything is written: the record and its
  // pictures go into the file together or not at all.
  QVector<PhotoChange> photoChanges;
  if (!confirmPhotos(photoChanges)) return Outcome::Failed;
  return write(isNew, id, photoChanges, build, mode, columns);
}

bool RecordSaver::confirmPhotos(QVector<PhotoChange>& changes) {
  photos_.markHidden([this](int box) { return host_.photoBoxShown(box); });
  // Asked at every save while the bill has photo boxes: the user sees the
  // pictures the record is saved with, also those left as stored.
  if (!photos_.hasRowsToConfirm()) return true;
  photosDeclined_ = !host_.ask(SaveQuestion::KeepPhotoChanges, photos_.confirmationText());
  photosConfirmed_ = !photosDeclined_;
  if (photosDeclined_) return true;
  try {
    changes = photos_.changes();
  } catch (const dao::Error& e) {
    tell(EngineNotice::Kind::Error, dao::FailureText(e));
    return false;
  }
  return true;
}

RecordSaver::Outcome RecordSaver::prepareStatistics(RecordDatabaseMode mode) {
  begin();
  if (bill_.tpl.count() == 0) {
    tell(EngineNotice::Kind::Warning, QStringLiteral("当前票据还没有字块，添加字块并保存后才需要进行数据库统计的准备工作！"));
    return Outcome::Refused;
  }
  const RecordStore store = recordStore();
  int columns = 0;
  if (store.exists()) {
    try {
      columns = store.blockColumnCount();
    } catch (const dao::Error& e) {
      tell(EngineNotice::Kind::Error, dao::FailureText(e));
      return Outcome::Failed;
    }
  } else {
    mode = RecordDatabaseMode::New;
  }
  const bool isNew = state_.newPending;
  const qint64 id = isNew ? 0 : state_.id;
  // The record on screen is saved as every record is, with its pictures:
  // they are confirmed before anything is built. Blank blocks store no
  // record, so there is nothing to confirm.
  QVector<PhotoChange> photoChanges;
  if (blocksHoldText() && !confirmPhotos(photoChanges)) return Outcome::Failed;
  // A supplemented file keeps its records: the shown one is written over its
  // row only as a save would, while the row holds what was loaded.
  const Outcome outcome = write(isNew, id, photoChanges, true, mode, columns);
  // The preparation's closing box is always shown: its own word, naming
  // where the old file was kept, before the save's report; a counter that
  // could not be written is still told as a warning.
  if (outcome == Outcome::Saved && reportKind_ != ReportKind::Warning) reportKind_ = ReportKind::Notice;
  return outcome;
}

bool RecordSaver::blocksHoldText() const {
  QVector<QString> texts = host_.blockTexts();
  texts.resize(bill_.tpl.count());
  return std::any_of(texts.begin(), texts.end(), [](const QString& text) { return !text.isEmpty(); });
}

RecordToStore RecordSaver::recordFromBlocks(bool isNew, qint64 id, const QVector<PhotoChange>& photos) const {
  QVector<QString> texts = host_.blockTexts();
  texts.resize(bill_.tpl.count());
  // A record that goes in as a new row takes the next number, whether or not
  // 新增 prepared it (the first record of a bill type is typed straight into
  // its blocks). A stored record keeps the number printed on it over its own
  // row and as the first record of its rebuilt file; found gone or changed
  // when it is written, it goes in as a new record and takes the next
  // number (storeAsNewRecordIfAgreed).
  const bool carriesStoredNumber = !isNew && state_.id != 0;
  const QString counter = carriesStoredNumber ? QString() : bill_.numberControl.value;
  RecordToStore record(bill_.tpl, BillRecord{isNew ? 0 : id, texts}, photos, counter);
  if (!isNew && id != 0) record.expectStoredRow(state_.storedTexts);
  return record;
}

bool RecordSaver::askRolesAndBuildDatabase(RecordDatabaseMode mode, int existingColumns, RecordToStore* record) {
  const int n = bill_.tpl.count();
  QVector<StatisticRole> roles(n, StatisticRole::None);
  for (int i = 0; i < n; ++i) roles[i] = bill_.tpl.block(storedNumberOf(i)).role();
  // A rebuilt file holds no earlier record: the record on screen becomes its
  // first, with copies of the stored pictures the screen shows.
  if (record && mode == RecordDatabaseMode::New)
    record->storeAsNewRow(photos_.storedPicturesShown(photosConfirmed_));
  RecordDatabaseBuild request;
  request.mode = mode;
  request.templatePath = paths_.recordTemplate;
  request.targetPath = paths_.recordDb;
  request.backupFolder = paths_.backupFolder;
  request.storeRecord = record;
  // Runs for each confirmation of the preparation, which stays open after a
  // failure; nothing is changed then, the roles included.
  RecordDatabaseBuildWithRoles build(bill_.tpl, host_, paths_.mainDb, request);
  if (!host_.confirmStatisticRoles(mode, existingColumns, roles, build)) return false;
  const RecordDatabaseBuildResult& result = build.result();
  savedId_ = result.recordId;
  buildNote_ = QStringLiteral("关于统计依据的信息已经被软件保存！");
  if (!result.backupCopy.isEmpty())
    buildNote_ += kCrLf + kCrLf + QStringLiteral("原有记录数据库已先备份于：") +
                  QDir::toNativeSeparators(result.backupCopy) + kCrLf +
                  QStringLiteral("如需找回原有记录，可在“软件恢复”中选择目录") +
                  QDir::toNativeSeparators(QFileInfo(result.backupCopy).absolutePath()) + QStringLiteral("。");
  return true;
}

bool RecordSaver::storeRecord(RecordToStore& record) {
  try {
    // The bill type is read in a transaction of the main database that
    // stays open until the record is in: a record of a bill type the main
    // database no longer has (deleted, or a restore replaced the file after
    // it was opened) would reach no bill type, and no other program can
    // take the bill type away meanwhile.
    const std::shared_ptr<dao::Database> main = dao::Database::open(paths_.mainDb);
    main->execute(QStringLiteral("BEGIN"));
    const bool billTypeKnown = BillTemplateStore::billTypeExistsIn(*main, bill_.tpl.code);
    if (billTypeKnown) {
      const RecordStore store = recordStore();
      dao::Database& db = store.connection();
      dao::Transaction transaction = db.transaction();
      savedId_ = record.storeInto(db);
      // A row found gone or changed: nothing of the record is kept.
      if (record.storedRow() == RecordToStore::StoredRow::AsLoaded) transaction.commit();
    }
    main->execute(QStringLiteral("ROLLBACK"));
    main->close();
    if (!billTypeKnown) {
      tell(EngineNotice::Kind::Error,
           BillTemplateStore::billTypeGoneText(bill_.tpl.code) + QStringLiteral("，没有保存任何内容。"));
      return false;
    }
  } catch (const dao::Error& e) {
    tell(EngineNotice::Kind::Error, dao::FailureText(e));
    return false;
  }
  return true;
}

RecordSaver::Outcome RecordSaver::storeAsNewRecordIfAgreed(RecordToStore& record) {
  const qint64 shownId = record.record().id;
  const QString why = record.storedRow() == RecordToStore::StoredRow::Gone ? recordGoneText(shownId)
                                                                           : recordReplacedText(shownId);
  // A preparation that ran has built or extended the file; that is told
  // whatever becomes of the record.
  if (!buildNote_.isEmpty()) {
    host_.reloadGrid();
    report_ = buildNote_;
    reportKind_ = ReportKind::Notice;
  }
  if (!askStoreAsNewRecord(why)) return Outcome::Refused;
  // The pictures the screen showed go with it: the chosen ones (when
  // confirmed) and copies of the stored ones.
  record.storeAsNewRecord(bill_.numberControl.value, photos_.storedPicturesShown(photosConfirmed_));
  if (record.takesNumber() && bill_.numberControl.exhausted) {
    tell(EngineNotice::Kind::Warning, NewRecordRefusal(bill_.numberControl));
    return Outcome::Refused;
  }
  if (!storeRecord(record)) return Outcome::Failed;
  report_.clear();
  reportKind_ = ReportKind::Closing;
  return Outcome::Saved;
}

QString RecordSaver::useUpNumber(const RecordToStore& record, const QString& shownNumber) {
  const int numberBlock = bill_.tpl.blockWithMode(AutoMode::NumberControl);
  const BillRecord& saved = record.record();
  const QString counter = bill_.numberControl.value;
  const QString given = saved.hasBlock(numberBlock) ? saved.text(numberBlock) : counter;
  if (numberBlock > 0) host_.setBlockText(numberBlock, given);
  // Said only of the number the record was prepared with: a text typed
  // into the number block was never a number of the counter. It names a
  // number only when a stored record carries it.
  const QString& gaveWayTo = record.gaveWayTo();
  QString numberNote;
  if (shownNumber == counter && shownNumber != given && !gaveWayTo.isEmpty())
    numberNote = gaveWayTo == shownNumber
                     ? QStringLiteral("号码") + shownNumber + QStringLiteral("已被保存过的记录使用，本记录的号码改为") + given
                     : QStringLiteral("保存过的记录已用到号码") + gaveWayTo + QStringLiteral("，本记录的号码改为") + given;
  bill_.numberControl.value = given;
  QString warning;
  AdvanceAfterStoredRecord(bill_.numberControl, &warning);
  bill_.tpl.numberCounter = bill_.numberControl.value;
  try {
    BillTemplateStore(paths_.mainDb).storeNumberCounter(bill_.tpl.code, bill_.numberControl.value);
  } catch (const dao::Error& e) {
    counterFailure_ = QStringLiteral("号码控制未能写入主数据库：") + e.description() + kCrLf +
                      QStringLiteral("记录已经用号码") + given +
                      QStringLiteral("保存；下次保存新记录时，号码会从已保存的记录接着编，不会重复。");
  }
  if (!warning.isEmpty()) tell(EngineNotice::Kind::Warning, warning);
  return numberNote;
}

void RecordSaver::removeHiddenPhotoBoxes() {
  photos_.cancelledBoxesRemoved();
  if (!bill_.tpl.removeHiddenPhotoBoxes().isEmpty()) host_.photoBoxesRemoved();
}

int RecordSaver::showSavedRecord() {
  host_.reloadGrid();
  const int row = host_.gridRowOfId(savedId_);
  if (row > 0) host_.selectGridRow(row);
  state_.id = savedId_;
  state_.newPending = false;
  // The row as the file now holds it, converted for its columns: what the
  // next save of this record expects to find there.
  try {
    state_.storedTexts = savedId_ != 0 ? recordStore().recordById(savedId_).texts : QVector<QString>();
  } catch (const dao::Error&) {
    state_.storedTexts.clear();  // unknown: the next save asks before it writes
  }
  return row;
}

void RecordSaver::reportSaved(int row, const QString& numberNote) {
  const QVector<QString> shown = host_.blockTexts();
  const auto blockText = [&](AutoMode mode) {
    const int b = bill_.tpl.blockWithMode(mode);
    return shown.value(blockIndexOf(b));
  };
  const QString number = blockText(AutoMode::NumberControl);
  const QString rowText = row > 0 ? QString::number(row) : QString();
  report_ = (counterFailure_.isEmpty()
                 ? QStringLiteral("【成功保存") + rowText + QStringLiteral("】")
                 : QStringLiteral("【记录已保存") + rowText + QStringLiteral("，但号码控制未能更新】")) +
            kCrLf + kCrLf;
  if (!numberNote.isEmpty()) report_ += numberNote + kCrLf + kCrLf;
  if (photosDeclined_) report_ += QStringLiteral("但您暂未保存照片的变动") + kCrLf + kCrLf;
  report_ += QStringLiteral("号码控制：") + (number.isEmpty() ? QStringLiteral("无") : number) + kCrLf +
             QStringLiteral("多联控制：") +
             (blockText(AutoMode::PartName).isEmpty() ? QStringLiteral("无") : QStringLiteral("已启用"));
  if (!counterFailure_.isEmpty()) report_ += kCrLf + kCrLf + counterFailure_;
  if (!convertedNote_.isEmpty()) report_ = convertedNote_ + kCrLf + kCrLf + report_;
  if (!buildNote_.isEmpty()) report_ = buildNote_ + kCrLf + kCrLf + report_;
  if (!counterFailure_.isEmpty()) reportKind_ = ReportKind::Warning;
}

RecordSaver::Outcome RecordSaver::write(bool isNew, qint64 id, const QVector<PhotoChange>& photos, bool build,
                                        RecordDatabaseMode mode, int existingColumns) {
  counterFailure_.clear();
  RecordToStore record = recordFromBlocks(isNew, id, photos);
  bool anyText = false;
  for (const QString& text : record.record().texts) anyText = anyText || !text.isEmpty();

  // A counter whose last number is used up takes no record typed without
  // 新增 either, before anything is asked or written.
  const bool inserts = anyText && (record.record().id == 0 || (build && mode == RecordDatabaseMode::New));
  if (record.takesNumber() && inserts && bill_.numberControl.exhausted) {
    tell(EngineNotice::Kind::Warning, NewRecordRefusal(bill_.numberControl));
    return Outcome::Refused;
  }
  const QString shownNumber = record.record().text(bill_.tpl.blockWithMode(AutoMode::NumberControl));

  if (build) {
    if (!askRolesAndBuildDatabase(mode, existingColumns, anyText ? &record : nullptr)) return Outcome::Cancelled;
    if (!anyText) {
      host_.reloadGrid();
      report_ = buildNote_;
      reportKind_ = ReportKind::Notice;
      return Outcome::Saved;
    }
  } else if (!storeRecord(record)) {
    return Outcome::Failed;
  }
  // The row the blocks were loaded from was found gone or changed inside
  // the transaction: nothing of the record was written over it.
  if (record.storedRow() != RecordToStore::StoredRow::AsLoaded) {
    const Outcome outcome = storeAsNewRecordIfAgreed(record);
    if (outcome != Outcome::Saved) return outcome;
  }
  // The boxes hidden were confirmed and their pictures deleted with the
  // record: the boxes go, and they are not asked about again.
  if (photosConfirmed_) removeHiddenPhotoBoxes();

  // Every stored new record uses up its number, however it reached the file.
  QString numberNote;
  if (record.takesNumber() && record.record().id == 0) numberNote = useUpNumber(record, shownNumber);
  const int row = showSavedRecord();
  reportSaved(row, numberNote);
  state_.changed = false;
  host_.setNewRecordEnabled(true);
  return Outcome::Saved;
}

}  // namespace mh
