// The print, batch print, page-number and calibration dialogs and the preview, driven with real keys: printers,
// per-printer offsets, the rights and questions before a print, the calibration's stored offsets.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "CentredOnScreen.h"
#include "FunctionSinks.h"
#include "PrintingFixture.h"
#include "ScriptedPrintSources.h"
#include "common/PermissionGate.h"
#include "common/ProtectedAction.h"
#include "printing/BatchPrintController.h"
#include "printing/BatchPrintDialog.h"
#include "printing/CalibrationController.h"
#include "printing/CalibrationDistanceEdit.h"
#include "printing/CalibrationMeasureWizardStep.h"
#include "printing/CalibrationPrintWizardStep.h"
#include "printing/CalibrationWizard.h"
#include "printing/ForwardingSheetSink.h"
#include "printing/ImageSheetSink.h"
#include "printing/PageNumberController.h"
#include "printing/PageNumberDialog.h"
#include "printing/PrintDialog.h"
#include "printing/PrintDialogController.h"
#include "printing/PrintPreview.h"
#include "printing/PrinterSettings.h"
#include "printing/PrintingSession.h"

using namespace mh;
using namespace mh::printing;

namespace {

const QString kLaser = QStringLiteral("Office-Laser");
const QString kDot = QStringLiteral("Dot-Matrix");

class PrintDialogsTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.addBlock(printtest::textBlock(5, 5, 40, 8));
  }

  std::unique_ptr<PrintDialogController> dialog() {
    auto c = std::make_unique<PrintDialogController>(bill, host, [](int low, int) { return low; });
    c->load();
    return c;
  }

  // Passes or refuses every right asked for, and answers the page-number
  // question with K00C0001, counting both.
  struct CountingHost : PrintDialogHost {
    bool allows(mh::ProtectedAction action) override {
      gateAsked.append(mh::ActionText(action));
      return gatePasses;
    }
    QString askPageNumber() override {
      ++pageQuestions;
      return QStringLiteral("K00C0001");
    }
    bool gatePasses = true;
    QStringList gateAsked;
    int pageQuestions = 0;
  } host;
  bool& gatePasses = host.gatePasses;
  QStringList& gateAsked = host.gateAsked;
  int& pageQuestions = host.pageQuestions;

  // The program's gate for a whole printing session: passes every right,
  // keeping the ones asked for.
  struct PassingGate : PermissionGate {
    bool checkPermission(ProtectedAction action) override {
      asked << mh::ActionText(action);
      return true;
    }
    QStringList asked;
  } gate;
};

TEST_F(PrintDialogsTest, TheStoredDefaultPrinterIsChosenByItsExactName) {
  struct Case {
    QString stored;
    int chosen;
  };
  for (const Case& c : {Case{kDot, 1}, Case{QStringLiteral("dot-matrix"), 0}, Case{QStringLiteral("Gone"), 0}}) {
    setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), c.stored);
    EXPECT_EQ(dialog()->printerIndex(), c.chosen) << c.stored.toStdString();
    // The choice made while loading is stored at once.
    EXPECT_EQ(ini(QStringLiteral("公共参数"), QStringLiteral("默认打印机")), c.chosen ? kDot : kLaser);
  }
}

TEST_F(PrintDialogsTest, OffsetsAreShownAndStoredPerPrinterOnlyAsNumbers) {
  setIni(kLaser, QStringLiteral("偏移量左"), QStringLiteral("abc"));
  setIni(kLaser, QStringLiteral("偏移量上"), QStringLiteral("-15"));
  setIni(kDot, QStringLiteral("偏移量上"), QStringLiteral("7.5"));
  auto d = dialog();
  EXPECT_EQ(d->offsetLeftText(), QStringLiteral("0.0"));
  EXPECT_EQ(d->offsetTopText(), QStringLiteral("-15"));
  d->choosePrinter(1);
  EXPECT_EQ(d->offsetLeftText(), QString());  // emptied, unlike at load
  EXPECT_EQ(d->offsetTopText(), QStringLiteral("7.5"));

  // Typing "-", "-2", "-2." and "-2.5": only the numbers are stored; a blank
  // box leaves the last number stored.
  for (const char* typed : {"-", "-2", "-2.", "-2.5", ""}) d->editOffset(true, QString::fromUtf8(typed));
  EXPECT_EQ(ini(kDot, QStringLiteral("偏移量左")), QStringLiteral("-2.5"));
  for (const char* unfinished : {"-", ".", "-."}) d->editOffset(true, QString::fromUtf8(unfinished));
  EXPECT_EQ(ini(kDot, QStringLiteral("偏移量左")), QStringLiteral("-2.5"));
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量左")), QStringLiteral("abc"));

  // The check boxes store into the printer chosen now.
  d->setBackground(true);
  d->setTurned(true);
  EXPECT_EQ(ini(kDot, QStringLiteral("打印背景图")), QStringLiteral("1"));
  EXPECT_EQ(ini(kDot, QStringLiteral("纸张方向")), QStringLiteral("2"));
  EXPECT_EQ(PrinterSettings::read(kDot).turned, true);
  EXPECT_EQ(PaperOrientation(true), 2);

  struct Key {
    const char* current;
    QChar key;
    bool accepted;
  };
  for (const Key& k : {Key{"", u'-', true}, Key{"1-", u'-', false}, Key{"1.", u'.', false}, Key{"12", u'a', false},
                       Key{"-1", u'5', true}})
    EXPECT_EQ(PrintDialogController::acceptsOffsetKey(QString::fromUtf8(k.current), k.key), k.accepted)
        << k.current;
  EXPECT_DOUBLE_EQ(OffsetMillimetres(QStringLiteral("-25")), -2.5);
  for (const char* noNumber : {"", "-", "abc", "1-2"}) EXPECT_EQ(OffsetMillimetres(noNumber), 0.0) << noNumber;
}

// Replaces the whole text of a line edit by typing, key by key.
void retype(QLineEdit* box, const QString& keys) {
  box->setFocus();
  box->selectAll();
  if (keys.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
  else QTest::keyClicks(box, keys);
}

// The value of key (GBK bytes) in [section] of the program folder's Set.ini,
// read from the file's bytes; null when the key is not there.
QByteArray storedInSetIni(const QString& folder, const QByteArray& section, const QByteArray& gbkKey) {
  QFile file(QDir(folder).filePath(QStringLiteral("Set.ini")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  bool inSection = false;
  for (QByteArray line : file.readAll().split('\n')) {
    line = line.trimmed();
    if (line.startsWith('[')) inSection = line == '[' + section + ']';
    else if (inSection && line.startsWith(gbkKey + '=')) return line.mid(gbkKey.size() + 1);
  }
  return {};
}

// Typing "2-5" stores the "2" on the way; when the dialog prints (refused),
// closes or leaves the printer, the box that holds no number puts back what
// the printer had stored: Set.ini read back as bytes.
TEST_F(PrintDialogsTest, AnOffsetBoxHoldingNoNumberPutsBackTheStoredOffset) {
  const QByteArray left("\xc6\xab\xd2\xc6\xc1\xbf\xd7\xf3");  // 偏移量左
  const QByteArray top("\xc6\xab\xd2\xc6\xc1\xbf\xc9\xcf");   // 偏移量上
  enum class Then { Print, Close, Escape, OtherPrinter };
  struct Case {
    bool leftBox;
    const char* typed;
    const char* onTheWay;
    Then then;
    const char* stored;  // afterwards; nullptr = no key
  };
  const Case cases[] = {
      {true, "2-5", "2", Then::Print, "-2"},
      {true, "2-5", "2", Then::Close, "-2"},
      {true, "2-", "2", Then::Escape, "-2"},
      {true, "2-5", "2", Then::OtherPrinter, "-2"},
      {false, "7-", "7", Then::Close, nullptr},  // nothing was stored before
      {false, "7-", "7", Then::Print, nullptr},
      {true, "2.5", "2.5", Then::Close, "2.5"},   // a number stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " then " + std::to_string(int(c.then)));
    QFile::remove(QDir(folder.path()).filePath(QStringLiteral("Set.ini")));
    setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), kLaser);
    setIni(kLaser, QStringLiteral("偏移量左"), QStringLiteral("-2"));
    auto d = dialog();
    PrintDialog view(*d, QImage(100, 60, QImage::Format_RGB32));
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QLineEdit* box = c.leftBox ? view.offsetLeftEdit : view.offsetTopEdit;
    const QByteArray& key = c.leftBox ? left : top;
    retype(box, QString::fromUtf8(c.typed));
    ASSERT_EQ(box->text(), QString::fromUtf8(c.typed));
    ASSERT_EQ(storedInSetIni(folder.path(), kLaser.toUtf8(), key), QByteArray(c.onTheWay));
    switch (c.then) {
      case Then::Print:
        QTest::mouseClick(view.printButton, Qt::LeftButton);
        ASSERT_TRUE(view.isVisible());  // refused: the box still holds what was typed
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
        break;
      case Then::Close:
        QTest::mouseClick(view.closeButton, Qt::LeftButton);
        EXPECT_FALSE(view.isVisible());
        break;
      case Then::Escape:
        QTest::keyClick(&view, Qt::Key_Escape);
        EXPECT_FALSE(view.isVisible());
        break;
      case Then::OtherPrinter:
        view.printerCombo->setFocus();
        QTest::keyClick(view.printerCombo, Qt::Key_Down);
        ASSERT_EQ(d->printer(), kDot);
        break;
    }
    EXPECT_EQ(storedInSetIni(folder.path(), kLaser.toUtf8(), key), c.stored ? QByteArray(c.stored) : QByteArray());
    EXPECT_EQ(storedInSetIni(folder.path(), kLaser.toUtf8(), key).isNull(), c.stored == nullptr);
  }
}

// The print moves by what the boxes show, typed in the real dialog: "2-5" and
// a lone "-" are refused naming their box, a blank box moves nothing, and
// neither the "2" stored on the way nor the 3 mm stored earlier moves it.
TEST_F(PrintDialogsTest, ThePrintMovesByWhatTheOffsetBoxesShow) {
  setIni(kLaser, QStringLiteral("偏移量上"), QStringLiteral("30"));
  // A black square photo under a block at 10, 20 of 20 x 8 mm: 10..30 mm
  // across, 28..48 mm down.
  const int photo = bill.tpl.addBlock(printtest::textBlock(10, 20, 20, 8, QStringLiteral("F/1/p1")));
  BillRecord record;
  record.texts.resize(photo);
  auto sources = std::make_unique<printtest::ScriptedPrintSources>(record);
  QImage square(40, 40, QImage::Format_RGB32);
  square.fill(Qt::black);
  sources->shownPhotos = QHash<BlockNumber, QImage>{{BlockNumber(photo), square}};
  PrintingSession session(bill, std::move(sources), gate, nullptr);
  std::shared_ptr<ImageSheetSink> sink;
  const printtest::FunctionSinks imageSinks([&](const SheetSetup& setup) {
    sink = std::make_shared<ImageSheetSink>(setup, 254);
    return std::make_unique<ForwardingSheetSink>(*sink);
  });
  session.routine().setSinkFactory(imageSinks);

  QTimer::singleShot(0, [&]() {
    QPointer<PrintDialog> view = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
    const auto closeAnyway = qScopeGuard([&]() {
      if (view && view->isVisible()) view->reject();
    });
    ASSERT_TRUE(view);
    QApplication::setActiveWindow(view);
    retype(view->offsetLeftEdit, QStringLiteral("2-5"));
    EXPECT_EQ(view->offsetLeftEdit->text(), QStringLiteral("2-5"));
    QTest::mouseClick(view->printButton, Qt::LeftButton);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(dialogs->messages().last(), QStringLiteral("打印校准“往右”框中的“2-5”不是数字，请改正后再打印！"));
    EXPECT_EQ(view->focusWidget(), view->offsetLeftEdit);

    retype(view->offsetLeftEdit, QStringLiteral("-25"));
    retype(view->offsetTopEdit, QStringLiteral("-"));
    QTest::mouseClick(view->printButton, Qt::LeftButton);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(dialogs->messages().last(), QStringLiteral("打印校准“往下”框中的“-”不是数字，请改正后再打印！"));

    retype(view->offsetTopEdit, QString());
    EXPECT_EQ(view->offsetTopEdit->text(), QString());
    QTest::mouseClick(view->printButton, Qt::LeftButton);
    EXPECT_FALSE(view->isVisible());
  });
  const PrintOutcome outcome = session.printShownRecord();
  ASSERT_TRUE(outcome.printed());
  ASSERT_TRUE(sink);
  ASSERT_EQ(sink->sheets().size(), 1);
  const QImage& sheet = sink->sheets()[0];
  printtest::expectInkAt([&](const QRectF& within) { return printtest::inkMm(sheet, within); },
                         {{QRectF(0, 20, 40, 40), QRectF(7.5, 28, 20, 20), "photo"}}, QPointF(), "printed");
  // Only numbers were stored; the blank box kept what was stored before.
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量左")), QStringLiteral("-25"));
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量上")), QStringLiteral("30"));
}

// The batch button as the record toolbar runs it, on the real dialog: the
// dialog steps aside while "请确认" is asked and comes back after "否";
// typing not saved in the blocks is dropped only after the user agreed; each
// record of the range goes into the blocks as it prints; the result sheet's
// columns are 600, 1600 and 3020 twips.
TEST_F(PrintDialogsTest, ABatchAsksBeforeDroppingTypingAndLoadsEachRecordAsItPrints) {
  setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), kLaser);
  BillRecord record;
  record.texts = {QStringLiteral("货款")};
  auto owned = std::make_unique<printtest::ScriptedPrintSources>(record, 3);
  printtest::ScriptedPrintSources& sources = *owned;
  sources.unsavedTyping = true;
  PrintingSession session(bill, std::move(owned), gate, nullptr);
  int sheets = 0;
  const printtest::FunctionSinks imageSinks([&](const SheetSetup& setup) {
    ++sheets;
    return std::make_unique<ImageSheetSink>(setup, 48);
  });
  session.routine().setSinkFactory(imageSinks);
  QList<bool> dialogVisible;  // at each question
  dialogs->whileShown = [&](const ScriptedDialogs::Shown&) {
    auto* view = qobject_cast<BatchPrintDialog*>(QApplication::activeModalWidget());
    dialogVisible << (view && view->isVisible());
  };

  // Clicks 开始批量打印 in the dialog; again after "否"; 确定 on the
  // result sheet, keeping its column widths and alignments.
  QList<int> widths;
  QList<int> alignments;
  int starts = 0;
  std::function<void()> act = [&]() {
    auto* view = qobject_cast<BatchPrintDialog*>(QApplication::activeModalWidget());
    if (!view) return;
    if (view->okButton->isVisible()) {
      for (int c = 0; c < 3; ++c) {
        widths << view->batchGrid->columnWidth(c);
        alignments << view->batchGrid->item(0, c)->textAlignment();
      }
      QTest::mouseClick(view->okButton, Qt::LeftButton);
      return;
    }
    if (++starts > 3) {  // never hang on a dialog that does not end
      view->reject();
      return;
    }
    view->firstRecordCombo->setCurrentIndex(1);  // 第2条 to 第3条
    QTest::mouseClick(view->startButton, Qt::LeftButton);
    QTimer::singleShot(0, act);  // back in the dialog after "否", or the result sheet
  };

  // "否" to 请确认, then "是"; "否" to dropping the typing: nothing printed.
  for (auto a : {Dialogs::Answer::No, Dialogs::Answer::Yes, Dialogs::Answer::No}) dialogs->answers.enqueue(a);
  QTimer::singleShot(0, act);
  session.batchPrint(3);
  EXPECT_EQ(starts, 2);
  ASSERT_EQ(dialogs->shown.size(), 3);
  EXPECT_EQ(dialogs->shown[0].title, QStringLiteral("请确认"));
  EXPECT_EQ(dialogs->shown[2].text, QStringLiteral("当前明细记录尚未保存，批量打印将放弃这些修改。\r\n仍要批量打印吗？"));
  EXPECT_EQ(dialogVisible, (QList<bool>{false, false, false}));
  EXPECT_TRUE(sources.rowsShown.isEmpty());
  EXPECT_EQ(sheets, 0);
  QCoreApplication::processEvents();  // the click left waiting finds no dialog

  // Agreed: records 2 and 3 go into the blocks one after the other.
  dialogs->shown.clear();
  for (auto a : {Dialogs::Answer::Yes, Dialogs::Answer::Yes}) dialogs->answers.enqueue(a);
  starts = 0;
  QTimer::singleShot(0, act);
  session.batchPrint(3);
  EXPECT_EQ(dialogs->shown.size(), 2);
  EXPECT_EQ(sources.rowsShown, (QList<int>{2, 3}));
  EXPECT_EQ(sheets, 2);
  EXPECT_EQ(widths, (QList<int>{40, 107, 201}));
  EXPECT_EQ(alignments, (QList<int>{int(Qt::AlignCenter), int(Qt::AlignHCenter | Qt::AlignTop),
                                    int(Qt::AlignLeft | Qt::AlignVCenter)}));

  // Nothing typed: no question about it.
  sources.unsavedTyping = false;
  sources.rowsShown.clear();
  dialogs->shown.clear();
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  starts = 0;
  QTimer::singleShot(0, act);
  session.batchPrint(3);
  EXPECT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(sources.rowsShown, (QList<int>{2, 3}));
}

// The print button of the real dialog asks the right to print, then the page
// numbers on their own, the print dialog out of the way; the start typed is
// printed on and kept, ticked, for the next print.
TEST_F(PrintDialogsTest, ThePageNumberQuestionComesAloneAndIsKeptForTheNextPrint) {
  const int pageBlock = bill.tpl.addBlock(printtest::textBlock(5, 20, 40, 8, QStringLiteral("E/1/")));
  BillRecord record;
  record.texts.resize(pageBlock);
  record.setText(1, QStringLiteral("货款"));
  const QStringList& asked = gate.asked;
  PrintingSession session(bill, std::make_unique<printtest::ScriptedPrintSources>(record), gate, nullptr);
  int sheets = 0;
  const printtest::FunctionSinks imageSinks([&](const SheetSetup& setup) {
    ++sheets;
    return std::make_unique<ImageSheetSink>(setup, 48);
  });
  session.routine().setSinkFactory(imageSinks);

  // Prints with the start number typed; whether the box came ticked, with
  // which start.
  const auto printWithPageNumbers = [&](const QString& typed) {
    std::pair<bool, QString> offered;
    QTimer::singleShot(0, [&]() {
      QPointer<PrintDialog> view = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
      const auto closeAnyway = qScopeGuard([&]() {
        if (view && view->isVisible()) view->reject();
      });
      ASSERT_TRUE(view);
      QTimer::singleShot(0, [&]() {
        auto* question = qobject_cast<PageNumberDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(question);
        EXPECT_FALSE(view->isVisible());
        offered = {question->pageNumbersCheckBox->isChecked(), question->startPageEdit->text()};
        retype(question->startPageEdit, typed);
        QTest::mouseClick(question->continueButton, Qt::LeftButton);
        if (question->isVisible()) question->done(QDialog::Rejected);
      });
      QTest::mouseClick(view->printButton, Qt::LeftButton);
    });
    EXPECT_TRUE(session.printShownRecord().printed());
    return offered;
  };

  EXPECT_EQ(printWithPageNumbers(QStringLiteral("K00C0007")), std::make_pair(true, QString()));
  EXPECT_EQ(asked, QStringList{mh::ActionText(ProtectedAction::FinalPrint)});
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(bill.pageNumber, QStringLiteral("K00C0007"));
  EXPECT_EQ(printWithPageNumbers(QStringLiteral("K00C0012")), std::make_pair(true, QStringLiteral("K00C0007")));
  EXPECT_EQ(sheets, 2);
  EXPECT_EQ(bill.pageNumber, QStringLiteral("K00C0012"));
}

TEST_F(PrintDialogsTest, ThePrintButtonRefusesOrHandsTheChoiceOver) {
  // No printers: warned at load and at the button.
  SetInstalledPrintersForTesting(QStringList{});
  auto none = dialog();
  EXPECT_EQ(none->print(), PrintDialogController::PrintStep::Refused);
  EXPECT_EQ(dialogs->messages(), QStringList({"您的电脑尚未安装打印机！", "您还没有安装任何打印机，无法打印！"}));
  SetInstalledPrintersForTesting(QStringList{kLaser, kDot});

  gatePasses = false;
  EXPECT_EQ(dialog()->print(), PrintDialogController::PrintStep::Refused);
  EXPECT_EQ(gateAsked, QStringList{"正式打印功能"});
  gatePasses = true;

  bill.tpl.code.clear();
  EXPECT_EQ(dialog()->print(), PrintDialogController::PrintStep::Refused);
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("选定一种票据，才可以正式打印！"));
  bill.tpl.code = QStringLiteral("01-1");

  // The first page-number block decides: not printable, no question.
  bill.tpl.addBlock(printtest::textBlock(5, 20, 40, 8, QStringLiteral("E/1/")));
  bill.tpl.addBlock(printtest::textBlock(5, 40, 40, 8, QStringLiteral("E/1/")));
  bill.tpl.block(2).noPrint = true;
  bill.pageNumber = QStringLiteral("P17");  // where the last print's page numbers ended
  auto d = dialog();
  d->setCopies(3);
  EXPECT_EQ(d->print(), PrintDialogController::PrintStep::Accepted);
  EXPECT_EQ(pageQuestions, 0);
  EXPECT_EQ(d->result().copies, 3);
  EXPECT_EQ(d->result().startPageNo, QStringLiteral("P17"));
  bill.tpl.block(2).noPrint = false;
  d = dialog();
  d->choosePrinter(1);
  EXPECT_EQ(d->print(), PrintDialogController::PrintStep::Accepted);
  EXPECT_EQ(pageQuestions, 1);
  EXPECT_EQ(d->result().printer, kDot);
  EXPECT_EQ(d->result().startPageNo, QStringLiteral("K00C0001"));

  // The close button hands nothing over.
  d->close();
  EXPECT_FALSE(d->accepted());
  EXPECT_EQ(d->result().printer, QString());
}

TEST_F(PrintDialogsTest, PartListAndWatermarkAreBuiltOnceAndKeepTheUsersChoice) {
  bill.tpl.partNames = {QStringLiteral("一联"), QStringLiteral("二联"), QStringLiteral("三联")};
  setIni(QStringLiteral("公共参数"), QStringLiteral("水印"), QStringLiteral("样票"));
  auto d = dialog();
  EXPECT_EQ(d->partItems(), QStringList({"打印全部3联", "一联", "二联", "三联"}));
  EXPECT_EQ(d->watermark().text, QStringLiteral("样票"));
  EXPECT_EQ(d->watermark().points, 10);
  d->choosePart(2);
  // The view repaints freely; the choice and the watermark stay.
  PrintDialog view(*d, QImage(100, 60, QImage::Format_RGB32));
  view.show();
  view.repaint();
  EXPECT_EQ(d->partIndex(), 2);
  EXPECT_TRUE(view.partCombo->isVisible());
  d->print();
  EXPECT_EQ(d->result().partIndex, 2);
  EXPECT_EQ(d->result().watermark.text, QStringLiteral("样票"));

  setIni(QStringLiteral("公共参数"), QStringLiteral("水印禁止"), QStringLiteral("Y"));
  EXPECT_FALSE(dialog()->watermark().visible());
}

TEST_F(PrintDialogsTest, TheSettingsStripWrapsSoEveryControlStaysOnTheScreen) {
  bill.tpl.partNames = {QStringLiteral("一联"), QStringLiteral("二联")};
  auto d = dialog();
  PrintDialog view(*d, QImage(100, 60, QImage::Format_RGB32));
  view.show();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_LT(screen.width(), 1300);  // narrower than the strip in one row
  const QList<QWidget*> controls = {view.printerCombo, view.copiesCombo, view.offsetLeftEdit,   view.offsetTopEdit,    view.backgroundCheckBox,
                                    view.portraitCheckBox,   view.partCombo, view.printButton, view.closeButton};
  for (QWidget* w : controls) {
    const QRect placed(w->mapTo(&view, QPoint(0, 0)), w->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), screen.size()).contains(placed)) << w->metaObject()->className();
  }
  EXPECT_LT(view.closeButton->mapTo(&view, QPoint(0, 0)).y(), view.previewGroup->mapTo(&view, QPoint(0, 0)).y());
}

TEST_F(PrintDialogsTest, PageNumberStartsMustEndInADigit) {
  struct Case {
    bool ticked;
    const char* typed;
    bool closes;
    const char* answer;
    const char* warning;
  };
  const Case cases[] = {
      {true, "K00C0001", true, "K00C0001", nullptr},
      {true, "K00C000A", false, "", "开始页码从右往左必须是连续的数字。"},
      {true, "2024", true, "2024", nullptr},
      {true, "  A01", true, "A01", nullptr},
      {true, "A01 ", false, "", "开始页码从右往左必须是连续的数字。"},
      {true, "   ", false, "", "开始页码从右往左必须是连续的数字。"},
      {true, "", false, "", "请输入起始的页码，注意：开始页码从右往左必须是连续的数字。"},
      {false, "K00C0001", true, "", nullptr},
  };
  for (const Case& c : cases) {
    PageNumberController pages;
    pages.setTicked(c.ticked);
    pages.setText(QString::fromUtf8(c.typed));
    const auto shownBefore = dialogs->shown.size();
    EXPECT_EQ(pages.confirm(), c.closes) << c.typed;
    EXPECT_EQ(pages.startPageNo(), QString::fromUtf8(c.answer)) << c.typed;
    if (c.warning) EXPECT_EQ(dialogs->messages().last(), QString::fromUtf8(c.warning)) << c.typed;
    else EXPECT_EQ(dialogs->shown.size(), shownBefore) << c.typed;
  }
}

TEST_F(PrintDialogsTest, BatchDialogCountsSheetsAndHandsOverTheDefaultPrintersSettings) {
  bill.tpl.partNames = {QStringLiteral("一联"), QStringLiteral("二联"), QStringLiteral("三联")};
  setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), kDot);
  setIni(kDot, QStringLiteral("偏移量左"), QStringLiteral("12"));
  setIni(kDot, QStringLiteral("偏移量上"), QStringLiteral("x"));
  setIni(kDot, QStringLiteral("打印背景图"), QStringLiteral("1"));
  BatchPrintController batch(bill, 12);
  batch.load();
  EXPECT_EQ(batch.parameters(), QStringList({kDot, "12", "0.0", "是", "横向"}));
  EXPECT_EQ(batch.rangeItems().size(), 12);
  batch.setRange(9, 2);  // 第10条 to 第3条
  batch.setCopies(2);
  EXPECT_EQ(batch.sheetCount(), 48);
  dialogs->answers.enqueue(Dialogs::Answer::No);
  EXPECT_FALSE(batch.start());
  EXPECT_TRUE(dialogs->last()->text.contains(QStringLiteral("2.放好打印票据纸48张。")));
  EXPECT_EQ(dialogs->last()->title, QStringLiteral("请确认"));
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_TRUE(batch.start());
  const PrintChoice c = batch.choice();
  EXPECT_EQ(c.printer, kDot);
  EXPECT_EQ(c.offsetLeft, QStringLiteral("12"));
  EXPECT_TRUE(c.background);
  EXPECT_FALSE(c.turned);
  EXPECT_EQ(batch.firstRow(), 3);
  EXPECT_EQ(batch.lastRow(), 10);

  bill.tpl.partNames = {QStringLiteral("一联")};
  BatchPrintController single(bill, 1);
  single.load();
  EXPECT_EQ(single.partItems(), QStringList{"共一联"});
}

TEST_F(PrintDialogsTest, CalibrationStoresNominalMinusMeasured) {
  struct Case {
    const char* left;
    const char* top;
    const char* storedLeft;
    const char* storedTop;
  };
  for (const Case& c : {Case{"245", "110", "-42", "-31"}, Case{"247.5", "70", "-44.5", "9"}}) {
    CalibrationController wizard;
    wizard.loadStep1();
    wizard.chooseStep1Printer(1);
    ASSERT_TRUE(wizard.next());
    wizard.loadStep2();
    wizard.chooseStep1Printer(0);  // step 2 keeps the printer it took
    wizard.measuredLeft = QString::fromUtf8(c.left);
    wizard.measuredTop = QString::fromUtf8(c.top);
    ASSERT_TRUE(wizard.finish());
    EXPECT_EQ(ini(kDot, QStringLiteral("偏移量左")), QString::fromUtf8(c.storedLeft));
    EXPECT_EQ(ini(kDot, QStringLiteral("偏移量上")), QString::fromUtf8(c.storedTop));
    EXPECT_EQ(dialogs->last()->title, kDot);
  }
  // An empty box is refused and nothing is written.
  CalibrationController wizard;
  wizard.loadStep1();
  wizard.loadStep2();
  wizard.measuredLeft = QStringLiteral("200");
  int focus = 0;
  EXPECT_FALSE(wizard.finish(&focus));
  EXPECT_EQ(focus, 2);
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("请输入数值，精确到0.1毫米"));
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量左")), QString());
  EXPECT_FALSE(CalibrationController::acceptsDistanceKey(QString(), u'-'));
}

TEST_F(PrintDialogsTest, TheTestPatternPrintsAtTheCornerWhateverTheStoredOffsets) {
  setIni(kLaser, QStringLiteral("偏移量左"), QStringLiteral("-20"));
  CalibrationController wizard;
  wizard.loadStep1();
  EXPECT_FALSE(wizard.nextEnabled());
  ImageSheetSink sink(SheetSetup{kLaser, 1, QSizeF(60, 30)}, 254);
  wizard.testPrint(printtest::FunctionSinks([&](const SheetSetup&) { return std::make_unique<ForwardingSheetSink>(sink); }));
  EXPECT_TRUE(wizard.nextEnabled());
  ASSERT_EQ(sink.sheets().size(), 1);
  const QImage& sheet = sink.sheets()[0];  // ten pixels a millimetre
  // The pattern is 40.6 x 15.8 mm from the printable corner.
  const QRect ink = printtest::inkBox(sheet);
  EXPECT_LE(ink.left(), 1);
  EXPECT_LE(ink.top(), 1);
  EXPECT_NEAR(ink.right() + 1, 406, 1);
  EXPECT_NEAR(ink.bottom() + 1, 158, 1);
  // Its centre lines lie at 20.3 mm across and 7.9 mm down (a row 3 mm down
  // and a column 10 mm across cross only them inside the frame), which is
  // what the wizard presets.
  const QRect across = printtest::inkBox(sheet, QRect(10, 30, 386, 1));
  const QRect down = printtest::inkBox(sheet, QRect(100, 10, 1, 138));
  EXPECT_NEAR((across.left() + across.right() + 1) / 2.0, 203, 1);
  EXPECT_NEAR((down.top() + down.bottom() + 1) / 2.0, 79, 1);
  EXPECT_EQ(wizard.nominalLeft, QStringLiteral("203"));
  EXPECT_EQ(wizard.nominalTop, QStringLiteral("79"));
  // The pattern as a picture is the printed one, and the paper carries the
  // frame and the two centre lines only: nothing round the crossing.
  const QImage shown = CalibrationController::testPatternPicture(254);
  EXPECT_EQ(shown, sheet.copy(0, 0, shown.width(), shown.height()));
  EXPECT_GT(qGray(sheet.pixel(214, 68)), 200);  // 45 degrees up right of the centre
  // The window's 155 x 59 picture marks the centre with two red lines, a
  // row from pixel 64 to 94 and a column from row 16 to 40.
  const QImage window = CalibrationController::windowTestPattern().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(window.size(), QSize(155, 59));
  auto red = [&](int x, int y) { return window.pixel(x, y) == qRgb(255, 0, 0); };
  for (const QPoint p : {QPoint(64, 29), QPoint(94, 29), QPoint(70, 29), QPoint(77, 16), QPoint(77, 40), QPoint(77, 22)})
    EXPECT_TRUE(red(p.x(), p.y())) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(63, 29), QPoint(95, 29), QPoint(77, 15), QPoint(77, 41), QPoint(20, 29), QPoint(77, 5)})
    EXPECT_FALSE(red(p.x(), p.y())) << p.x() << "," << p.y();
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      if (qRed(sheet.pixel(x, y)) > qGreen(sheet.pixel(x, y)) + 60) FAIL() << "red printed at " << x << "," << y;
}

// Counts the steps' requests to go back and to finish.
struct CountedStepSwitch : CalibrationStepSwitch {
  void showMeasureStep() override {}
  void showTestPrintStep() override { ++backs; }
  void finishWizard() override { ++finishes; }
  int backs = 0, finishes = 0;
};

TEST_F(PrintDialogsTest, EnterInTheMeasuredDistancesMovesOnAndOnlyFinishFinishes) {
  CalibrationController wizard;
  wizard.loadStep1();
  wizard.loadStep2();
  CountedStepSwitch steps;
  CalibrationMeasureWizardStep step2(wizard, steps);
  const int& backs = steps.backs;
  const int& finishes = steps.finishes;
  step2.show();
  QApplication::setActiveWindow(&step2);
  step2.measuredLeftEdit->setFocus();
  QTest::keyClicks(step2.measuredLeftEdit, QStringLiteral("205"));
  QTest::keyClick(step2.measuredLeftEdit, Qt::Key_Return);
  EXPECT_EQ(backs, 0);
  EXPECT_TRUE(step2.isVisible());
  EXPECT_EQ(step2.focusWidget(), step2.measuredTopEdit);
  QTest::keyClicks(step2.measuredTopEdit, QStringLiteral("77"));
  QTest::keyClick(step2.measuredTopEdit, Qt::Key_Enter);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(step2.focusWidget(), step2.finishButton);
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量左")), QString());
  QTest::keyClick(step2.finishButton, Qt::Key_Return);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(backs, 0);
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量左")), QStringLiteral("-2"));  // 203 - 205
  EXPECT_EQ(ini(kLaser, QStringLiteral("偏移量上")), QStringLiteral("2"));   // 79 - 77
}

// Step 1 of the wizard as the calibration button shows it: Enter in its
// distance boxes moves the focus (left box to 放弃, top box to 打印) and does
// nothing else; step 2 starts in its first box every time it is shown.
TEST_F(PrintDialogsTest, EnterInTheTestPrintStepOnlyMovesTheFocus) {
  const BillRecord none;
  printtest::ScriptedPrintSources sources(none);
  PrintRoutine routine(bill, sources);
  int testSheets = 0;
  const printtest::FunctionSinks imageSinks([&](const SheetSetup& setup) {
    ++testSheets;
    return std::make_unique<ImageSheetSink>(setup, 48);
  });
  routine.setSinkFactory(imageSinks);
  QWidget window;
  CalibrationWizard wizard(routine, &window);
  QPointer<CalibrationPrintWizardStep> step1;
  QTimer::singleShot(0, [&]() {
    step1 = window.findChild<CalibrationPrintWizardStep*>();
    const auto closeAnyway = qScopeGuard([&]() {
      if (step1 && step1->isVisible()) step1->reject();
    });
    ASSERT_TRUE(step1);
    QApplication::setActiveWindow(step1);
    step1->nominalLeftEdit->setFocus();
    QTest::keyClick(step1->nominalLeftEdit, Qt::Key_Return);
    ASSERT_TRUE(step1 && step1->isVisible());
    EXPECT_EQ(step1->focusWidget(), step1->cancelButton);
    step1->nominalTopEdit->setFocus();
    QTest::keyClick(step1->nominalTopEdit, Qt::Key_Enter);
    EXPECT_EQ(testSheets, 0);
    EXPECT_EQ(step1->focusWidget(), step1->printButton);
    EXPECT_FALSE(step1->nextButton->isEnabled());
    // Other keys still type.
    QTest::keyClicks(step1->nominalLeftEdit, QStringLiteral("5"));
    EXPECT_EQ(step1->nominalLeftEdit->text(), QStringLiteral("2035"));
    retype(step1->nominalLeftEdit, QStringLiteral("203"));
    QTest::mouseClick(step1->printButton, Qt::LeftButton);
    EXPECT_EQ(testSheets, 1);
    // 下一步 hides step 1, which ends its modal show.
    QTest::mouseClick(step1->nextButton, Qt::LeftButton);
  });
  wizard.show();
  ASSERT_TRUE(step1);
  auto* step2 = window.findChild<CalibrationMeasureWizardStep*>();
  ASSERT_TRUE(step2 && step2->isVisible());
  QApplication::setActiveWindow(step2);
  EXPECT_EQ(step2->focusWidget(), step2->measuredLeftEdit);
  QTest::keyClicks(step2->measuredLeftEdit, QStringLiteral("205"));
  QTest::keyClick(step2->measuredLeftEdit, Qt::Key_Return);
  EXPECT_EQ(step2->focusWidget(), step2->measuredTopEdit);
  // Back to step 1 and on again: the first box once more.
  QTest::mouseClick(step2->backButton, Qt::LeftButton);
  EXPECT_FALSE(step2->isVisible());
  ASSERT_TRUE(step1->isVisible());
  QTest::mouseClick(step1->nextButton, Qt::LeftButton);
  ASSERT_TRUE(step2->isVisible());
  QApplication::setActiveWindow(step2);
  EXPECT_EQ(step2->focusWidget(), step2->measuredLeftEdit);
  EXPECT_EQ(step2->measuredLeftEdit->text(), QStringLiteral("205"));
}

// The batch print dialog and both calibration steps are drawn centred on the
// screen: they open there wherever the main window stands.
TEST_F(PrintDialogsTest, TheDialogsDrawnCentredOnTheScreenOpenThere) {
  BatchPrintController batch(bill, 12);
  batch.load();
  CalibrationController calibration;
  calibration.loadStep1();
  calibration.loadStep2();
  CountedStepSwitch steps;
  const printtest::FunctionSinks sinks(
      [](const SheetSetup& setup) { return std::make_unique<ImageSheetSink>(setup, 48); });
  mhtest::ExpectEachOpensCentredOnScreen({
      {"BatchPrintDialog", [&](QWidget& owner) { return std::make_unique<BatchPrintDialog>(batch, &owner); }},
      {"CalibrationPrintWizardStep",
       [&](QWidget& owner) { return std::make_unique<CalibrationPrintWizardStep>(calibration, steps, sinks, &owner); }},
      {"CalibrationMeasureWizardStep",
       [&](QWidget& owner) { return std::make_unique<CalibrationMeasureWizardStep>(calibration, steps, &owner); }},
  });
}

TEST_F(PrintDialogsTest, PreviewFitsStrictlyOrIsReducedAlongItsLongSide) {
  struct Case {
    QSize bill, area;
    bool full;
    QRect rect;
  };
  const Case cases[] = {
      {{800, 400}, {800, 600}, false, {0, 100, 800, 400}},   // as wide as the area: reduced
      {{700, 650}, {800, 600}, true, {50, -25, 700, 650}},   // wide, narrower but taller: full, cut
      {{300, 700}, {800, 600}, false, {272, 0, 257, 600}},   // tall and taller than the area
  };
  for (const Case& c : cases) {
    const PreviewPlacement p = PlacePreview(c.bill, c.area);
    EXPECT_EQ(p.full, c.full);
    EXPECT_EQ(p.rect, c.rect);
  }
}

}  // namespace
