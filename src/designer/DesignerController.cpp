// The template designer: opens a bill type onto the canvas, keeps the block views, the attribute panel and the status
// bar in step with the open bill's template, assigns auto modes, adds blocks and saves the template.
#include "DesignerController.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>

#include "AttributePanel.h"
#include "AutoModes.h"
#include "BlockView.h"
#include "TemplateSave.h"
#include "common/BillCode.h"
#include "common/MainDatabasePath.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/OpenBill.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "records/NewRecord.h"
#include "records/NumberDateText.h"
#include "records/RecordPhotos.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

// Where a new block appears on the canvas, and the size of a blank one, in
// canvas pixels.
constexpr int kNewBlockX = 20;
constexpr int kNewBlockY = 20;
// A blank block is 80 x 24 canvas pixels; addBlock turns this into a distance at the screen's
// resolution.
constexpr int kBlankWidthPx = 80;
constexpr int kBlankHeightPx = 24;

}  // namespace

DesignerController::DesignerController(OpenBill& bill, const DesignerView& view, DesignerViewHost& host)
    : bill_(bill), view_(view), host_(host), canvas_(bill_, view_, host_) {}

// The panel is built on the first call only: its combos are filled and connected, then the open
// bill is shown in it, and later calls return the same panel.
AttributePanel& DesignerController::panel() {
  if (!panel_) {
    panel_ = host_.buildAttributePanel();
    panel_->autoModeCombo->clear();
    panel_->autoModeCombo->addItems(AutoModeItems());
    panel_->statisticRoleCombo->clear();
    panel_->statisticRoleCombo->addItems(StatRoleItems());
    connectPanel();
    showBillInPanel();
  }
  return *panel_;
}

void DesignerController::showBillInPanel() {
  // fillBlockChooser sets panelBlock_ to 0, so the shown block is kept first; without this copy
  // fillPanel would never run.
  const int shown = panelBlock_;
  panel_->billCodeEdit->setText(bill_.tpl.code);
  fillBlockChooser();
  if (shown > 0) fillPanel(shown);
}

DesignerController::~DesignerController() = default;

bool DesignerController::editable() const {
  // False while the panel is being filled or when the current number has no block (0 = none).
  return !fillingPanel_ && bill_.tpl.hasBlock(currentBlock_);
}

// ---------------------------------------------------------------- opening

bool DesignerController::hasUnsavedWork() const {
  // With no bill open nothing counts as unsaved.
  if (!bill_.isOpen()) return false;
  return blocksDirty_ || host_.recordUnsaved();
}

void DesignerController::resetStatusPanels() {
  host_.setPanelText(StatusPanel::Current, QStringLiteral("欢迎使用本软件！"));
  host_.setPanelText(StatusPanel::Paper, QString());
  host_.setPanelText(StatusPanel::Background, QString());
  host_.setPanelText(StatusPanel::Position, QString());
  // Without a bill the mode panel shows today's date; writeBillPanels replaces it when the
  // template has a row.
  host_.setPanelText(StatusPanel::Mode, ShortDateText(QDate::currentDate()));
  host_.setPanelText(StatusPanel::Hint, view_.webAddress);
}

void DesignerController::writeBillPanels() {
  const BillTemplate& t = bill_.tpl;
  // With no template row the panels keep the texts resetStatusPanels gave them.
  if (!t.hasRow) return;
  const Resolution res = Resolution::screen();
  // 'g' with 10 digits drops trailing zeros: 210 mm shows as "210" and 241.3 as "241.3".
  host_.setPanelText(StatusPanel::Paper, QStringLiteral("实物尺寸:") + QString::number(t.paperWidth.mm(), 'g', 10) + QLatin1Char('*') +
                            QString::number(t.paperHeight.mm(), 'g', 10) + QStringLiteral("毫米"));
  // The canvas's size in pixels, with or without a background picture on it.
  host_.setPanelText(StatusPanel::Background, QStringLiteral("背景图:") +
                                                  QString::number(t.paperWidth.pixelsX(res), 'f', 1) + QLatin1Char('*') +
                                                  QString::number(t.paperHeight.pixelsY(res), 'f', 1) +
                                                  QStringLiteral("像素"));
  const QString number = bill_.numberControl.value;
  host_.setPanelText(StatusPanel::Position, QStringLiteral("号码控制：") + (number.isEmpty() ? QStringLiteral("无") : number));
  const QString part = t.firstPartName();
  host_.setPanelText(StatusPanel::Mode, QStringLiteral("多联控制：") + (part.isEmpty() ? QStringLiteral("无") : part));
}

bool DesignerController::openBillType(const QString& code) {
  // The question comes before anything changes; answering no leaves the open bill as it was.
  if (hasUnsavedWork()) {
    const bool open = dialogs().askYesNo(QStringLiteral("当前票据【") + bill_.tpl.code +
                                         QStringLiteral("】的字块或明细记录尚未保存，打开票据将放弃这些修改。\r\n"
                                                        "仍要打开吗？"));
    if (!open) return false;
  }
  BillTemplate loaded;
  QStringList warnings;
  try {
    // Loading goes into a local template, so a thrown dao::Error leaves bill_ untouched.
    loaded = BillTemplateStore(MainDatabasePath()).load(code, &warnings);
  } catch (const dao::Error& e) {
    // Nothing has changed yet: the open bill type stays as it was.
    dialogs().message(e.description(), QStringLiteral("首字块属性"), Dialogs::Icon::Warning);
    return false;
  }

  bill_.clear();
  bill_.tpl = std::move(loaded);
  // The number control is worked out again from the newly loaded template.
  bill_.numberControl = StoredNumberControl(bill_.tpl);

  resetStatusPanels();
  writeBillPanels();
  canvas_.sizeToPaper();
  // The background's result is kept and only reported once the bill is fully on the canvas.
  const bool backgroundShown = canvas_.drawBackground();
  if (panel_) panel_->billCodeEdit->setText(code);

  markBlocksSaved(code);
  // The first block becomes current when there is one, else none (0).
  currentBlock_ = bill_.tpl.count() > 0 ? 1 : 0;

  canvas_.rebuild();
  host_.billOpened();
  fillBlockChooser();
  loadStoredPhotos();
  if (bill_.tpl.count() > 0) {
    fillPanel(1);
    host_.setPanelText(StatusPanel::Hint, QStringLiteral("统计方式") + bill_.tpl.block(1).statRole.text());
  } else {
    // An empty template hides the grips and bars and clears the current block.
    emptyDesigner();
  }
  // The background warning comes before the load warnings, and neither stops the open from
  // returning true.
  if (!backgroundShown) {
    dialogs().warn(QStringLiteral("票据【") + code + QStringLiteral("】的背景图已损坏，无法显示。"));
  }
  if (!warnings.isEmpty()) dialogs().warn(warnings.join(QStringLiteral("\r\n")));
  return true;
}

bool DesignerController::rereadNumberControl() {
  // With no bill open there is nothing to reread, which counts as success.
  if (!bill_.isOpen()) return true;
  const std::optional<QString> counter = BillTemplateStore(MainDatabasePath()).storedNumberCounter(bill_.tpl.code);
  // When no counter comes back, the template and panels stay as they were and the call returns
  // false.
  if (!counter) return false;
  bill_.tpl.numberCounter = *counter;
  bill_.numberControl = StoredNumberControl(bill_.tpl);
  writeBillPanels();
  return true;
}

void DesignerController::closeBillType() {
  bill_.clear();
  bill_.pageNumber.clear();
  markBlocksSaved(QString());
  resetStatusPanels();
  if (panel_) panel_->billCodeEdit->clear();
  canvas_.rebuild();
  host_.billOpened();
  fillBlockChooser();
  emptyDesigner();
}

void DesignerController::fillBlockChooser() {
  panelBlock_ = 0;
  if (!panel_) return;
  QComboBox* chooser = panel_->blockNumberCombo;
  // The blocker keeps clear and addItem from firing the chooser's signals; index -1 then leaves no
  // number chosen, e.g. items "1", "2", "3" with none selected.
  const QSignalBlocker quiet(chooser);
  chooser->clear();
  for (int n = 1; n <= bill_.tpl.count(); ++n) chooser->addItem(QString::number(n));
  chooser->setCurrentIndex(-1);
}

void DesignerController::emptyDesigner() {
  host_.showGrips(false);
  currentBlock_ = 0;
  panelBlock_ = 0;
  if (panel_) panel_->blockNumberCombo->setCurrentIndex(-1);
  // Any of the three bars may be null and is skipped.
  for (QWidget* bar : {view_.alignBar, view_.undoButton, view_.nudgeBar}) {
    if (bar) bar->hide();
  }
}

void DesignerController::repaintStoredPhoto(int n) {
  // The box keeps the whole picture it shows (the shown record's, or the
  // sample the opening found): drawn again at the block's new size, never
  // read again from the file, where the first picture found may be another
  // record's.
  canvas_.placeBlock(n);
}

void DesignerController::loadStoredPhotos() {
  const BillTemplate& t = bill_.tpl;
  const QString path = RecordDatabasePath(t.code);
  // Nothing is read unless a photo block exists and the record database file is there.
  if (t.blockWithMode(AutoMode::Photo) == 0 || path.isEmpty() || !QFile::exists(path)) return;
  bool damaged = false;
  try {
    // One connection of the record database for all photo blocks.
    const RecordPhotos photos{RecordStore(path, t.code)};
    for (int k = 1; k <= canvas_.photoBoxCount(); ++k) {
      const int block = t.blockOfPhotoIndex(k);
      // A photo box with no block (0) is a hidden box and keeps whatever it shows.
      if (block == 0) continue;  // a hidden box
      const std::optional<QByteArray> bytes = photos.sampleOfBlock(block);
      // No sample leaves the box alone; an empty sample shows "无照片" with no picture.
      if (!bytes) continue;
      if (bytes->isEmpty()) {
        canvas_.showPhoto(k, QImage(), QStringLiteral("无照片"));
        continue;
      }
      const QImage picture = QImage::fromData(*bytes);
      // An undecodable picture still goes to the box as a null image, and all damage ends in one
      // warning after the loop.
      if (picture.isNull()) damaged = true;
      canvas_.showPhoto(k, picture, QString());
    }
  } catch (const dao::Error&) {
    damaged = true;
  }
  if (damaged) dialogs().warn(QStringLiteral("票据【") + t.code + QStringLiteral("】的照片无法读取或已损坏，照片框留空。"));
}

// ---------------------------------------------------------------- template save

bool DesignerController::saveTemplate() {
  TemplateSave save(bill_, host_);
  // A failed write leaves the blocks as they stand, with no saved message.
  if (!save.write(blocksDirty_)) return false;
  markBlocksSaved(bill_.tpl.code);
  save.tellSaved();
  return true;
}

// ---------------------------------------------------------------- new block

void DesignerController::addBlock(BlockInsertion mode) {
  if (!bill_.isOpen()) return;
  BillTemplate& t = bill_.tpl;
  const int previous = t.count();
  // An empty template has no previous block to copy or measure, so any mode becomes Blank.
  if (previous == 0) mode = BlockInsertion::Blank;
  const Resolution res = Resolution::screen();
  TemplateBlock b;
  b.width = Distance::fromPixelsX(kBlankWidthPx, res);
  b.height = Distance::fromPixelsY(kBlankHeightPx, res);
  QString text;
  if (mode == BlockInsertion::CopyPrevious) {
    // Copying replaces the blank size too; only the position is set again below.
    b = t.block(previous);
    // A copied photo block would share the original's picture.
    if (b.isPhoto()) b.autoMode = QStringLiteral("0/0");
    // The copied text comes from the previous block's view, not from the template.
    if (BlockView* v = canvas_.blockView(previous)) text = v->text();
  } else if (mode == BlockInsertion::SizeOfPrevious) {
    b.width = t.block(previous).width;
    b.height = t.block(previous).height;
  }
  // Every new block, whatever the mode, starts at 20, 20 canvas pixels.
  b.left = Distance::fromPixelsX(kNewBlockX, res);
  b.top = Distance::fromPixelsY(kNewBlockY, res);
  const int n = t.addBlock(b);
  BlockView* v = canvas_.addLastView();
  if (panel_) panel_->blockNumberCombo->addItem(QString::number(n));
  currentBlock_ = n;
  // A block that exists only on the canvas is unsaved work.
  markDirty();
  // Without a view the block still exists in the template and is marked dirty, but gets no text or
  // focus.
  if (!v) return;
  v->setToolTip(b.mnemonic);
  v->setText(text);
  focusBlock(n);
}

}  // namespace mh
