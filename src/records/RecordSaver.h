#pragma once
// The record save: stores the record being typed as a new record or over the
// stored record it was loaded from (never over another one), with the photo changes in the same transaction, hands a
// missing or outdated record database to the statistics preparation first,
// advances the number control once per inserted record, reselects the saved
// row and reports. Free of widgets and boxes: the window side is the host
// below, which answers the questions asked mid-save; the messages and the
// closing report come back for record entry to show.
#include <QString>
#include <QVector>
#include <optional>

#include "EngineNotice.h"
#include "PhotoBuffer.h"
#include "RecordDatabaseBuilder.h"
#include "RecordStore.h"
#include "RecordToStore.h"
#include "StatisticRolesBuild.h"
#include "billmodel/OpenBill.h"

namespace mh {

// The record the blocks show, as record entry keeps it.
struct ShownRecordState {
  qint64 id = 0;            // stored record the blocks were loaded from or saved as, 0 = none
  bool newPending = false;  // a new record prepared and not saved yet
  bool changed = false;     // typed into since it was shown or saved
  // The block columns of the stored row id (block 1 at index 0) as they were
  // when the blocks were loaded from it or saved into it. An update writes
  // over that row only while the file still holds it so: a row replaced
  // underneath (a restore, another program) is another record.
  QVector<QString> storedTexts;
};

// The questions the save may ask before it writes anything.
enum class SaveQuestion {
  SaveAsNewRecord,    // the blocks belong to no stored record: store them as a new one?
  SupplementColumns,  // the record database has fewer block columns than the bill has blocks
  KeepPhotoChanges,   // the photo changes listed are saved with the record
};

class RecordSaveHost {
 public:
  virtual ~RecordSaveHost() = default;
  virtual QVector<QString> blockTexts() const = 0;  // block 1 at index 0
  virtual void setBlockText(int block, const QString& text) = 0;
  virtual bool photoBoxShown(int box) const = 0;
  // The template's hidden photo boxes were removed: the canvas drops them.
  virtual void photoBoxesRemoved() = 0;
  // Asks the user; true = yes (ok for the photos).
  virtual bool ask(SaveQuestion question, const QString& text) = 0;
  // The statistics preparation (StatisticRolesDialog) in a mode: the user
  // confirms the blocks' statistic roles (roles[blockIndexOf(n)], preset from the
  // bill; in "补" only blocks after existingColumns are offered). Every
  // confirmation runs build with the roles chosen; it answers "" once the
  // record database is built, else the reason, which the preparation shows
  // while it stays open for another try. false = left without a build.
  virtual bool confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<StatisticRole>& roles,
                                     StatisticRolesBuild& build) = 0;
  // Lists the records again; then the grid row (1 = newest) showing id, 0 = not listed.
  virtual void reloadGrid() = 0;
  virtual int gridRowOfId(qint64 id) const = 0;
  // Selects a grid row, which loads it into the blocks like a user's click.
  virtual void selectGridRow(int row) = 0;
  virtual void setNewRecordEnabled(bool enabled) = 0;
  // Closes whatever keeps the record database open (the grid), before the
  // file is replaced.
  virtual void releaseRecordDatabase() = 0;
};

struct RecordSavePaths {
  QString recordDb;       // data/data_<code>.dat
  QString recordTemplate; // data/mhpy_data.dat
  QString mainDb;         // for the number counter and the statistic roles
  QString backupFolder;   // where a rebuilt record database's old file goes
  // The open bill type's store, whose connection the save uses; without
  // one the save opens recordDb for itself.
  std::optional<RecordStore> store;
};

class RecordSaver {
 public:
  enum class Outcome { Refused, Cancelled, Failed, Saved };
  // How the closing report is to be shown.
  enum class ReportKind {
    Closing,  // the report of a saved record: shown unless the save is a quiet one
    Notice,   // the statistics preparation's note on a database built without a record: always shown
    Warning,  // the number counter could not be stored: told even in a quiet save
  };

  RecordSaver(OpenBill& bill, ShownRecordState& state, PhotoBuffer& photos, RecordSaveHost& host,
              RecordSavePaths paths)
      : bill_(bill), state_(state), photos_(photos), host_(host), paths_(std::move(paths)) {}

  // The save command. The messages to show, in order, are notices(), then
  // the report (lastReport(), shown as reportKind() says).
  Outcome save();
  // The statistics preparation on its own (menu item): builds or extends the
  // record database in mode and stores the record on screen with it, as a
  // save does, its pictures included. Its report, always shown, is the
  // preparation's notice, naming the backup set a rebuild kept the old file
  // in, then the save's report.
  Outcome prepareStatistics(RecordDatabaseMode mode);

  const EngineNotices& notices() const { return notices_; }
  const QString& lastReport() const { return report_; }
  ReportKind reportKind() const { return reportKind_; }
  qint64 lastSavedId() const { return savedId_; }

  // The question asked when the record database has fewer block columns than the bill has blocks.
  static QString mismatchQuestion(int columns, int blocks);
  // Why a save that is no new record has no stored record to update: none
  // was shown, or the one shown is no longer in the file.
  static QString noRecordShownText();
  static QString recordGoneText(qint64 id);
  static QString recordReplacedText(qint64 id);

 private:
  // The save's steps, in order: the record from the blocks, the roles asked
  // for and the record database built with the record in it (or the record
  // stored into the existing file), its number used up, the saved record
  // shown and reported.
  Outcome write(bool isNew, qint64 id, const QVector<PhotoChange>& photos, bool buildFirst,
                RecordDatabaseMode mode, int existingColumns);
  // The record the blocks hold, as it is to be stored: a new row (id 0) or
  // over the stored record id; it takes the number control's number when it
  // goes in as a new row without a stored record's number.
  RecordToStore recordFromBlocks(bool isNew, qint64 id, const QVector<PhotoChange>& photos) const;
  // Asks for the statistic roles; each confirmation builds the record
  // database in mode with them, storing record into it (null = none).
  // false = the user left the preparation without a build.
  bool askRolesAndBuildDatabase(RecordDatabaseMode mode, int existingColumns, RecordToStore* record);
  // Asks the photo confirmation when the bill has photo boxes and takes the
  // changes to write when it is confirmed; false = a chosen file could not
  // be read (told).
  bool confirmPhotos(QVector<PhotoChange>& changes);
  // Whether any block of the bill holds text: a record to store.
  bool blocksHoldText() const;
  // Stores record into the existing record database in one transaction;
  // false = failed, told.
  bool storeRecord(RecordToStore& record);
  // The counter moves past the number a new record took and is stored;
  // returns what the report says when that number is not the one shown
  // (shownNumber) because a stored record had it.
  QString useUpNumber(const RecordToStore& record, const QString& shownNumber);
  // After a confirmed photo confirmation, once the record is written: the
  // hidden photo boxes, whose pictures went with it, are removed.
  void removeHiddenPhotoBoxes();
  // Lists the records again with the saved one selected, and keeps it as the
  // shown record; returns its grid row, 0 = not listed.
  int showSavedRecord();
  // The closing report of a saved record at grid row row.
  void reportSaved(int row, const QString& numberNote);
  RecordStore recordStore() const;
  // The stored record an update of the shown one may write over: its own
  // row (whether the file still holds it as it was shown is checked where it
  // is written); with none shown, 0 once the user agreed to store the blocks
  // as a new record, nullopt when he did not.
  std::optional<qint64> updateTarget();
  // Asks whether blocks that cannot go over a stored record (why) are to be
  // stored as a new record.
  bool askStoreAsNewRecord(const QString& why);
  // The record's row was found gone or changed when it was to be written:
  // asked, it goes in as a new record (a number of its own) in a
  // transaction of its own; else nothing is written.
  Outcome storeAsNewRecordIfAgreed(RecordToStore& record);
  // "字块" + number and the block's mnemonic in 【】, as the messages name a block.
  QString blockLabel(int block) const;

  OpenBill& bill_;
  // One message for the user, in the order the save meets them.
  void tell(EngineNotice::Kind kind, const QString& text);
  void begin();

  ShownRecordState& state_;
  PhotoBuffer& photos_;
  RecordSaveHost& host_;
  RecordSavePaths paths_;
  EngineNotices notices_;
  QString report_;
  QString buildNote_;  // the statistics preparation's closing word, "" = no build ran
  ReportKind reportKind_ = ReportKind::Closing;
  qint64 savedId_ = 0;
  QString convertedNote_;
  QString counterFailure_;  // why the number counter could not be stored, "" = stored
  bool photosDeclined_ = false;
  bool photosConfirmed_ = false;  // asked, and 确定
};

}  // namespace mh
