// Exporting a grid to an Excel workbook, read back by another reader: cell types, escapes and widths, cancelling
// and failures that leave no file, and the save and open dialogs' folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <tuple>

#include "TempFolder.h"
#include "XlsxReadBack.h"
#include "common/GridExport.h"
#include "common/ShellFolders.h"
#include "common/XlsxGridWriter.h"
#include "platform/ScriptedDialogs.h"

using namespace mh;
using mh::testing::ReadSheet;

namespace {

// Rows a test hands over: captions, a count and the readers it sets (no
// cell reader: the rows are read as values).
class GivenRows : public GridRowSource {
 public:
  QStringList captionList;
  qint64 count = 0;
  std::function<void(const RowVisitor& visit)> rows;
  std::function<void(const CellRowVisitor& visit)> cells;

  QStringList captions() const override { return captionList; }
  qint64 rowCount() const override { return count; }
  void forEachRow(const RowVisitor& visit) const override { rows(visit); }
  bool forEachCellRow(const CellRowVisitor& visit) const override {
    if (!cells) return false;
    cells(visit);
    return true;
  }
};

GivenRows sourceOf(const QStringList& captions, const QVector<QVariantList>& rows) {
  GivenRows s;
  s.captionList = captions;
  s.count = rows.size();
  s.rows = [rows](const GridRowSource::RowVisitor& visit) {
    for (const QVariantList& r : rows)
      if (!visit(r)) return;
  };
  return s;
}

// The same rows as cells, as the record store hands them over: texts as
// UTF-8, dates taken apart (a date alone with a time of day in its unused
// fields).
GivenRows cellSourceOf(const QStringList& captions, const QVector<QVariantList>& rows) {
  GivenRows s = sourceOf(captions, rows);
  s.cells = [rows](const GridRowSource::CellRowVisitor& visit) {
    for (const QVariantList& r : rows) {
      std::vector<QByteArray> texts;
      std::vector<GridCell> cells(r.size());
      for (int c = 0; c < r.size(); ++c) {
        const QVariant& v = r[c];
        GridCell& cell = cells[c];
        if (v.typeId() == QMetaType::QString) {
          texts.push_back(v.toString().toUtf8());
          cell.kind = GridCell::Kind::Text;
          cell.bytes = int(texts.back().size());
        } else if (v.typeId() == QMetaType::Double) {
          cell.kind = GridCell::Kind::Number;
          cell.number = v.toDouble();
        } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
          const QDateTime t = v.toDateTime();
          cell.kind = v.typeId() == QMetaType::QDate ? GridCell::Kind::Date : GridCell::Kind::DateTime;
          t.date().getDate(&cell.year, &cell.month, &cell.day);
          cell.hour = t.time().hour();
          cell.minute = t.time().minute();
          cell.second = t.time().second();
          // A date alone is written as its midnight whatever time the
          // fields hold (a reused cell may carry another row's).
          if (cell.kind == GridCell::Kind::Date) std::tie(cell.hour, cell.minute, cell.second) = std::tuple(10, 30, 0);
        }
      }
      for (int c = 0, t = 0; c < r.size(); ++c)
        if (cells[c].kind == GridCell::Kind::Text) cells[c].utf8 = texts[t++].constData();
      if (!visit(cells.data(), int(cells.size()))) return;
    }
  };
  return s;
}

// Many rows of the same two cells, for cancelling.
GivenRows manyRows(int n) {
  GivenRows s;
  s.captionList = {QStringLiteral("编号"), QStringLiteral("金额")};
  s.count = n;
  s.rows = [n](const GridRowSource::RowVisitor& visit) {
    for (int i = 0; i < n; ++i)
      if (!visit({QString::number(i), double(i)})) return;
  };
  return s;
}

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Rows of values and the same rows as cells straight from a database are
// written alike.
TEST(XlsxGridWriter, CellTypesDatesAndWidths) {
  const QVector<QVariantList> rows = {
      // first column always text; leading zeros kept; "  0.5" trimmed to text;
      // " 12" a number; a date; an 18-digit number stays text; CJK text
      {12.0, QStringLiteral("00123"), QStringLiteral("  0.5"), QStringLiteral(" 12"), QDate(2024, 3, 1),
       QStringLiteral("110101199003077777"), QStringLiteral("客户甲乙丙")},
      {QStringLiteral("00A"), 3.5, QVariant(), QStringLiteral("abc"), QDateTime(QDate(2024, 1, 1), QTime(12, 0)),
       QString(), QString()},
      // "+5", "-0.25" and "1e3" are numbers; "1e" and "1,000" texts; a
      // full-width space is trimmed; line breaks measure by the longest line
      {QStringLiteral("７"), QStringLiteral("+5"), QStringLiteral("-0.25"), QStringLiteral("1e3"),
       QStringLiteral("1e"), QStringLiteral("1,000"), QStringLiteral("\u3000007")},
      {QStringLiteral("x"), QStringLiteral("ab\ncdefghijklmnopqrst\nc")},
  };
  for (const bool cells : {false, true}) {
    SCOPED_TRACE(cells ? "cells" : "values");
    TempFolder folder;
    const QString path = folder.file("out.xlsx");
    const QStringList captions{"编号", "代码", "比例", "数量", "日期", "证件", "名称"};
    const auto result = WriteGridXlsx(path, cells ? cellSourceOf(captions, rows) : sourceOf(captions, rows));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const auto sheet = ReadSheet(path);
    ASSERT_TRUE(sheet.ok);

    struct Expect {
      const char* ref;
      bool text;
      const char* value;
      bool date;
    } expected[] = {
        {"A1", true, "编号", false},       {"G1", true, "名称", false},
        {"A2", true, "12", false},         {"B2", true, "00123", false},
        {"C2", true, "0.5", false},        {"D2", false, "12", false},
        {"E2", false, "45352", true},      {"F2", true, "110101199003077777", false},
        {"G2", true, "客户甲乙丙", false}, {"A3", true, "00A", false},
        {"B3", false, "3.5", false},       {"D3", true, "abc", false},
        {"E3", false, "45292.5", true},
        {"A4", true, "７", false},         {"B4", false, "5", false},
        {"C4", false, "-0.25", false},     {"D4", false, "1000", false},
        {"E4", true, "1e", false},         {"F4", true, "1,000", false},
        {"G4", true, "007", false},        {"B5", true, "ab\ncdefghijklmnopqrst\nc", false},
    };
    for (const Expect& e : expected) {
      SCOPED_TRACE(e.ref);
      ASSERT_TRUE(sheet.cells.contains(e.ref));
      const auto& c = sheet.cells[e.ref];
      EXPECT_EQ(c.type != "n", e.text) << c.type.toStdString();
      EXPECT_EQ(c.value, QString::fromUtf8(e.value));
      EXPECT_EQ(c.dateStyle, e.date);
    }
    EXPECT_FALSE(sheet.cells.contains("C3"));  // an empty value writes no cell
    // Widths from the widest text plus one; CJK characters count two. The file
    // stores a width with the cell padding added (the fraction).
    EXPECT_EQ(std::floor(sheet.widths.value(7)), 11.0);  // 客户甲乙丙
    EXPECT_EQ(std::floor(sheet.widths.value(6)), 19.0);  // 18 digits
    EXPECT_EQ(std::floor(sheet.widths.value(5)), 20.0);  // yyyy-MM-dd hh:mm:ss
    EXPECT_EQ(std::floor(sheet.widths.value(2)), 19.0);  // its longest line
    EXPECT_EQ(filesIn(folder.path()), QStringList{"out.xlsx"});
  }
}

// Texts that look like the format's escapes ("_x0041_" reads "A") have
// their "_" written escaped, so readers give back the stored text; texts
// that only come close are written as they are.
TEST(XlsxGridWriter, TextsThatLookLikeEscapesAreWrittenEscaped) {
  const struct {
    const char* stored;
    const char* written;
  } texts[] = {
      {"_x0041_", "_x005F_x0041_"},
      {"a_x00e9_b_X0041_c_x005F_", "a_x005F_x00e9_b_X0041_c_x005F_x005F_"},
      {"_x_x0041__x0042_", "_x_x005F_x0041__x005F_x0042_"},
      {"编号_x4E00_", "编号_x005F_x4E00_"},
      {"_x004_", "_x004_"},
      {"_xZZZZ_", "_xZZZZ_"},
      {"_x0041", "_x0041"},
  };
  QStringList captions{QStringLiteral("_x0041_")};
  QVariantList row{QStringLiteral("_x0041_")};
  for (const auto& t : texts) {
    captions << QStringLiteral("列");
    row << QString::fromUtf8(t.stored);
  }
  for (const bool cells : {false, true}) {
    SCOPED_TRACE(cells ? "cells" : "values");
    TempFolder folder;
    const QString path = folder.file("escapes.xlsx");
    ASSERT_TRUE(WriteGridXlsx(path, cells ? cellSourceOf(captions, {row}) : sourceOf(captions, {row})).ok());
    const auto sheet = ReadSheet(path);
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(sheet.cellText("A1"), "_x005F_x0041_");  // a caption
    EXPECT_EQ(sheet.cellText("A2"), "_x005F_x0041_");  // the first column
    for (int i = 0; i < int(std::size(texts)); ++i) {
      const QString ref = QChar(u'B' + i) + QStringLiteral("2");
      SCOPED_TRACE(ref.toStdString());
      EXPECT_EQ(sheet.cellText(ref), QString::fromUtf8(texts[i].written));
    }
  }
}

TEST(XlsxGridWriter, OnlyTheFirst26ColumnsAreFitted) {
  TempFolder folder;
  QStringList captions;
  QVariantList row;
  for (int c = 0; c < 28; ++c) {
    captions << QStringLiteral("第%1列").arg(c + 1);
    row << QStringLiteral("很长很长很长的文字");
  }
  ASSERT_TRUE(WriteGridXlsx(folder.file("w.xlsx"), sourceOf(captions, {row})).ok());
  const auto sheet = ReadSheet(folder.file("w.xlsx"));
  EXPECT_EQ(std::floor(sheet.widths.value(26)), 19.0);
  EXPECT_FALSE(sheet.widths.contains(27));
}

TEST(XlsxGridWriter, CancelOrFailureLeavesNoFileAndKeepsTheOldOne) {
  TempFolder folder;
  folder.write("old.xlsx", "the user's workbook");
  const auto cancelled = WriteGridXlsx(folder.file("old.xlsx"), manyRows(5000), [](qint64 n) { return n < 1000; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(folder.read("old.xlsx"), "the user's workbook");

  GivenRows failing = manyRows(10);
  failing.rows = [](const GridRowSource::RowVisitor& visit) {
    visit({QStringLiteral("1"), 1.0});
    throw std::runtime_error("数据库已损坏");
  };
  const auto failed = WriteGridXlsx(folder.file("new.xlsx"), failing);
  EXPECT_EQ(failed.error, "数据库已损坏");
  EXPECT_TRUE(WriteGridXlsx(folder.file("missing/new.xlsx"), manyRows(3)).error.startsWith("无法写入文件"));
  EXPECT_EQ(filesIn(folder.path()), QStringList{"old.xlsx"});
}

TEST(GridExport, SaveDialogNameAndReplacingAnUnconfirmedFile) {
  TempFolder folder;
  DialogScript script;
  EXPECT_EQ(GridExportFileName("01-A", QDate(2026, 12, 13)), "01-A_20261213.xlsx");

  // Cancelled: nothing written, nothing said.
  EXPECT_EQ(ExportGridToExcel(nullptr, manyRows(3), "x.xlsx"), GridExportOutcome::Cancelled);
  EXPECT_TRUE(script->messages().isEmpty());
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].kind, "save");

  // A name typed without extension that names an existing workbook is asked
  // about; No keeps the file.
  folder.write("a.xlsx", "keep me");
  script->paths.enqueue(folder.file("a"));
  script->answers.enqueue(Dialogs::Answer::No);
  EXPECT_EQ(ExportGridToExcel(nullptr, manyRows(3), "x.xlsx"), GridExportOutcome::Cancelled);
  EXPECT_EQ(folder.read("a.xlsx"), "keep me");
  script->paths.enqueue(folder.file("a"));
  script->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_EQ(ExportGridToExcel(nullptr, manyRows(3), "x.xlsx"), GridExportOutcome::Written);
  EXPECT_EQ(ReadSheet(folder.file("a.xlsx")).cellText("B4"), "2");
}

TEST(GridExport, CancelInTheProgressDialogLeavesNoFile) {
  TempFolder folder;
  DialogScript script;
  // Rows that come slowly, as from a large record database.
  GivenRows slow = manyRows(0);
  slow.count = 10000000;
  slow.rows = [](const GridRowSource::RowVisitor& visit) {
    for (int i = 0; i < 10000000; ++i) {
      if (i % 64 == 0) QThread::usleep(200);
      if (!visit({QString::number(i), double(i)})) return;
    }
  };
  bool clicked = false;
  std::function<void()> clickCancel = [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<QProgressDialog*>(w);
      if (!progress || !progress->isVisible()) continue;
      if (auto* cancel = progress->findChild<QPushButton*>()) {
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
        return;
      }
    }
    QTimer::singleShot(50, clickCancel);
  };
  QTimer::singleShot(100, clickCancel);
  script->paths.enqueue(folder.file("big.xlsx"));
  EXPECT_EQ(ExportGridToExcel(nullptr, slow, "big.xlsx"), GridExportOutcome::Cancelled);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(filesIn(folder.path()).isEmpty());
  EXPECT_TRUE(script->messages().isEmpty());
}

// The export's save dialog opens where the last file was chosen, else on the
// desktop; never in a folder that is not there (the dialog would fall back to
// the working folder, the program's own).
TEST(GridExport, SaveDialogOpensInTheRememberedFolderOrOnTheDesktop) {
  TempFolder home;
  DialogScript script;
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.file(".config").toLocal8Bit());
  const QString name = "01-A_20261213.xlsx";
  const auto startOfExport = [&] {
    ExportGridToExcel(nullptr, manyRows(1), name);
    return script->shown.last().startPath;
  };

  dialogs().setLastFolder({});
  EXPECT_EQ(startOfExport(), home.file(name));  // a user without a desktop folder
  QDir(home.path()).mkpath("Desktop");
  dialogs().setLastFolder({});
  EXPECT_EQ(startOfExport(), home.file("Desktop/" + name));
  QDir(home.path()).mkpath("bills");
  dialogs().setLastFolder(home.file("bills/"));
  EXPECT_EQ(startOfExport(), home.file("bills/" + name));
  dialogs().setLastFolder(home.file("removed/"));
  EXPECT_EQ(startOfExport(), home.file("Desktop/" + name));

  qputenv("HOME", oldHome);
  if (oldConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldConfig);
  dialogs().setLastFolder({});
}

TEST(ShellFolders, OpenDialogTakesOnlyExistingFilesAndFiltersListBothCases) {
  TempFolder folder;
  folder.write("bills/a.jpg", "x");
  DialogScript script;
  dialogs().setLastFolder({});
  script->paths.enqueue(folder.file("bills/a.jpg"));
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", false), folder.file("bills/a.jpg"));
  EXPECT_EQ(dialogs().lastFolder(), folder.file("bills/"));
  script->paths.enqueue(folder.file("nothing/b.jpg"));
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", false), "");
  EXPECT_TRUE(script->messages().last().startsWith("文件不存在："));
  EXPECT_EQ(dialogs().lastFolder(), folder.file("bills/"));
  script->paths.enqueue(folder.file("nothing/b.jpg"));  // a save may name a new file
  EXPECT_EQ(ShowFileDialog(nullptr, "", "保存", "*.jpg", true), folder.file("nothing/b.jpg"));

  EXPECT_EQ(FileFilter("Excel 工作簿", {"xlsx"}), "Excel 工作簿 (*.xlsx *.XLSX)");
  EXPECT_EQ(FileFilter("图片文件", {"JPG", "bmp"}), "图片文件 (*.jpg *.JPG *.bmp *.BMP)");
}
