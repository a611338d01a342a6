#pragma once
// Record entry on the main window: the record grid FLX and its selection,
// the new record, the typing keys and the input-history list LstTip, F4 and
// F6, the photo boxes with their picture buffer, the record save and the
// statistics preparation. It works on the window's controls and the open
// bill; the logic itself lives in the records library and is tested there.
#include <QObject>
#include <QVector>
#include <memory>

#include "billmodel/BillRecord.h"

#include "records/EngineNotice.h"
#include "records/HistoryLookup.h"
#include "records/PhotoBuffer.h"
#include "records/RecordGridModel.h"
#include "records/RecordSaver.h"

#include "mainwindow/RecordCommands.h"

class QEvent;
class QKeyEvent;
class QWidget;

namespace mh {

class BlockView;
class FrmMain;

class RecordEntry : public QObject, public RecordSaveHost, public RecordCommands {
  Q_OBJECT

 public:
  explicit RecordEntry(FrmMain& main);
  ~RecordEntry() override;

  void disFLX();
  void addNEWmx(int mode);

  // RecordCommands: what the window asks of record entry.
  void billTypeOpened() override { billOpened(); }
  void showRecords() override { disFLX(); }
  void prepareNewRecord(int mode) override { addNEWmx(mode); }
  QString recalcAutoBlocks() override;
  // showReport false keeps the save's closing report to itself.
  void saveRecord(bool showReport) override;
  void showStatisticsPreparation(RecordDatabaseMode mode) override;
  // After a bill type has been opened: no current record, a fresh picture
  // buffer, the blocks' keys followed.
  void billOpened();
  // The grid's selection handler: loads grid row `row` (1 = newest).
  void loadGridRow(int row);
  // Draws photo box k from the picture buffer, fitted to the box's width.
  void ShowPhoto(int k);
  // A double click on photo box k: chooses its picture.
  void choosePhoto(int k);

  // The record being typed: the texts the blocks show (index 1..n), the ID of
  // the stored record they were loaded from (0 = none, or a new record not
  // stored yet) and whether the user changed a block since it was shown or
  // saved. The save, printing, the history lookup and the recomputation all
  // read this value, never the widgets.
  struct TypedRecord {
    BillRecord record;
    bool isNew = false;
    bool changed = false;
  };
  TypedRecord typedRecord() const;

  RecordGridModel& gridModel() { return grid_; }
  // The record database of the open bill type. The grid, the history
  // lookup, the save and printing share its one connection; a backup,
  // restore or rebuild closes it and the next use opens it again.
  const RecordStore& recordStore() const override;
  // The query the grid lists; emptied when a bill type is opened. The next
  // disFLX applies a new one.
  const RecordQuery& query() const { return query_; }
  void setQuery(const RecordQuery& query) { query_ = query; }
  PhotoBuffer& photoBuffer() { return photos_; }
  // "A" "B" blocks with a "$n" suffix show a stored number with n decimals.
  static QString FormatRecordValue(const QString& code, const QString& value);

  // RecordSaveHost
  QVector<QString> blockTexts() const override;
  // A text a computation the user started (recomputation, the save's date
  // conversion, printing) puts into a block: a change of the record shown.
  void setBlockText(int block, const QString& text) override;
  bool photoBoxShown(int box) const override;
  bool confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, QVector<QChar>& roles) override;
  void reloadGrid() override { disFLX(); }
  int gridRowOfId(qint64 id) const override { return grid_.rowOfId(id); }
  void selectGridRow(int row) override;
  void setNewRecordEnabled(bool enabled) override;
  void releaseRecordDatabase() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BlockView* blockView(int block) const;
  // Follows every block view of the canvas: its text changes and its keys.
  // Views are made by the designer at any time (opening, adding a block).
  void attachBlocks();
  bool handleBlockInput(int block, QEvent* event);
  void blockTextChanged(int block);
  // Shows text in a block; byUser false = showing a stored or reloaded
  // record, which changes nothing the user has to save.
  void putText(int block, const QString& text, bool byUser);
  void markChanged();
  // A record is open for changes: one shown from the file or a new one.
  bool recordOpen() const;
  QWidget* photoBox(int k) const;
  bool blockKey(int block, QKeyEvent* key);
  void lookUpHistory(int block);
  void takeTip(int row);
  void moveTipSelection(int step);
  RecordSavePaths savePaths() const;
  void showNotices(const EngineNotices& notices) const;

  FrmMain& main_;
  mutable std::optional<RecordStore> store_;  // follows the open bill type
  RecordGridModel grid_;
  PhotoBuffer photos_;
  HistoryLookup history_;
  RecordQuery query_;
  bool swallowKey_ = false;
  QVector<QString> texts_{QString()};  // the record being typed, index = block
  bool showing_ = false;               // the program is showing a record
};

}  // namespace mh
