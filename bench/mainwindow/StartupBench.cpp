// Start-up to the first painted main window, with 500 bill types in 50
// categories, against a bare Qt window shown the same way in the same run.
// Prints both times (median of several rounds) and their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "FrmMain.h"
#include "common/Globals.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"

namespace {

class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

double showAndWaitForPaint(QWidget& w, QElapsedTimer& clock) {
  PaintWatch watch;
  w.installEventFilter(&watch);
  w.show();
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  const double ms = clock.nsecsElapsed() / 1e6;
  w.removeEventFilter(&watch);
  return ms;
}

void makeProgramFolder(const QString& folder) {
  QDir(folder).mkpath(QStringLiteral("data"));
  QDir(folder).mkpath(QStringLiteral("skin/默认皮肤/AN"));
  auto db = mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr2"), mh::dao::Database::OpenMode::Create);
  db->execute(QStringLiteral("CREATE TABLE zhong (ID INTEGER PRIMARY KEY AUTOINCREMENT, [票据代码] TEXT COLLATE NOCASE, "
                             "[票种名称] TEXT COLLATE NOCASE)"));
  QByteArray billsort = mh::gbk::encode(QStringLiteral("[票据种类]\r\n"));
  for (int c = 0; c < 50; ++c) {
    const QString category = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    billsort += mh::gbk::encode(category + QStringLiteral("=大类") + category + QStringLiteral("\r\n"));
    for (int b = 0; b < 10; ++b) {
      db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, ?)"),
                  {category + QStringLiteral("-P%1").arg(b), QStringLiteral("票种%1").arg(c * 10 + b)});
    }
  }
  db->close();
  QFile f(folder + QStringLiteral("/billsort.ini"));
  f.open(QIODevice::WriteOnly);
  f.write(billsort);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

// Child modes: start, show the window, wait for its first paint, end.
int runChild(const QString& mode, const QString& folder) {
  QElapsedTimer clock;
  clock.start();
  if (mode == QLatin1String("--bare")) {
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(979, 611);
    showAndWaitForPaint(window, clock);
    return 0;
  }
  mh::paths::setProgramFolder(folder);
  mh::FrmMain window;
  window.hooks().startupLogin = [](QString&) { return true; };
  if (!window.load()) return 1;
  showAndWaitForPaint(window, clock);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2) {
    QApplication app(argc, argv);
    return runChild(QString::fromLocal8Bit(argv[1]), argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
  }
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  makeProgramFolder(dir.path());

  // Each start is a whole process, from launch to the first painted window.
  auto timeStart = [&](const QString& mode) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode, dir.path()});
    child.waitForFinished(60000);
    return clock.nsecsElapsed() / 1e6;
  };
  timeStart(QStringLiteral("--bare"));  // warm the file cache
  timeStart(QStringLiteral("--main"));

  constexpr int kRounds = 7;
  std::vector<double> bare, main;
  for (int round = 0; round < kRounds; ++round) {
    bare.push_back(timeStart(QStringLiteral("--bare")));
    main.push_back(timeStart(QStringLiteral("--main")));
  }
  const double b = median(bare), m = median(main);
  std::printf("bare Qt window, start to first paint:                       %8.1f ms\n", b);
  std::printf("main window (500 bill types, 50 categories), start to paint: %8.1f ms\n", m);
  std::printf("ratio: %.2f (goal: at most 2.00)\n", m / b);
  return 0;
}
