// A report's result grid exported to a spreadsheet and read back: every cell, row labels kept as text, amounts
// as numbers.
#include <gtest/gtest.h>

#include <QDate>

#include "TempFolder.h"
#include "XlsxReadBack.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ReportExport.h"

using namespace mh;
using mh::testing::ReadSheet;

TEST(ReportExport, TheResultGridGoesOutWholeWithItsRowLabels) {
  TempFolder folder;
  DialogScript script;
  // A cross-tab as the result window shows it: row labels first, the empty
  // heading, an empty cell and amounts.
  reports::ReportGrid grid;
  grid.headers = {QStringLiteral("客户"), QStringLiteral("<>"), QStringLiteral("办公用品")};
  grid.rows = {{QStringLiteral("张三"), QStringLiteral("12.5"), QString()},
               {QStringLiteral("0731"), QStringLiteral("0"), QStringLiteral("300")},
               {QStringLiteral("李四"), QStringLiteral("0.3"), QStringLiteral("-0.25")}};
  script->paths.enqueue(folder.file("result.xlsx"));
  reports::exportResultGrid(grid, QStringLiteral("月/汇总"), nullptr);

  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].kind, "save");
  const auto sheet = ReadSheet(folder.file("result.xlsx"));
  ASSERT_TRUE(sheet.ok);
  EXPECT_EQ(sheet.cellText("A1"), QStringLiteral("客户"));
  EXPECT_EQ(sheet.cellText("B1"), QStringLiteral("<>"));
  EXPECT_EQ(sheet.cellText("A2"), QStringLiteral("张三"));
  EXPECT_EQ(sheet.cellText("A3"), QStringLiteral("0731"));  // a label keeps its leading zero
  EXPECT_NE(sheet.cells.value("A3").type, QStringLiteral("n"));
  EXPECT_EQ(sheet.cells.value("B2").type, QStringLiteral("n"));
  EXPECT_EQ(sheet.cellText("B2").toDouble(), 12.5);
  EXPECT_EQ(sheet.cellText("C3").toDouble(), 300.0);
  EXPECT_FALSE(sheet.cells.contains("C2"));
  // Computed values below 1 are numbers too, or a spreadsheet's SUM skips them.
  for (const auto& [ref, value] : {std::pair{"B3", 0.0}, {"B4", 0.3}, {"C4", -0.25}}) {
    EXPECT_EQ(sheet.cells.value(ref).type, QStringLiteral("n")) << ref;
    EXPECT_EQ(sheet.cellText(ref).toDouble(), value) << ref;
  }
}
