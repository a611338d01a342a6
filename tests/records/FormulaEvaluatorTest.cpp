// The block formulas' arithmetic: ranks, signs, brackets, how results are written, and deep nesting refused.
#include <gtest/gtest.h>

#include "records/FormulaEvaluator.h"

using namespace mh;

TEST(FormulaEvaluatorTest, EvaluatesByTheOrdinaryRules) {
  const char* err = kFormulaError;
  struct Case { const char* formula; const char* result; } cases[] = {
      {"(1+2)*3", "9"},
      {"10-2*3", "4"},
      {"8/2*4", "16"},          // "*" and "/" left to right with equal rank
      {"2*3/4", "1.5"},
      {"1/4", ".25"},           // a fraction is written without a zero before its point
      {"-1/4", "-.25"},
      {"5--3", "8"},
      {"2*-3", "-6"},
      {"(1+2)*(3+4)", "21"},
      {"((1+2))", "3"},
      {"(-3)", "-3"},
      {"2*(-3)", "-6"},         // a minus sign wherever a number may stand
      {"2-(3-5)", "4"},
      {"10-4-3", "3"},
      {"1 + 2 * 3", "7"},
      {"1E8*1E8", "1E+16"},     // doubles throughout
      {"1E+16+1", "1E+16"},
      {"0.1+0.2", ".3"},
      {"007", "007"},           // a lone number comes back as written
      {"(007)", "007"},
      {"37", "37"},
      {"1200.50+0", "1200.5"},
      {"5/0", err},             // real errors stay errors
      {"0/0", err},
      {"", err},
      {"()", err},
      {"3+", err},
      {"+3", err},
      {"3++4", err},
      {"3*/4", err},
      {"1+a", err},
      {"(1+2", err},
      {")1+2(", err},
      {"1#", err},
      {"2(3)", err},
      {"1.2.3", err},
      {"1E999*1", err},
      {"1E308*10", err},        // beyond double precision
  };
  for (const auto& c : cases)
    EXPECT_EQ(EvaluateFormula(QString::fromUtf8(c.formula)), QString::fromUtf8(c.result)) << c.formula;
}

TEST(FormulaEvaluatorTest, DeepNestingIsRefusedNotACrash) {
  const QString deep = QString(100000, QLatin1Char('(')) + "1" + QString(100000, QLatin1Char(')')) + "+1";
  EXPECT_EQ(EvaluateFormula(deep), QString::fromUtf8(kFormulaError));
  const QString minuses = QString(100000, QLatin1Char('-')) + "1";
  EXPECT_EQ(EvaluateFormula(minuses), QString::fromUtf8(kFormulaError));
}
