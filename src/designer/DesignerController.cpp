#include "DesignerController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include "AttributePanel.h"
#include "AutoModes.h"
#include "BlockView.h"
#include "FormulaSourceController.h"
#include "FrmTellZdfs.h"
#include "FrmZDFS.h"
#include "common/BillCode.h"
#include "common/MainDatabasePath.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/OpenBill.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "billmodel/AutoModeCode.h"
#include "records/NumberControl.h"
#include "records/NumberDateText.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

// Where a new block appears on the canvas, and the size of a blank one, in
// canvas pixels.
constexpr int kNewBlockX = 20;
constexpr int kNewBlockY = 20;
constexpr int kBlankWidthPx = 80;
constexpr int kBlankHeightPx = 24;

const QColor kFocusedColour(254, 254, 254);

// The back colour that tells a block's auto mode.
QColor modeColour(AutoMode mode) {
  if (mode == AutoMode::None) return QColor(220, 220, 220);
  if (mode <= AutoMode::CapitalsToDigits) return QColor(10 * int(mode), 220, 220);
  if (mode >= AutoMode::BlockReference && mode <= AutoMode::PageNumber)
    return QColor(220, 10 * (int(mode) - int(AutoMode::BlockReference) + 1), 220);
  if (mode == AutoMode::Photo) return QColor(220, 60, 100);
  // Signature blocks (and any other mode) get a colour of their own.
  return QColor(220, 200, 120);
}

// A millimetre value as the panel shows it: single precision, up to seven
// significant digits (100 px at 96 dpi read 26.45833).
QString mmText(double mm) { return QString::number(float(mm), 'g', 7); }

// Record entry passes over a block whose code computes it from elsewhere.
bool passedOverInEntry(const AutoModeCode& code, int n) {
  if (!code.text().contains(u'/') || code.mode() == AutoMode::None) return false;
  return code.leadingBlockNumber() != n;
}

}  // namespace

DesignerController::DesignerController(OpenBill& bill, const DesignerView& view)
    : bill_(bill), view_(view), canvas_(bill_, view_) {
  focusHandler_ = [this](int n) { blockGotFocus(n); };
}

AttributePanel& DesignerController::panel() {
  if (!panel_) {
    panel_ = view_.buildPanel();
    panel_->autoModeList->clear();
    panel_->autoModeList->addItems(AutoModeItems());
    panel_->statisticRoleList->clear();
    panel_->statisticRoleList->addItems(StatRoleItems());
    connectPanel();
  }
  return *panel_;
}

DesignerController::~DesignerController() = default;


bool DesignerController::editable() const {
  return !fillingPanel_ && bill_.tpl.hasBlock(currentBlock_);
}


// ---------------------------------------------------------------- opening

bool DesignerController::hasUnsavedWork() const {
  if (!bill_.isOpen()) return false;
  return blocksDirty_ || (view_.recordUnsaved && view_.recordUnsaved());
}

void DesignerController::resetStatusPanels() {
  view_.setPanelText(1, QStringLiteral("欢迎使用本软件！"));
  view_.setPanelText(2, QString());
  view_.setPanelText(3, QString());
  view_.setPanelText(4, QString());
  view_.setPanelText(5, ShortDateText(QDate::currentDate()));
  view_.setPanelText(6, view_.webAddress);
}

void DesignerController::writeBillPanels() {
  const BillTemplate& t = bill_.tpl;
  if (!t.hasRow) return;
  const Resolution res = Resolution::screen();
  view_.setPanelText(2, QStringLiteral("实物尺寸:") + QString::number(t.paperWidth.mm(), 'g', 10) + QLatin1Char('*') +
                            QString::number(t.paperHeight.mm(), 'g', 10) + QStringLiteral("毫米"));
  view_.setPanelText(3, QStringLiteral("背景图:") + QString::number(t.paperWidth.pixelsX(res), 'f', 1) +
                            QLatin1Char('*') + QString::number(t.paperHeight.pixelsY(res), 'f', 1) +
                            QStringLiteral("像素"));
  const QString number = bill_.numberControl.value;
  view_.setPanelText(4, QStringLiteral("号码控制：") + (number.isEmpty() ? QStringLiteral("无") : number));
  const QString part = t.firstPartName();
  view_.setPanelText(5, QStringLiteral("多联控制：") + (part.isEmpty() ? QStringLiteral("无") : part));
}

bool DesignerController::OpenBillType(const QString& code) {
  if (hasUnsavedWork()) {
    const bool open = dialogs().askYesNo(QStringLiteral("当前票据【") + bill_.tpl.code +
                                         QStringLiteral("】的字块或明细记录尚未保存，打开票据将放弃这些修改。\r\n"
                                                        "仍要打开吗？"));
    if (!open) return false;
  }
  BillTemplate loaded;
  QStringList warnings;
  try {
    loaded = BillTemplateStore(MainDatabasePath()).load(code, &warnings);
  } catch (const dao::Error& e) {
    // Nothing has changed yet: the open bill type stays as it was.
    dialogs().message(e.description(), QStringLiteral("首字块属性"), Dialogs::Icon::Warning);
    return false;
  }

  bill_.clear();
  bill_.tpl = std::move(loaded);
  const int numberBlock = bill_.tpl.blockWithMode(AutoMode::NumberControl);
  bill_.numberControl = OpenNumberControl(bill_.tpl.numberCounter, [&](const QString& value) {
    // A used-up counter stays used up when a stored record carries it.
    if (numberBlock == 0) return true;
    const QString path = RecordDatabasePath(code);
    if (path.isEmpty()) return true;
    if (!QFile::exists(path)) return false;
    try {
      return RecordStore(path, code).anyRecordHolds(numberBlock, value);
    } catch (const dao::Error&) {
      return true;  // unreadable: never give a number twice
    }
  });

  resetStatusPanels();
  writeBillPanels();
  canvas_.sizeToPaper();
  const bool backgroundShown = canvas_.drawBackground();
  panel().fieldEdits[1]->setText(code);

  markBlocksSaved(code);
  currentBlock_ = bill_.tpl.count() > 0 ? 1 : 0;

  canvas_.rebuild(focusHandler_);
  if (view_.billOpened) view_.billOpened();
  fillBlockChooser();
  loadStoredPhotos();
  if (bill_.tpl.count() > 0) {
    fillPanel(1);
    view_.setPanelText(6, QStringLiteral("统计方式") + bill_.tpl.block(1).statRole.text());
  } else {
    emptyDesigner();
  }
  if (!backgroundShown) {
    dialogs().warn(QStringLiteral("票据【") + code + QStringLiteral("】的背景图已损坏，无法显示。"));
  }
  if (!warnings.isEmpty()) dialogs().warn(warnings.join(QStringLiteral("\r\n")));
  return true;
}

void DesignerController::fillBlockChooser() {
  QComboBox* chooser = panel().Combo_ZK;
  const QSignalBlocker quiet(chooser);
  chooser->clear();
  for (int n = 1; n <= bill_.tpl.count(); ++n) chooser->addItem(QString::number(n));
  chooser->setCurrentIndex(-1);
}

void DesignerController::emptyDesigner() {
  if (view_.showGrips) view_.showGrips(false);
  currentBlock_ = 0;
  panel().Combo_ZK->setCurrentIndex(-1);
  for (QWidget* bar : {view_.alignBar, view_.undoButton, view_.nudgeBar}) {
    if (bar) bar->hide();
  }
}

void DesignerController::repaintStoredPhoto(int n) {
  const int k = bill_.tpl.photoIndexOf(n);
  if (k >= 1) loadStoredPhotos(k);
}

void DesignerController::loadStoredPhotos(int onlyBox) {
  const BillTemplate& t = bill_.tpl;
  const QString path = RecordDatabasePath(t.code);
  if (t.blockOfPhotoIndex(1) == 0 || path.isEmpty() || !QFile::exists(path)) return;
  bool damaged = false;
  try {
    // One connection of the record database for all photo blocks.
    const RecordStore store(path, t.code);
    for (int k = 1; k <= canvas_.photoBoxCount(); ++k) {
      if (onlyBox > 0 && k != onlyBox) continue;
      const std::optional<QByteArray> bytes = store.samplePhotoOf(t.blockOfPhotoIndex(k));
      if (!bytes) continue;
      if (bytes->isEmpty()) {
        canvas_.showPhoto(k, QImage(), QStringLiteral("无照片"));
        continue;
      }
      const QImage picture = QImage::fromData(*bytes);
      if (picture.isNull()) damaged = true;
      canvas_.showPhoto(k, picture, QString());
    }
  } catch (const dao::Error&) {
    damaged = true;
  }
  if (damaged) dialogs().warn(QStringLiteral("票据【") + t.code + QStringLiteral("】的照片无法读取或已损坏，照片框留空。"));
}

// ---------------------------------------------------------------- focus

void DesignerController::recolour(int focused) {
  for (int j = 1; j <= canvas_.count(); ++j) {
    BlockView* v = canvas_.blockView(j);
    v->setBackColor(j == focused ? kFocusedColour : modeColour(bill_.tpl.block(j).mode()));
  }
}

void DesignerController::blockGotFocus(int n) {
  if (!bill_.tpl.hasBlock(n) || !canvas_.blockView(n)) return;
  currentBlock_ = n;
  BlockView* v = canvas_.blockView(n);
  if (bill_.locked && passedOverInEntry(bill_.tpl.block(n).autoMode, n)) {
    v->setPassOverMark(true);
    if (BlockView* next = canvas_.blockView(n + 1)) {
      if (!next->isHidden()) focusBlock(n + 1);
      return;
    }
  }
  recolour(n);
  canvas_.selectOnly(0);
  if (view_.alignBar && view_.frame) {
    view_.alignBar->move(view_.frame->width() - view_.alignBar->width() - 10, -view_.alignBar->height());
    view_.alignBar->hide();
  }
  // The undo button is placed beside the nudge bar by the bar tools, which
  // slide the bar in and know where it fits in the frame.
  fillPanel(n);
  if (!bill_.locked) {
    if (view_.showGrips) view_.showGrips(true);
    if (view_.nudgeBar) view_.nudgeBar->show();
    v->setSelected(true);
  } else if (view_.showGrips) {
    view_.showGrips(false);
  }
  writeBlockPanels(n);
  if (view_.blockFocused) view_.blockFocused(bill_.locked);
}

void DesignerController::focusBlock(int n) {
  BlockView* v = canvas_.blockView(n);
  if (!v) return;
  // No focus event comes when the block has the focus already (the block
  // being typed into when the window is unlocked) or when the window is not
  // active: the handling then runs here, so the state it shows is the new one.
  const bool hadFocus = v->hasFocus();
  v->setFocus();
  if (hadFocus || !v->hasFocus()) blockGotFocus(n);
}

void DesignerController::writeBlockPanels(int n) {
  const TemplateBlock& b = bill_.tpl.block(n);
  QString current = QStringLiteral("当前:") + bill_.tpl.code + QLatin1Char('.') + QString::number(n);
  if (!b.mnemonic.isEmpty()) current += QLatin1Char('(') + b.mnemonic + QLatin1Char(')');
  view_.setPanelText(1, current + QStringLiteral("，共") + QString::number(bill_.tpl.count()));
  auto one = [](Distance d) { return QString::number(double(float(d.mm())), 'f', 1); };
  view_.setPanelText(4, QStringLiteral("四围:") + one(b.left) + QStringLiteral("、") + one(b.top) +
                            QStringLiteral("、") + one(b.width) + QStringLiteral("、") + one(b.height));
  view_.setPanelText(5, QStringLiteral("自动方式") + b.autoMode.text());
  view_.setPanelText(6, bill_.locked ? QStringLiteral("Ctrl+回车输入多行文字") : QStringLiteral("票据右键显/隐【属性】"));
}

void DesignerController::fillPanel(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  const TemplateBlock& b = bill_.tpl.block(n);
  AttributePanel& p = panel();
  // Showing a block writes nothing back into it: filling is not an edit.
  fillingPanel_ = true;
  p.Combo_ZK->setCurrentIndex(n - 1);
  p.fieldEdits[0]->setText(b.mnemonic);
  p.fieldEdits[2]->setText(b.defaultText);
  p.fieldEdits[3]->setText(mmText(b.left.mm()));
  p.fieldEdits[4]->setText(mmText(b.top.mm()));
  p.fieldEdits[5]->setText(mmText(b.width.mm()));
  p.fieldEdits[6]->setText(mmText(b.height.mm()));
  p.Option1->setChecked(b.align == BlockAlignment::Left);
  p.Option2->setChecked(b.align == BlockAlignment::Centre);
  p.Option3->setChecked(b.align == BlockAlignment::Right);
  p.autoModeList->setCurrentIndex(AutoModeListIndex(b.autoMode));
  p.fontList->setCurrentText(b.fontFace);
  p.fontSizeList->setCurrentText(QString::number(b.fontPoints));
  p.Check1->setChecked(b.bold);
  p.Check2->setChecked(b.italic);
  p.Check3->setChecked(b.underline);
  p.statisticRoleList->setCurrentIndex(int(b.role()));
  p.Check4->setChecked(b.noPrint);
  p.lblZiSe->setText(QString::number(b.textColor));
  p.lblZiSe->setStyleSheet(QStringLiteral("color: %1;").arg(b.color().name()));
  fillingPanel_ = false;
}

void DesignerController::chooseBlock(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  currentBlock_ = n;
  // The panel shows the block every further edit changes.
  fillPanel(n);
  if (!bill_.locked) {
    canvas_.selectOnly(n);
    if (view_.showGrips) view_.showGrips(true);
  }
  writeBlockPanels(n);
}

void DesignerController::blockChanged(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  canvas_.placeBlock(n);
  if (n == currentBlock_) {
    fillPanel(n);
    writeBlockPanels(n);
  }
  markDirty();
}

// ---------------------------------------------------------------- editors

void DesignerController::connectPanel() {
  AttributePanel& p = panel();
  connect(p.Combo_ZK, &QComboBox::activated, this, [this](int index) { chooseBlock(index + 1); });
  for (int k = 0; k < 7; ++k) {
    connect(p.fieldEdits[k], &QLineEdit::textChanged, this, [this, k](const QString& text) { editField(k, text); });
  }
  auto onBlock = [this](auto change) {
    if (!editable()) return;
    const int n = currentBlock_;
    change(bill_.tpl.block(n));
    canvas_.placeBlock(n);
    markDirty();
  };
  auto alignOn = [onBlock](BlockAlignment a) {
    return [onBlock, a](bool checked) {
      if (checked) onBlock([a](TemplateBlock& b) { b.align = a; });
    };
  };
  connect(p.Option1, &QRadioButton::toggled, this, alignOn(BlockAlignment::Left));
  connect(p.Option2, &QRadioButton::toggled, this, alignOn(BlockAlignment::Centre));
  connect(p.Option3, &QRadioButton::toggled, this, alignOn(BlockAlignment::Right));
  connect(p.fontList, &QComboBox::activated, this, [this, onBlock](int index) {
    const QString face = panel().fontList->itemText(index);
    onBlock([&](TemplateBlock& b) { b.fontFace = face; });
  });
  connect(p.fontSizeList, &QComboBox::activated, this, [this, onBlock](int index) {
    bool ok = false;
    const float points = panel().fontSizeList->itemText(index).toFloat(&ok);
    if (ok && points > 0) onBlock([&](TemplateBlock& b) { b.fontPoints = points; });
  });
  connect(p.Check1, &QCheckBox::toggled, this, [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.bold = on; }); });
  connect(p.Check2, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.italic = on; }); });
  connect(p.Check3, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.underline = on; }); });
  connect(p.Check4, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.noPrint = on; }); });
  connect(p.statisticRoleList, &QComboBox::activated, this, [this, onBlock](int index) {
    const QString role = panel().statisticRoleList->itemText(index);
    onBlock([&](TemplateBlock& b) { b.statRole = role; });
    // A date-role block holds a date.
    BlockView* v = canvas_.blockView(currentBlock_);
    if (index == 1 && v && !fillingPanel_ && !IsDateText(v->text())) {
      v->setText(ShortDateText(QDate::currentDate()));
    }
  });
  connect(p.autoModeList, &QComboBox::activated, this, [this](int index) { chooseAutoMode(index); });
  connect(p.PicSeeZDFS, &QPushButton::clicked, this, [this] { showAutoModeOverview(); });
  // The auto-mode list is chosen from, never searched by typing.
  p.autoModeList->installEventFilter(this);
}

void DesignerController::editField(int k, const QString& text) {
  if (!editable() || k == 1) return;
  const int n = currentBlock_;
  TemplateBlock& b = bill_.tpl.block(n);
  switch (k) {
    case 0:
      b.mnemonic = text;
      if (BlockView* v = canvas_.blockView(n)) v->setToolTip(text);
      break;
    case 2: b.defaultText = text; break;
    default: {
      bool ok = false;
      const float mm = text.toFloat(&ok);
      // Until the field holds a number again (empty, a lone point) the block
      // stays where it is.
      if (!ok || mm < 0) return;
      const Distance d = Distance::fromMm(mm);
      if (k == 3) b.left = d;
      else if (k == 4) b.top = d;
      else if (k == 5) b.width = d;
      else b.height = d;
      canvas_.placeBlock(n);
      if (view_.showGrips && !bill_.locked) view_.showGrips(true);
      // The status bar's "四围" follows the typed position at once.
      writeBlockPanels(n);
      break;
    }
  }
  markDirty();
}

// ---------------------------------------------------------------- auto modes

void DesignerController::chooseAutoMode(int index) {
  if (!editable() || index < 0 || index >= AutoModeItems().size()) return;
  const int n = currentBlock_;
  TemplateBlock& b = bill_.tpl.block(n);
  const AutoMode mode = AutoModeOfLetter(AutoModeItems().at(index).at(0));
  auto showOldMode = [&] {
    fillingPanel_ = true;
    panel().autoModeList->setCurrentIndex(AutoModeListIndex(b.autoMode));
    fillingPanel_ = false;
  };
  const bool wasPhoto = b.isPhoto();
  if (mode == AutoMode::Signature) {
    QString name;
    if (!signatureCheck_ || !signatureCheck_(QStringLiteral("*插入谁的电子签名，请其本人输入密码"), name)) {
      showOldMode();
      return;
    }
    b.autoMode = QStringLiteral("G/1/") + name;
    b.defaultText = name;
    if (BlockView* v = canvas_.blockView(n)) v->setText(name);
    fillingPanel_ = true;
    panel().fieldEdits[2]->setText(name);
    fillingPanel_ = false;
    view_.canvas->setFocus();
    dialogs().info(QStringLiteral("电子签名已经设置，改变字块的大小即等同于改变签名图的显示(打印)尺寸。\r\n"
                                  "您可以通过“预览打印”查看效果！"));
  } else {
    const QString photoId = MakePhotoId(QDateTime::currentDateTime(), QRandomGenerator::global()->bounded(100000, 1000000));
    const AutoModeChoice choice = ChooseAutoMode(bill_.tpl, n, mode, bill_.numberControl.value, photoId);
    if (!choice.refusal.isEmpty()) {
      // The block keeps its mode; the list shows it again.
      showOldMode();
      dialogs().warn(choice.refusal);
      return;
    }
    b.autoMode = choice.code;
  }
  if (wasPhoto != b.isPhoto() || b.isPhoto()) canvas_.syncPhotoBoxes();
  view_.setPanelText(5, QStringLiteral("自动方式") + b.autoMode.text());
  markDirty();
}

bool DesignerController::eventFilter(QObject* watched, QEvent* event) {
  if (panel_ && watched == panel_->autoModeList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return true;
  }
  return QObject::eventFilter(watched, event);
}

void DesignerController::showAutoModeOverview() {
  QVector<QStringList> rows;
  for (int n = 1; n <= bill_.tpl.count(); ++n) {
    const TemplateBlock& b = bill_.tpl.block(n);
    rows.append({QString::number(n), b.mnemonic, b.autoMode.text(), AutoModeExplanation(b.autoMode)});
  }
  if (overviewPresenter_) {
    overviewPresenter_(rows);
    return;
  }
  FrmZDFS dialog(rows, view_.window);
  dialog.exec();
}

// ---------------------------------------------------------------- new block

void DesignerController::addBlock(BlockInsertion mode) {
  if (!bill_.isOpen()) return;
  BillTemplate& t = bill_.tpl;
  const int previous = t.count();
  if (previous == 0) mode = BlockInsertion::Blank;
  const Resolution res = Resolution::screen();
  TemplateBlock b;
  b.width = Distance::fromPixelsX(kBlankWidthPx, res);
  b.height = Distance::fromPixelsY(kBlankHeightPx, res);
  QString text;
  if (mode == BlockInsertion::CopyPrevious) {
    b = t.block(previous);
    // A copied photo block would share the original's picture.
    if (b.isPhoto()) b.autoMode = QStringLiteral("0/0");
    if (BlockView* v = canvas_.blockView(previous)) text = v->text();
  } else if (mode == BlockInsertion::SizeOfPrevious) {
    b.width = t.block(previous).width;
    b.height = t.block(previous).height;
  }
  b.left = Distance::fromPixelsX(kNewBlockX, res);
  b.top = Distance::fromPixelsY(kNewBlockY, res);
  const int n = t.addBlock(b);
  BlockView* v = canvas_.addLastView(focusHandler_);
  panel().Combo_ZK->addItem(QString::number(n));
  currentBlock_ = n;
  // A block that exists only on the canvas is unsaved work.
  markDirty();
  if (!v) return;
  v->setToolTip(b.mnemonic);
  v->setText(text);
  focusBlock(n);
}

// ---------------------------------------------------------------- save

void DesignerController::askBlockSource(int i) {
  BillTemplate& t = bill_.tpl;
  QStringList mnemonics;
  for (int j = 1; j <= t.count(); ++j) mnemonics << t.block(j).mnemonic;
  const AutoModeCode& code = t.block(i).autoMode;
  FormulaSourceController source;
  source.prepare(i, code.text(), mnemonics, AutoModeItems().value(AutoModeListIndex(code.modeIgnoringCase())));
  if (sourcePresenter_) {
    sourcePresenter_(source);
  } else {
    FrmTellZdfs dialog(source, view_.window);
    dialog.exec();
  }
  if (source.decided()) t.block(i).autoMode = source.code();
}

bool DesignerController::SaveTemplate() {
  BillTemplate& t = bill_.tpl;
  if (!bill_.isOpen()) return false;
  if (!blocksDirty_) {
    dialogs().warn(t.code + QStringLiteral("此票据的各打印要素没有发生任何改变，不需要保存！"));
    return false;
  }
  const QString number = bill_.numberControl.value;
  if (!number.isEmpty() && t.blockWithMode(AutoMode::NumberControl) == 0) {
    dialogs().warn(QStringLiteral("当前票据【") + t.code + QStringLiteral("】已经启用了号码控制") + number +
                   QStringLiteral("，您至少得添加一个号码专用字块！\r\n方法是：在属性中的“自动方式”点选“C.号码控制专用”"));
    return false;
  }
  const QString part = t.firstPartName();
  if (!part.isEmpty() && t.blockWithMode(AutoMode::PartName) == 0) {
    dialogs().warn(QStringLiteral("当前票据【") + t.code + QStringLiteral("】已经启用了多联控制") + part +
                   QStringLiteral("，您至少得添加一个多联式专用字块！\r\n方法是：在属性中的“自动方式”点选“D.多联式控制专用”"));
    return false;
  }
  const bool keepSources = view_.saveWithoutSourceChoice && view_.saveWithoutSourceChoice();
  for (int i = 1; i <= t.count(); ++i) {
    const AutoModeCode& code = t.block(i).autoMode;
    if (IsDerivedAutoMode(code.modeIgnoringCase()) && (!code.computes() || !keepSources)) askBlockSource(i);
  }
  const QStringList errors = BillTemplateStore(MainDatabasePath()).saveBlocks(t);
  if (!errors.isEmpty()) {
    // Nothing was written: the template stays marked unsaved.
    dialogs().error(QStringLiteral("\r\n") + errors.join(QStringLiteral("\r\n")));
    return false;
  }
  markBlocksSaved(t.code);
  dialogs().info(QStringLiteral("已经成功保存了") + QString::number(t.count()) + QStringLiteral("个字块信息"),
                 panel().fieldEdits[1]->text());
  return true;
}

}  // namespace mh
