// The print routine: sheet counts, parts, page numbers, watermarks and serial numbers on the sheets, batches,
// automatic blocks that fail before the dialog, photos and operators' signatures.
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

#include "FunctionSinks.h"
#include "PrintingFixture.h"
#include "ScriptedPrintSources.h"
#include "billmodel/BlockNumber.h"
#include "printing/BatchPrintDialog.h"
#include "printing/BatchRun.h"
#include "printing/ForwardingSheetSink.h"
#include "printing/ImageSheetSink.h"
#include "printing/PdfSheetSink.h"
#include "printing/PrintRoutine.h"
#include "printing/SheetPlan.h"
#include "records/BillBlocks.h"

using namespace mh;
using namespace mh::printing;

namespace {

// A bill of three parts with a part-name block (1), a page-number block (2),
// a block copying the page number (3), a serial number (4) and a text (5).
class PrintRoutineTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.partNames = {QStringLiteral("存根联"), QStringLiteral("发票联"), QStringLiteral("记账联")};
    bill.tpl.addBlock(printtest::textBlock(100, 5, 8, 40, QStringLiteral("D/1/存根联")));
    bill.tpl.addBlock(printtest::textBlock(5, 5, 40, 8, QStringLiteral("E/1/")));
    bill.tpl.addBlock(printtest::textBlock(5, 70, 40, 8, QStringLiteral("A/3/2")));
    bill.tpl.addBlock(printtest::textBlock(60, 5, 30, 8, QStringLiteral("C/1/K0009")));
    bill.tpl.addBlock(printtest::textBlock(5, 30, 60, 8));
    bill.numberControl.value = QStringLiteral("K0009");
    record.texts = {QString(), QString(), QString(), QStringLiteral("K0005"), QStringLiteral("货款")};

    routine = std::make_unique<PrintRoutine>(bill, sources);
    routine->setSinkFactory(imageSinks);
    printDialog = [this](const SheetContent&, PrintChoice& c) {
      dialogShown = true;
      if (!dialogChoice) return false;
      c = *dialogChoice;
      return true;
    };
  }

  PrintOutcome printShown() { return printtest::printShownRecord(*routine, printDialog); }

  PrintChoice choice(int copies, int part) {
    PrintChoice c;
    c.printer = QStringLiteral("Office-Laser");
    c.copies = copies;
    c.partItems = PartListItems(bill.tpl);
    c.partIndex = part;
    return c;
  }

  // The sheets printed by the last call (one sink per call).
  QVector<QImage> printed() const { return sinks.isEmpty() ? QVector<QImage>() : sinks.last()->sheets(); }

  // The sheet the renderer draws for these texts.
  QImage expected(const QVector<QString>& texts, const Watermark& w = {}) {
    SheetContent c;
    c.texts = texts;
    c.watermark = w;
    const Resolution res = Resolution::uniform(96);
    ImageSheetSink sink(SheetSetup{QString(), 1, QSizeF(120, 80)}, 96);
    QPainter* p = nullptr;
    sink.beginSheet(p);
    SheetRenderer(bill.tpl).draw(*p, res, c);
    sink.endSheet();
    return sink.sheets().first();
  }

  QVector<QString> with(std::initializer_list<std::pair<int, QString>> changes) {
    QVector<QString> t = record.texts;
    for (const auto& [i, v] : changes) t[blockIndexOf(i)] = v;
    return t;
  }

  BillRecord record;
  // The record is the shown one and that of grid rows 1 to 3.
  printtest::ScriptedPrintSources sources{record, 3};
  QList<SheetSetup> setups;
  QList<std::shared_ptr<ImageSheetSink>> sinks;
  printtest::FunctionSinks imageSinks{[this](const SheetSetup& setup) {
    setups.append(setup);
    sinks.append(std::make_shared<ImageSheetSink>(setup, 96));
    return std::make_unique<ForwardingSheetSink>(*sinks.last());
  }};
  std::unique_ptr<PrintRoutine> routine;
  printtest::ChooseInPrintDialog printDialog;
  std::optional<PrintChoice> dialogChoice;
  bool dialogShown = false;
};

TEST_F(PrintRoutineTest, SheetCountsAreCopiesTimesParts) {
  struct Case {
    int parts;  // 0 = no part-name block
    int copies;
    int partIndex;
    QStringList names;  // part names carried by the sheets, in order
  };
  const Case cases[] = {
      {0, 2, 0, {}},
      {3, 1, 0, {"存根联", "发票联", "记账联"}},
      {3, 2, 2, {"发票联", "发票联"}},
      {3, 2, 0, {"存根联", "发票联", "记账联", "存根联", "发票联", "记账联"}},
  };
  for (const Case& c : cases) {
    BillTemplate tpl = bill.tpl;
    if (c.parts == 0) tpl.block(1).autoMode = QStringLiteral("0/0");
    const SheetPlan plan(tpl, c.copies, PartListItems(tpl), c.partIndex);
    ASSERT_EQ(plan.refusal(), QString());
    EXPECT_EQ(plan.sheets(), c.parts == 0 ? c.copies : qMax(1, c.names.size()));
    for (int s = 1; s <= c.names.size(); ++s) EXPECT_EQ(plan.partNameOf(s), c.names[s - 1]) << s;
  }
}

TEST_F(PrintRoutineTest, TooManySheetsAreRefusedBeforeAnyIsPrinted) {
  bill.tpl.partNames = {"一", "二", "三", "四"};
  // 10,000 copies of a four-part bill: 40,000 sheets.
  dialogChoice = choice(10000, 0);
  const PrintOutcome refused = printShown();
  EXPECT_EQ(refused.status, PrintOutcome::Status::Failed);
  EXPECT_TRUE(printed().isEmpty());
  EXPECT_TRUE(refused.message.startsWith(QStringLiteral("请检查：打印张数40000")));
  EXPECT_TRUE(dialogs->messages().isEmpty());  // shown by the caller
  // Six parts and 5462 copies: 32772 sheets, one call prints at most 32767.
  bill.tpl.partNames = {"一", "二", "三", "四", "五", "六"};
  EXPECT_FALSE(SheetPlan(bill.tpl, 5462, PartListItems(bill.tpl), 0).refusal().isEmpty());
  EXPECT_TRUE(SheetPlan(bill.tpl, 5461, PartListItems(bill.tpl), 0).refusal().isEmpty());
}

TEST_F(PrintRoutineTest, ThreePartsPrintThreeSheetsWithTheirPartNames) {
  dialogChoice = choice(1, 0);
  EXPECT_TRUE(printShown().printed());
  ASSERT_EQ(printed().size(), 3);
  const QString names[] = {"存根联", "发票联", "记账联"};
  for (int s = 0; s < 3; ++s) EXPECT_EQ(printed()[s], expected(with({{1, VerticalText(names[s])}}))) << s;
  EXPECT_EQ(sources.shownTexts.value(blockIndexOf(1)), VerticalText(QStringLiteral("记账联")));
}

TEST_F(PrintRoutineTest, PageNumbersCountUpSheetBySheetIntoTheBlockAndItsCopies) {
  dialogChoice = choice(3, 1);
  dialogChoice->startPageNo = QStringLiteral("K00C0001");
  const PrintOutcome outcome = printShown();
  EXPECT_TRUE(outcome.printed());
  EXPECT_EQ(outcome.copies, 3);
  ASSERT_EQ(printed().size(), 3);
  for (int s = 1; s <= 3; ++s) {
    const QString page = QStringLiteral("K00C000") + QString::number(s);
    EXPECT_EQ(printed()[s - 1], expected(with({{1, VerticalText("存根联")}, {2, page}, {3, page}}))) << s;
  }
  EXPECT_EQ(bill.pageNumber, QStringLiteral("K00C0003"));

  // A run that would outgrow its digits prints nothing.
  dialogChoice = choice(3, 1);
  dialogChoice->startPageNo = QStringLiteral("K98");
  const auto jobs = setups.size();
  const PrintOutcome refused = printShown();
  EXPECT_EQ(refused.status, PrintOutcome::Status::Failed);
  EXPECT_EQ(setups.size(), jobs);
  EXPECT_TRUE(refused.message.startsWith(QStringLiteral("请检查：连续页码")));
  EXPECT_EQ(bill.pageNumber, QStringLiteral("K98"));
}

TEST_F(PrintRoutineTest, WatermarkIsPrintedUnlessForbidden) {
  Watermark w{QStringLiteral("样票"), QColor(255, 0, 0), 14, QPointF(20, 40)};
  for (const QString& forbidden : {QStringLiteral("N"), QStringLiteral("Y")}) {
    setIni(QStringLiteral("公共参数"), QStringLiteral("水印禁止"), forbidden);
    PrintChoice c = choice(1, 1);
    c.watermark = w;
    dialogChoice = c;
    printShown();
    ASSERT_EQ(printed().size(), 1);
    EXPECT_EQ(printtest::hasRed(printed()[0]), forbidden != u"Y") << forbidden.toStdString();
  }
}

TEST_F(PrintRoutineTest, AStoredRecordPrintsItsOwnSerialNumber) {
  routine->setBatchChoice(choice(1, 1));
  EXPECT_TRUE(routine->printStoredRecord(2, 1).printed());
  ASSERT_EQ(printed().size(), 1);
  // K0005 as stored, not the bill's next number K0009.
  EXPECT_EQ(printed()[0], expected(with({{1, VerticalText("存根联")}})));
}

TEST_F(PrintRoutineTest, ChoicesReachThePrinterAndFailuresSayWhy) {
  // The turned paper gives orientation 2.
  PrintChoice turned = choice(1, 1);
  turned.turned = true;
  turned.printer = QStringLiteral("dot-matrix");  // matched without regard to case
  dialogChoice = turned;
  EXPECT_TRUE(printShown().printed());
  EXPECT_EQ(setups.last().printer, QStringLiteral("Dot-Matrix"));
  EXPECT_EQ(setups.last().orientation, 2);

  // A batch for a printer that is not installed prints nothing.
  const int before = setups.size();
  PrintChoice gone = choice(1, 1);
  gone.printer = QStringLiteral("Removed-Printer");
  routine->setBatchChoice(gone);
  const PrintOutcome batchFailure = routine->printStoredRecord(1, 1);
  EXPECT_EQ(BatchResultText(batchFailure), QStringLiteral("打印机不存在"));
  EXPECT_EQ(batchFailure.message, QString());
  // ... and an interactive print says so.
  dialogChoice = gone;
  const PrintOutcome failure = printShown();
  EXPECT_EQ(failure.status, PrintOutcome::Status::Failed);
  EXPECT_EQ(failure.message, QStringLiteral("请检查：打印机不存在"));
  EXPECT_EQ(setups.size(), before);

  // Closed dialog, no batch printer, a missing record: nothing printed; the
  // result sheet gives the row number or why.
  dialogChoice.reset();
  const PrintOutcome closed = printShown();
  EXPECT_EQ(closed.status, PrintOutcome::Status::NotPrinted);
  EXPECT_EQ(closed.message, QString());
  routine->setBatchChoice(PrintChoice{});
  EXPECT_EQ(BatchResultText(routine->printStoredRecord(2, 1)), QStringLiteral("2"));
  routine->setBatchChoice(choice(1, 1));
  EXPECT_EQ(BatchResultText(routine->printStoredRecord(7, 1)), QStringLiteral("第7条记录不存在"));
  EXPECT_EQ(setups.size(), before);
  EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(PrintRoutineTest, ABatchListsAResultPerRecordAndGoesOnAfterAFailure) {
  setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), QStringLiteral("Dot-Matrix"));
  BatchPrintController controller(bill, 4);
  controller.load();
  BatchPrintDialog view(controller);
  view.firstRecordCombo->setCurrentIndex(3);  // 第4条 to 第2条
  view.lastRecordCombo->setCurrentIndex(1);
  view.copiesCombo->setCurrentIndex(1);   // 2 copies
  view.partCombo->setCurrentIndex(3);   // 记账联 only
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  view.startClicked();
  ASSERT_TRUE(controller.started());
  // Record 4 is missing from the grid: it fails alone.
  const QVector<BatchResultRow> rows = RunBatch(*routine, controller, Watermark{});
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].record, QStringLiteral("第2条记录"));
  EXPECT_EQ(rows[0].result, QStringLiteral("成功"));
  EXPECT_EQ(rows[2].result, QStringLiteral("第4条记录不存在"));
  EXPECT_EQ(setups.size(), 2);
  EXPECT_EQ(setups[0].printer, QStringLiteral("Dot-Matrix"));
  EXPECT_EQ(sinks[0]->sheets().size(), 2);
  EXPECT_EQ(sinks[0]->sheets()[1], expected(with({{1, VerticalText("记账联")}})));
  view.showResults(rows);
  EXPECT_EQ(view.batchGrid->rowCount(), 3);
  EXPECT_EQ(view.tipLabel->text(), QStringLiteral("批量打印任务完成！"));
}

// A batch reads its records PrintRoutine::kReadAhead rows at a time, never
// past its last row; a row whose record is gone still fails alone.
TEST_F(PrintRoutineTest, ABatchReadsItsRecordsAFewRowsAtATime) {
  class CountingSources : public printtest::ScriptedPrintSources {
   public:
    using ScriptedPrintSources::ScriptedPrintSources;
    QVector<std::optional<BillRecord>> recordsAtRows(int first, int last) override {
      reads.append({first, last});
      return ScriptedPrintSources::recordsAtRows(first, last);
    }
    QVector<std::pair<int, int>> reads;
  };
  CountingSources counting(record, 69);  // row 70 is gone
  PrintRoutine batch(bill, counting);
  batch.setSinkFactory(routine->sinkFactory());
  setIni(QStringLiteral("公共参数"), QStringLiteral("默认打印机"), QStringLiteral("Dot-Matrix"));
  BatchPrintController controller(bill, 80);
  controller.load();
  controller.setRange(4, 73);  // rows 5 to 74
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  ASSERT_TRUE(controller.start());
  const QVector<BatchResultRow> rows = RunBatch(batch, controller, Watermark{});
  ASSERT_EQ(rows.size(), 70);
  EXPECT_EQ(counting.reads, (QVector<std::pair<int, int>>{{5, 36}, {37, 68}, {69, 74}}));
  EXPECT_EQ(rows[64].result, QStringLiteral("成功"));
  EXPECT_EQ(rows[65].result, QStringLiteral("第70条记录不存在"));
  EXPECT_EQ(rows[69].result, QStringLiteral("第74条记录不存在"));
}

TEST_F(PrintRoutineTest, AutomaticBlocksThatFailStopThePrintBeforeTheDialog) {
  // Block 5 counts amounts: "12元" is no number.
  bill.tpl.block(5).statRole = QStringLiteral("2");
  record.setText(5, QStringLiteral("12元"));
  const QString problem =
      QStringLiteral("\r\n字块5【自动方式0/0】\r\n转换后【12元】\r\n\r\n不能转换成数量/金额统计依据;");
  const EngineNotices& shown = sources.notices;
  printDialog = [this](const SheetContent&, PrintChoice&) { return dialogShown = true; };
  dialogChoice = choice(1, 1);
  const PrintOutcome interactive = printShown();
  EXPECT_EQ(interactive.status, PrintOutcome::Status::NotPrinted);
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(interactive.message, QStringLiteral("出错了：") + problem);
  // The recomputation's own warning comes first, with the same messages.
  EXPECT_EQ(shown, (EngineNotices{{EngineNotice::Kind::Warning, problem, {}}}));
  sources.notices.clear();
  routine->setBatchChoice(choice(1, 1));
  const PrintOutcome batch = routine->printStoredRecord(3, 1);
  // The result sheet lists the record by its row number; the recomputation's
  // own words, on one line, are its tooltip.
  const QString reasons = QStringLiteral("字块5【自动方式0/0】 转换后【12元】 不能转换成数量/金额统计依据;");
  EXPECT_EQ(BatchResultText(batch), QStringLiteral("3"));
  EXPECT_EQ(BatchResultReasons(batch), reasons);
  EXPECT_EQ(batch.message, QString());
  EXPECT_TRUE(setups.isEmpty());
  EXPECT_TRUE(shown.isEmpty());

  // The whole batch, rows 2 and 3, on the dialog's result sheet.
  BatchPrintController controller(bill, 4);
  controller.load();
  controller.setRange(1, 2);
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  ASSERT_TRUE(controller.start());
  BatchPrintDialog view(controller);
  view.showResults(RunBatch(*routine, controller, Watermark{}));
  ASSERT_EQ(view.batchGrid->rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(view.batchGrid->item(r, 1)->text(), QStringLiteral("第%1条记录").arg(r + 2));
    EXPECT_EQ(view.batchGrid->item(r, 2)->text(), QString::number(r + 2));
    EXPECT_EQ(view.batchGrid->item(r, 2)->toolTip(), reasons);
  }
  EXPECT_TRUE(setups.isEmpty());
}

// A money block (2) and a date block (4) converting other blocks (1 and 3).
class AutoBlockWarningTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.addBlock(printtest::textBlock(5, 5, 40, 8));
    bill.tpl.addBlock(printtest::textBlock(5, 15, 100, 8, QStringLiteral("1/1/1")));
    bill.tpl.addBlock(printtest::textBlock(5, 25, 40, 8));
    bill.tpl.addBlock(printtest::textBlock(5, 35, 100, 8, QStringLiteral("5/1/3")));
    bill.tpl.addBlock(printtest::textBlock(5, 45, 100, 8));
  }

  // A print routine with the real recomputation; its print dialog, when it
  // comes, accepts and keeps the preview's texts.
  std::unique_ptr<PrintRoutine> printRoutine() {
    auto routine = std::make_unique<PrintRoutine>(bill, sources);
    routine->setSinkFactory(imageSinks);
    routine->setBatchChoice(choice());
    return routine;
  }
  static PrintChoice choice() {
    PrintChoice c;
    c.printer = QStringLiteral("Office-Laser");
    c.copies = 1;
    return c;
  }
  PrintOutcome print(qint32 row = 0) {
    const std::unique_ptr<PrintRoutine> routine = printRoutine();
    if (row != 0) return routine->printStoredRecord(row, 1);
    return printtest::printShownRecord(*routine, [this](const SheetContent& preview, PrintChoice& c) {
      previewTexts = preview.texts;
      c = choice();
      return true;
    });
  }
  int sheets() const {
    int n = 0;
    for (const auto& s : sinks) n += s->sheets().size();
    return n;
  }

  BillRecord record;
  printtest::ScriptedPrintSources sources{record};
  EngineNotices& shown = sources.notices;
  QVector<QString> previewTexts;
  QList<std::shared_ptr<ImageSheetSink>> sinks;
  printtest::FunctionSinks imageSinks{[this](const SheetSetup& setup) {
    sinks.append(std::make_shared<ImageSheetSink>(setup, 48));
    return std::make_unique<ForwardingSheetSink>(*sinks.last());
  }};
};

TEST_F(AutoBlockWarningTest, ABlockItsSourceNoLongerGivesIsShownAndNotPrinted) {
  const QString notNumber = QStringLiteral("自动方式来源[字块1]不是数字\r\n\r\n\r\n或者不需要进行转换！");
  const QString notDate = QStringLiteral("日期格式不对，正确格式为：2018-03-17 2018/03/17");
  const QString tooLarge = QStringLiteral("数位超过千亿,不能转为大写.");
  const QString capitals = QStringLiteral("壹佰元整");
  const QString dateCapitals = QStringLiteral("贰零壹捌年零叁月壹拾柒日");
  struct Case {
    const char* what;
    QVector<QString> texts;
    EngineNotice notice;  // kind Plain with no text = none
    QString message;      // "" = printed
    QString batch;        // why the batch did not print the record
  };
  const Case cases[] = {
      {"sound", {"100", "", "2018-03-17", "", ""}, {}, "", ""},
      {"amount emptied",
       {"", capitals, "2018-03-17", dateCapitals, ""},
       {EngineNotice::Kind::Error, notNumber, QStringLiteral("自动转换成金额大写")},
       QStringLiteral("出错了：\r\n字块2【自动方式1/1/1】\r\n转换后【壹佰元整】\r\n\r\n") + notNumber,
       QStringLiteral("字块2【自动方式1/1/1】 转换后【壹佰元整】 自动方式来源[字块1]不是数字 或者不需要进行转换！")},
      {"no date",
       {"100", capitals, "下周二", dateCapitals, ""},
       {EngineNotice::Kind::Warning, notDate, {}},
       QStringLiteral("出错了：\r\n字块4【自动方式5/1/3】\r\n转换后【贰零壹捌年零叁月壹拾柒日】\r\n\r\n") + notDate,
       QStringLiteral("字块4【自动方式5/1/3】 转换后【贰零壹捌年零叁月壹拾柒日】 ") + notDate},
      {"too large",
       {"1000000000000", capitals, "2018-03-17", dateCapitals, ""},
       {EngineNotice::Kind::Plain, tooLarge, {}},
       QStringLiteral("出错了：\r\n字块2【自动方式1/1/1】\r\n转换后【】\r\n\r\n") + tooLarge,
       QStringLiteral("字块2【自动方式1/1/1】 转换后【】 ") + tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.texts = c.texts;
    shown.clear();
    previewTexts.clear();
    sinks.clear();
    const PrintOutcome outcome = print();
    EXPECT_EQ(outcome.message, c.message);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(outcome.printed());
      EXPECT_TRUE(shown.isEmpty());
      EXPECT_EQ(previewTexts.value(blockIndexOf(2)), capitals);
      EXPECT_EQ(previewTexts.value(blockIndexOf(4)), dateCapitals);
      EXPECT_EQ(sheets(), 1);
      continue;
    }
    EXPECT_EQ(outcome.status, PrintOutcome::Status::NotPrinted);
    EXPECT_EQ(shown, EngineNotices{c.notice});
    EXPECT_TRUE(previewTexts.isEmpty());  // the print dialog never came
    EXPECT_EQ(sheets(), 0);
    // A batch prints nothing for such a record either, and lists why.
    shown.clear();
    const PrintOutcome batch = print(7);
    EXPECT_EQ(BatchResultText(batch), QStringLiteral("7"));
    EXPECT_EQ(BatchResultReasons(batch), c.batch);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(sheets(), 0);
  }
}

// An older record whose amount and date are empty has empty capitals: they
// print empty, alone and in a batch. The boxes still say the sources gave
// nothing to convert.
TEST_F(AutoBlockWarningTest, EmptySourcesWithEmptyCapitalsPrintEmpty) {
  const QString notNumber = QStringLiteral("自动方式来源[字块1]不是数字\r\n\r\n\r\n或者不需要进行转换！");
  const QString notDate = QStringLiteral("日期格式不对，正确格式为：2018-03-17 2018/03/17");
  record.texts = {"", "", "", "", QStringLiteral("货款")};
  const PrintOutcome outcome = print();
  EXPECT_TRUE(outcome.printed());
  EXPECT_EQ(outcome.message, QString());
  EXPECT_EQ(shown, (EngineNotices{{EngineNotice::Kind::Error, notNumber, QStringLiteral("自动转换成金额大写")},
                                  {EngineNotice::Kind::Warning, notDate, {}}}));
  EXPECT_EQ(previewTexts.value(blockIndexOf(2)), QString());
  EXPECT_EQ(previewTexts.value(blockIndexOf(4)), QString());
  EXPECT_EQ(sheets(), 1);

  // Rows 2 to 4 of a batch.
  shown.clear();
  BatchPrintController controller(bill, 4);
  controller.load();
  controller.setRange(1, 3);
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  ASSERT_TRUE(controller.start());
  const QVector<BatchResultRow> rows = RunBatch(*printRoutine(), controller, Watermark{});
  ASSERT_EQ(rows.size(), 3);
  for (const BatchResultRow& row : rows) EXPECT_EQ(row.result, QStringLiteral("成功")) << row.record.toStdString();
  EXPECT_EQ(sheets(), 4);
  EXPECT_TRUE(shown.isEmpty());
}

// A block converting itself holds its own capitals after the first
// recomputation: the box says so, and the bill prints as it stands.
TEST_F(AutoBlockWarningTest, ABlockThatConvertedItselfStillPrints) {
  bill.tpl.block(5).autoMode = QStringLiteral("1/A/5");
  record.texts = {"100", "", "2018-03-17", "", QStringLiteral("伍拾元整")};
  const PrintOutcome outcome = print();
  EXPECT_TRUE(outcome.printed());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].text, QStringLiteral("自动方式来源[字块5]不是数字\r\n伍拾元整\r\n\r\n或者不需要进行转换！"));
  EXPECT_EQ(previewTexts.value(blockIndexOf(5)), QStringLiteral("伍拾元整"));
  EXPECT_EQ(sheets(), 1);
}

}  // namespace

namespace {

class BatchPdfTest : public printtest::PrintingFixture {};

// One batch is one job: the background picture goes into the PDF once, not
// once a sheet (its noise does not compress, so every copy would show).
TEST_F(BatchPdfTest, ABatchIntoOnePdfEmbedsTheBackgroundOnce) {
  QImage noise(600, 400, QImage::Format_RGB32);
  quint32 seed = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      noise.setPixel(x, y, seed >> 8);
    }
  QBuffer buffer(&bill.tpl.backgroundBytes);
  buffer.open(QIODevice::WriteOnly);
  noise.save(&buffer, "PNG");
  bill.tpl.addBlock(printtest::textBlock(10, 10, 60, 8));
  setIni(QStringLiteral("Office-Laser"), QStringLiteral("打印背景图"), QStringLiteral("1"));

  auto pdfOfBatch = [&](int records) {
    const QString path = folder.file(QStringLiteral("batch%1.pdf").arg(records));
    // Every grid row a record of its own.
    struct NumberedRecords : printtest::ScriptedPrintSources {
      using ScriptedPrintSources::ScriptedPrintSources;
      std::optional<BillRecord> recordAtRow(int row) override {
        BillRecord r;
        r.texts = {QStringLiteral("记录%1").arg(row)};
        return r;
      }
    };
    const BillRecord none;
    NumberedRecords sources(none);
    PrintRoutine routine(bill, sources);
    std::unique_ptr<PdfSheetSink> pdf;
    const printtest::FunctionSinks onePdf([&](const SheetSetup& setup) {
      if (!pdf) pdf = std::make_unique<PdfSheetSink>(path, setup);
      return std::make_unique<ForwardingSheetSink>(*pdf);
    });
    routine.setSinkFactory(onePdf);
    BatchPrintController controller(bill, records);
    controller.load();
    dialogs->answers.enqueue(Dialogs::Answer::Yes);
    EXPECT_TRUE(controller.start());
    const QVector<BatchResultRow> rows = RunBatch(routine, controller, Watermark{});
    EXPECT_EQ(rows.size(), records);
    EXPECT_TRUE(pdf && pdf->finish().isEmpty());
    EXPECT_EQ(pdf->pages(), records);
    return QFileInfo(path).size();
  };
  const qint64 one = pdfOfBatch(1);
  const qint64 five = pdfOfBatch(5);
  EXPECT_GT(one, 200 * 1000);  // the picture is in it
  EXPECT_LT(five, one + one / 5) << one << " bytes for one sheet, " << five << " for five";
}

}  // namespace

namespace {

// The record in the blocks prints and previews the pictures its photo boxes
// show, one chosen and not yet saved among them; a batch record prints its
// stored ones.
TEST_F(PrintRoutineTest, TheShownRecordPrintsThePicturesItsPhotoBoxesShow) {
  const int photoBlock = bill.tpl.addBlock(printtest::textBlock(5, 45, 30, 8, QStringLiteral("F/1/p1")));
  record.texts.resize(photoBlock);
  QImage chosen(80, 40, QImage::Format_RGB32);
  chosen.fill(Qt::red);
  QImage stored(80, 40, QImage::Format_RGB32);
  stored.fill(Qt::green);
  sources.shownPhotos = QHash<BlockNumber, QImage>{{BlockNumber(photoBlock), chosen}};
  sources.stored = {{BlockNumber(photoBlock), stored}};
  QHash<BlockNumber, QImage> previewed;
  printDialog = [&](const SheetContent& preview, PrintChoice& c) {
    previewed = preview.photos;
    c = choice(1, 1);
    return true;
  };
  // Either picture lies under its block at its own proportions: 5..35 mm
  // across, 53..68 mm down. At 96 dpi its middle (20, 60.5 mm) and a point
  // 5 mm below it (20, 73 mm).
  const QPoint inThePhoto(76, 229);
  const QPoint belowThePhoto(76, 276);

  ASSERT_TRUE(printShown().printed());
  EXPECT_EQ(previewed.value(BlockNumber(photoBlock)), chosen);
  ASSERT_FALSE(printed().isEmpty());
  EXPECT_EQ(printed().first().pixelColor(inThePhoto), QColor(Qt::red));
  EXPECT_EQ(printed().first().pixelColor(belowThePhoto), QColor(Qt::white));

  routine->setBatchChoice(choice(1, 1));
  ASSERT_TRUE(routine->printStoredRecord(1).printed());
  ASSERT_FALSE(printed().isEmpty());
  EXPECT_EQ(printed().first().pixelColor(inThePhoto), QColor(Qt::green));
  EXPECT_EQ(printed().first().pixelColor(belowThePhoto), QColor(Qt::white));
}

// An operator's signature block prints the picture the sources give for
// him over the block's rectangle, 70..90 mm across and 45..55 mm down: at
// 96 dpi its middle (80, 50 mm) is ink, points 2 mm left of and below it
// (68, 50 mm and 80, 57 mm) stay white. A job of many records asks for the
// picture once; each record printed on its own asks again.
TEST_F(PrintRoutineTest, AnOperatorsSignaturePrintsOverItsBlockAndIsAskedOnceAJob) {
  const int signatureBlock = bill.tpl.addBlock(printtest::textBlock(70, 45, 20, 10, QStringLiteral("G/1/张三")));
  record.texts.resize(signatureBlock);
  QImage signature(40, 20, QImage::Format_RGB32);
  signature.fill(Qt::black);
  sources.signatures.insert(QStringLiteral("张三"), signature);
  const QPoint inTheSignature(302, 189);
  const QPoint leftOfIt(257, 189);
  const QPoint belowIt(302, 215);
  const auto expectSignature = [&](const char* what) {
    ASSERT_FALSE(printed().isEmpty()) << what;
    const QImage sheet = printed().first();
    EXPECT_EQ(sheet.pixelColor(inTheSignature), QColor(Qt::black)) << what;
    EXPECT_EQ(sheet.pixelColor(leftOfIt), QColor(Qt::white)) << what;
    EXPECT_EQ(sheet.pixelColor(belowIt), QColor(Qt::white)) << what;
  };

  dialogChoice = choice(1, 1);
  ASSERT_TRUE(printShown().printed());
  expectSignature("shown record");
  EXPECT_EQ(sources.signaturesAsked, QStringList{QStringLiteral("张三")});

  sources.signaturesAsked.clear();
  routine->setBatchChoice(choice(1, 1));
  routine->beginJob(3);
  for (int row = 1; row <= 3; ++row) {
    ASSERT_TRUE(routine->printStoredRecord(row).printed());
    expectSignature("batch record");
  }
  routine->endJob();
  EXPECT_EQ(sources.signaturesAsked, QStringList{QStringLiteral("张三")});
}

}  // namespace
