#pragma once
// The record panel below the canvas, built and owned here, and record entry
// put on the window: the record toolbar's buttons, the record grid, the input-history list and
// the saved-report list (each made on its first use), record entry and its
// toolbar connected to the window's controls and commands.
#include <QPoint>
#include <QString>
#include <QVector>

#include "ConditionChooser.h"
#include "recordentry/RecordToolbarCommand.h"

class QListWidget;
class QRect;
class QTableView;
class QWidget;

namespace mh {

class RecordPanelHost;
class PictureBox;
class RecordEntry;
class RecordToolbar;

class RecordPanel {
 public:
  // Builds the panel, hidden, and its toolbar's buttons (in the order of
  // RecordToolbar::entries()) on window.
  explicit RecordPanel(RecordPanelHost& window);
  RecordPanel(const RecordPanel&) = delete;
  RecordPanel& operator=(const RecordPanel&) = delete;

  // The panel the layout places below the canvas frame.
  QWidget& panel() const { return panel_; }

  // Record entry lives as long as the window and goes before its controls. It
  // follows the designer's opening of a bill type, so it is connected after
  // the designer.
  RecordEntry* connectRecordEntry();
  // The record toolbar of the window, working with entry. Its batch-print and
  // saved-report signals are for the caller to connect.
  RecordToolbar* connectRecordToolbar(RecordEntry& entry, ConditionChooser chooseCondition);

  // The record grid of the record panel, made on its first use;
  // record entry gives it its model.
  QTableView& recordGrid();
  // The grid when it has been made, else null.
  QTableView* builtRecordGrid() const { return recordGrid_; }
  // The grid's first row (the newest record) selected, when it has one.
  void selectNewestRecord();
  // The input-history list record entry opens under a block, made
  // on its first use.
  QListWidget& historyList();
  // The saved-report list of the record panel, made on its first
  // use; hiding it does not make it.
  QListWidget& savedReportList();
  void hideSavedReportList();
  // Where the list of saved reports opens over the record toolbar.
  QPoint savedReportListPlace() const;

  // The record panel lies below the canvas frame.
  bool shown() const;
  // The record grid fills the record panel under its toolbar.
  void fitRecordGrid();
  // The layout pass: the panel in its rectangle below the canvas frame
  // (pixels on the window).
  void placeIn(const QRect& rect);
  // The panel shown in its rectangle below the canvas frame, the grid
  // filling it; or hidden.
  void showIn(const QRect& rect);
  void hidePanel();
  // Puts skin's pictures on the record toolbar's buttons unless they show
  // them already; true when they were put on now.
  bool showToolbarPictures(const QString& skin);
  // Places the record toolbar's buttons from the sizes of their pictures.
  void placeToolbarButtons();

 private:
  PictureBox& toolbarButton(RecordToolbarCommand command) const;
  // The canvas's last control in the focus chain (the input-history list
  // when made, else the hidden template block); the record panel's follow.
  QWidget& canvasFocusEnd();

  RecordPanelHost& window_;
  QWidget& panel_;
  QVector<PictureBox*> buttons_;
  QListWidget* historyList_ = nullptr;      // built by historyList()
  QListWidget* savedReportList_ = nullptr;  // built by savedReportList()
  QTableView* recordGrid_ = nullptr;        // built by recordGrid()
  QString toolbarSkin_;                     // skin whose pictures the record toolbar shows
};

}  // namespace mh
