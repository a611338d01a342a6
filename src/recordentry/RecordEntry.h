#pragma once
// Record entry on the main window: the record grid and its selection, the
// blocks and the record they show, the new record and the automatic blocks.
// It works on what the window hands it (RecordEntryWindow) and owns the
// state of the record being typed; the logic itself lives in the records
// library and is tested there.
//
// Its collaborators each do one job on that record: BlockTyping the typing
// keys and the input-history list, PhotoBoxes the photo boxes and their
// picture buffer, RecordSaving the save and the statistics preparation.
// RecordEntry is the record saver's host: it answers for them all.
//
// RecordEntry.cpp follows the blocks and the record shown in them,
// RecordEntryGrid.cpp the record grid.
#include <QObject>
#include <QSet>
#include <QVector>
#include <optional>

#include "billmodel/BillRecord.h"

#include "records/RecordGridModel.h"
#include "records/RecordSaver.h"
#include "common/BlockFollower.h"
#include "BlockTyping.h"
#include "PhotoBoxes.h"
#include "RecordEntryWindow.h"
#include "RecordSaving.h"
#include "TypedRecordStatus.h"

class QEvent;
class QTableView;

namespace mh {

class RecordEntry : public QObject, public RecordSaveHost, public TypedRecordStatus, private BlockFollower {
  Q_OBJECT

 public:
  // window outlives record entry.
  explicit RecordEntry(RecordEntryWindow& window, QObject* parent = nullptr);
  ~RecordEntry() override;

  // Lists the open bill type's records in the grid (the query in force); the
  // blocks keep showing their record.
  void reloadGrid() override;
  // The window's layout reads the grid again: the blocks, the selected row
  // and the scrolling stay as they are. Nothing is reported: while another
  // program holds the file, or the read fails, the layout goes on without.
  // A layout in the same turn of the event loop as a reloadGrid (the
  // opening of a bill type and the layout that follows it) shares that
  // read: the file cannot have been written in between by anyone the user
  // could have seen.
  void rereadGridForLayout();
  // Prepares a new record in the blocks; mode is the stored insertion mode.
  void startNewRecord(int mode);
  QString recalcAutoBlocks();
  // After a bill type has been opened: no current record, a fresh picture
  // buffer, the blocks' keys followed.
  void billOpened();
  // The designer made the photo boxes again: a new photo block gets its
  // buffer row and its double click at once, a block that is no photo block
  // any more leaves its row to the next save, which drops its picture.
  void photoBoxesChanged();
  // The bill was locked or unlocked: unlocked, every block is a design
  // object, shown and taking clicks; locked, the photo blocks a new record
  // hid are hidden again. The input-history list goes either way: it
  // offered values to the record typed, not to the design.
  void lockChanged() {
    typing_.hideHistoryList();
    showBlocksByMode();
  }
  // The grid's selection handler: loads grid row `row` (1 = newest).
  void loadGridRow(int row);
  // A query chosen: the grid lists its records and the first one's texts
  // are shown as stored (no decimals added for a formula block), the focus
  // left on the grid. Asks first, as goToGridRow does; when the user keeps
  // what he typed, the blocks stay and the grid selects again the row it had
  // selected, where the query lists it.
  void listQuery(const RecordQuery& query);
  // The user moves to grid row `row` (the navigation buttons): the row is
  // selected and loaded once typing not saved yet may be given up. False
  // when the user kept it; the blocks and the grid then stay as they were.
  bool goToGridRow(int row);
  // Whether the record in the blocks may give way to another: nothing of it
  // is unsaved, or the user agreed to give the unsaved typing and pictures up.
  bool mayDropTypedRecord();
  // Record id was deleted from the file: when the blocks show it, what was
  // typed into it has nothing left to be saved into.
  void recordDeleted(qint64 id) {
    if (!shown_.newPending && shown_.id == id) shown_.changed = false;
  }
  // The grid row last loaded into the blocks (1 = newest), 0 = none.
  int currentGridRow() const { return gridRow_; }
  void setCurrentGridRow(int row) { gridRow_ = row; }
  // The stored record the blocks show, 0 = none.
  qint64 currentRecordId() const { return shown_.id; }
  // TypedRecordStatus
  bool newRecordPending() const override { return shown_.newPending; }
  bool recordChanged() const override { return shown_.changed; }

  // The record being typed: the texts the blocks show (block 1 at index 0),
  // the ID of the stored record they were loaded from (0 = none, or a new
  // record not stored yet) and whether the user changed a block since it was
  // shown or saved. The save, printing, the history lookup and the
  // recomputation all read this value, never the widgets.
  struct TypedRecord {
    BillRecord record;
    bool isNew = false;
    bool changed = false;
  };
  TypedRecord typedRecord() const;

  RecordGridModel& gridModel() { return grid_; }
  // The window's record grid showing gridModel(), asked of the window and
  // given its model on the first call.
  QTableView& gridView();
  // What record entry works on in the window (the toolbar and the import share it).
  RecordEntryWindow& window() { return window_; }
  // The record database of the open bill type. The grid, the history
  // lookup, the save and printing share its one connection; a backup,
  // restore or rebuild closes it and the next use opens it again.
  const RecordStore& recordStore() const;
  // The query the grid lists; emptied when a bill type is opened. The next
  // reloadGrid applies a new one.
  const RecordQuery& query() const { return query_; }
  void setQuery(const RecordQuery& query) { query_ = query; }
  // The photo boxes and the pictures they show.
  PhotoBoxes& photoBoxes() { return photos_; }
  const PhotoBoxes& photoBoxes() const { return photos_; }
  // The save command and the statistics preparation.
  RecordSaving& saving() { return saving_; }
  // "A" "B" blocks with a "$n" suffix show a stored number with n decimals.
  static QString FormatRecordValue(const AutoModeCode& code, const QString& value);

  // RecordSaveHost
  QVector<QString> blockTexts() const override;
  // A text a computation the user started (recomputation, the save's date
  // conversion, printing) puts into a block: a change of the record shown.
  void setBlockText(int block, const QString& text) override;
  // The same for every block of texts (block 1 at index 0), as printing puts
  // back what it printed.
  void setBlockTexts(const QVector<QString>& texts);
  bool photoBoxShown(int box) const override { return photos_.boxShown(box); }
  void photoBoxesRemoved() override;
  bool ask(SaveQuestion question, const QString& text) override { return saving_.ask(question, text); }
  bool confirmStatisticRoles(RecordDatabaseMode mode, int existingColumns, const QVector<StatisticRole>& roles,
                             StatisticRolesBuild& build) override {
    return saving_.confirmStatisticRoles(mode, existingColumns, roles, build);
  }
  int gridRowOfId(qint64 id) const override { return grid_.rowOfId(id); }
  void selectGridRow(int row) override;
  void setNewRecordEnabled(bool enabled) override;
  void releaseRecordDatabase() override;

  // Whether block's view is shown (a photo block's text box may be hidden).
  bool blockVisible(int block) const;
  // A text the user chose for a block (an entry of the input-history list):
  // his typing, a change of the record shown.
  void typeText(int block, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows every block as the state and its present mode say: hidden only
  // the text box of a photo block that a new record hid, while locked. A
  // block that left the photo mode is no such block any more.
  void showBlocksByMode();
  // reloadGrid; quiet = the layout's reread, which reports nothing and waits
  // for no other program. False when the grid could not be read.
  bool rereadGrid(bool quiet);
  // The record ID of the grid's selected row, 0 = none.
  qint64 selectedGridId();
  // Selects the row listing record id again, loading nothing (none listed:
  // nothing).
  void reselectQuietly(qint64 id);
  // Every column of the record grid as wide as its widest shown value.
  void fitGridColumns();
  // Follows every block view of the canvas: its text changes and its keys.
  // Views are made by the designer at any time (opening, adding a block).
  void attachBlocks();
  // BlockFollower
  bool blockInput(int block, QEvent* event) override;
  void blockTextChanged(int block) override;
  // Shows text in a block; byUser false = showing a stored or reloaded
  // record, which changes nothing the user has to save.
  void putText(int block, const QString& text, bool byUser);
  // The typed text of block (numbered from 1), its slot made if need be.
  QString& typedText(int block);
  void markChanged();
  // A record is open for changes: one shown from the file or a new one.
  bool recordOpen() const;

  RecordEntryWindow& window_;
  mutable std::optional<RecordStore> store_;  // follows the open bill type
  RecordGridModel grid_;
  RecordQuery query_;
  ShownRecordState shown_;
  int gridRow_ = 0;        // grid row of the record shown, 1 = newest
  PhotoBoxes photos_;
  BlockTyping typing_;
  RecordSaving saving_;
  QTableView* gridView_ = nullptr;  // set by gridView()
  // The program selects a grid row (after a save, a deletion, a question
  // already answered): the selection handler asks nothing.
  bool programSelects_ = false;
  // The selection is being put back or kept over a reload: the selection
  // handler loads nothing.
  bool quietSelection_ = false;
  // reloadGrid read the grid in this turn of the event loop; cleared by
  // the next turn, after which a layout reads it again.
  bool gridReadThisTurn_ = false;
  QVector<QString> texts_;  // the record being typed, block 1 at index 0
  // The photo blocks whose text box a new record hid, until the bill type
  // is opened again.
  QSet<int> photoTextHidden_;
  bool showing_ = false;               // the program is showing a record
};

}  // namespace mh
