#pragma once
// A report as a value: which block gives the rows, which (optionally) the
// columns of a cross-tab, the aggregate function(s), the number blocks
// aggregated, the query condition and the captions of the result. The
// wizard makes one, the result window saves it as a row of rpt, the runner
// reads one back; all three compute it with BuildAggregateRequest, so a
// saved scheme gives exactly the grid the wizard gave.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/DaoTypes.h"
#include "records/RecordAggregation.h"
#include "records/RecordQuery.h"
#include "records/ReportSchemeStore.h"

namespace mh::reports {

// The five functions in the order the wizard offers them.
inline constexpr AggregateFunction kReportFunctions[5] = {AggregateFunction::Max, AggregateFunction::Min,
                                                          AggregateFunction::Count, AggregateFunction::Average,
                                                          AggregateFunction::Sum};
int FunctionIndex(AggregateFunction f);
QString FunctionKeyword(AggregateFunction f);        // "MAX" ... "SUM"
QString FunctionChoiceCaption(AggregateFunction f);  // "最大值" ... "汇总"
QString FunctionColumnCaption(AggregateFunction f);  // "最大" ... "合计"
std::optional<AggregateFunction> FunctionFromKeyword(const QString& keyword);

// "第" n "列", the column of block n.
QString FieldText(int block);
// n from "第n列"; 0 when text is not exactly that form.
int BlockOfFieldText(const QString& text);

struct ReportScheme {
  int rowBlock = 0;
  int columnBlock = 0;  // 0 = grouped report
  AggregateFunction function = AggregateFunction::Sum;
  // Further functions over the one value block of a grouped report, after the
  // main one in the wizard's order.
  QVector<AggregateFunction> extraFunctions;
  QVector<int> valueBlocks;
  RecordQuery condition;
  // Captions of the result's columns from the row labels on; empty = the
  // ones the report computes.
  QStringList captions;

  bool isCrossTab() const { return columnBlock != 0; }
  bool operator==(const ReportScheme&) const = default;
};

// The grouped query of a scheme: one column per aggregate (the main function
// and the further ones, or one per value block), empty values counted as 0.
AggregateRequest BuildAggregateRequest(const ReportScheme& scheme);

// The captions of the aggregate columns of a grouped report: the functions'
// column captions, or with several value blocks their mnemonics.
QStringList GroupedValueCaptions(const ReportScheme& scheme, const QStringList& valueMnemonics);

// The texts a scheme is shown and stored with.
// add: ",FN(iif(isnull([V])=true,0,[V])) AS CAP" per further function.
QString ExtraColumnsText(const ReportScheme& scheme);
// The report's SQL text as the user sees it ("查看SQL"), saying what was
// computed (empty values as 0). savedForm: as the runner writes it (no
// column names) instead of the wizard. valueMnemonics name the value blocks of a several-blocks report.
QString ReportSqlText(const ReportScheme& scheme, const QString& conditionText, const QStringList& valueMnemonics,
                      bool savedForm);

// The rpt row of a scheme ("0" for none in C, add and tiaojian).
StoredReportScheme ToStoredScheme(const QString& name, const ReportScheme& scheme, const QString& conditionText);

struct ParsedReportScheme {
  ReportScheme scheme;
  QString error;  // names the scheme; empty = usable
  bool ok() const { return error.isEmpty(); }
};

// Reads an rpt row back and checks it against the record database's columns:
// block fields of the exact form, a function of the five, further columns
// exactly as ExtraColumnsText writes them, a condition ParseConditionText
// reads, and a request CompileRecordAggregation accepts. Anything else is
// refused with a message naming the scheme.
ParsedReportScheme ParseStoredScheme(const StoredReportScheme& stored, const QList<dao::ColumnInfo>& columns);

}  // namespace mh::reports
