// Recomputes a bill of 200 blocks, half of them formulas and amounts in
// capitals, many times and prints the time of one recomputation (the median
// over seven batches). It has to stay far below one screen frame.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchRounds.h"

#include "records/BillBlocks.h"
#include "platform/ScriptedDialogs.h"
#include "records/BlockCalculator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  constexpr int kBlocks = 200;
  constexpr int kRuns = 10000;

  mh::BillBlocks model;
  model.blocks.resize(kBlocks + 1);
  model.today = QDate(2024, 5, 6);
  for (int i = 1; i <= kBlocks; ++i) {
    mh::BillBlock& b = model[i];
    b.statRole = QStringLiteral("0");
    switch (i % 4) {
      case 0:  // typed amount
        b.text = QString::number(i * 12.34, 'f', 2);
        b.autoMode = QStringLiteral("0/0");
        b.statRole = QStringLiteral("2");
        break;
      case 1:  // typed text
        b.text = QStringLiteral("客户名称第%1项").arg(i);
        b.autoMode = QStringLiteral("0/0");
        break;
      case 2:  // arithmetic over earlier blocks, rounded
        b.autoMode = QStringLiteral("A/2/(%1+%2)*'1.17'-%1/'4'$2").arg(i - 2).arg(i + 2);
        b.statRole = QStringLiteral("2");
        break;
      case 3:  // the amount in capitals
        b.autoMode = QStringLiteral("1/1/%1").arg(i - 1);
        break;
    }
  }

  // A bill with a problem would show a box on every pass; record instead.
  mh::DialogScript boxes;
  const QString firstProblems = mh::RecalcAutoBlocks(model);
  if (!firstProblems.isEmpty()) std::printf("problems: %s\n", qPrintable(firstProblems.left(400)));

  bench::PrintLoadAverage("before");
  constexpr int kBatches = 7;
  std::vector<double> perRecalcUs;
  int problems = 0;
  for (int batch = 0; batch < kBatches; ++batch) {
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < kRuns / kBatches; ++run)
      if (!mh::RecalcAutoBlocks(model).isEmpty()) ++problems;
    perRecalcUs.push_back(timer.nsecsElapsed() / 1000.0 / (kRuns / kBatches));
  }
  bench::PrintLoadAverage("after");

  std::printf("blocks: %d (%d formulas, %d amounts in capitals)\n", kBlocks, kBlocks / 4, kBlocks / 4);
  std::printf("recomputations: %d, with problems: %d\n", kBatches * (kRuns / kBatches), problems);
  std::printf("sample: block 2 = %s, block 3 = %s\n", qPrintable(model[2].text), qPrintable(model[3].text));
  std::printf("microseconds per recomputation, median of %d batches: %.1f (goal: at most 1000)\n", kBatches,
              bench::Median(perRecalcUs));
  return 0;
}
