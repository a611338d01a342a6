// Start-up to the first painted main window in a copy of the delivered
// program folder (the one the build lays out: databases, GBK files, the
// default skin's pictures), with 500 bill types in 50 categories added, against
// a bare Qt window shown the same way in the same run.
//
// The peer: mainwindow_bare_window, its own executable linking Qt Widgets
// alone, which makes a QApplication and shows one frameless QWidget of the
// main window's size, timed from launch to its first paint;
// the same environment, one process at a time, alternated with the
// program's starts, median of 21 rounds after one warm-up start each (a
// shared virtual machine's starts vary by a third from one to the next). The
// program's start is what main() does up to the window, in its order and
// with the same composition (MainProgram: the window, record entry,
// printing, reports), except the login, whose time is the user's. The child
// is this executable, which links what the program links.
// Prints both times and, last, their ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FontConfigPreload.h"
#include "MainWindow.h"
#include "MainProgram.h"
#include "PlatformSetup.h"
#include "SingleInstance.h"
#include "admin/RestoreJournal.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/DialogPlacement.h"
#include "platform/PathRules.h"
#include "platform/StartupHeap.h"

namespace {

// The start-up login answers at once: the bench measures the window, not an
// operator typing a password.
class BenchAdministration : public mh::Administration {
 public:
  bool startupLogin(QString&) override { return true; }
  bool checkPermission(mh::ProtectedAction) override { return true; }
  void showTools() override {}
  void showOrganisation() override {}
  mh::admin::ExitChoice showExitDialog(bool) override { return mh::admin::ExitChoice{.quit = true}; }
  void runBackup(const QString&) override {}
};

}  // namespace

namespace {

class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// A copy of the delivered program folder with 500 bill types in 50 categories.
bool makeProgramFolder(const QString& folder) {
  if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(MH_PROGRAM_DIR "/."), folder}) != 0)
    return false;
  if (!QFile::exists(folder + QStringLiteral("/skin/默认皮肤/intro.jpg"))) return false;
  auto db = mh::dao::Database::open(folder + QStringLiteral("/data/mhpy_bill.pr2"));
  QByteArray billsort = mh::gbk::encode(QStringLiteral("[票据种类]\r\n"));
  auto tx = db->transaction();
  for (int c = 0; c < 50; ++c) {
    const QString category = QStringLiteral("%1").arg(c + 10, 2, 10, QLatin1Char('0'));
    billsort += mh::gbk::encode(category + QStringLiteral("=大类") + category + QStringLiteral("\r\n"));
    for (int b = 0; b < 10; ++b) {
      db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, ?)"),
                  {category + QStringLiteral("-P%1").arg(b), QStringLiteral("票种%1").arg(c * 10 + b)});
    }
  }
  tx.commit();
  db->close();
  QFile f(folder + QStringLiteral("/billsort.ini"));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(billsort);
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

// Monotonic time now, in milliseconds (the clock QElapsedTimer reads).
double monotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Time the main thread has run so far, in milliseconds: beside the wall
// clock it shows how much of a phase the thread did not run (waiting for a
// lock or a helper, or the machine running something else).
double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Page faults of this process so far (each first touch of a page).
long minorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The child: what the program's main() does, in its order, with the same
// composition, up to the first paint of the main window.
int runChild(int argc, char** argv, const QString& folder) {
  const double atMain = monotonicMs();
  // With MH_STARTUP_PHASES set, where the time goes (standard error); the
  // parent passes the moment it launched this child, so the loading of the
  // executable is timed too.
  const bool phases = qEnvironmentVariableIsSet("MH_STARTUP_PHASES");
  double last = atMain;
  long lastFaults = minorFaults();
  double lastCpu = threadCpuMs();
  auto phase = [&](const char* what) {
    if (!phases) return;
    const double now = monotonicMs();
    const double cpu = threadCpuMs();
    const long faults = minorFaults();
    std::fprintf(stderr, "  %-28s %7.1f ms (%5.1f ms running) %6ld page faults\n", what, now - last, cpu - lastCpu,
                 faults - lastFaults);
    last = now;
    lastCpu = cpu;
    lastFaults = faults;
  };
  if (phases) {
    const double launched = qEnvironmentVariable("MH_STARTUP_LAUNCHED").toDouble();
    if (launched > 0) std::fprintf(stderr, "  %-28s %7.1f ms\n", "launch to main()", atMain - launched);
  }

  mh::StartupHeap::reserveWithLargePages();
  mh::FontConfigPreload fontConfig;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  phase("application object");
  mh::paths::setProgramFolder(folder);
  mh::SingleInstance instance(folder);
  if (!instance.tryAcquire()) return 2;
  mh::admin::RestoreJournal::ResumeInterrupted();
  mh::InstallChineseTranslations(app);
  phase("lock, restore, translations");
  fontConfig.wait();
  phase("font configuration waited");
  mh::InstallFontSubstitutes();
  mh::DialogPlacement::install();
  phase("font set-up");
  mh::MainProgram program;
  program.window().setAdministration(std::make_unique<BenchAdministration>());
  phase("program composed");
  PaintWatch watch;
  program.window().installEventFilter(&watch);
  if (!program.start()) return 1;
  phase("window loaded and shown");
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  program.window().removeEventFilter(&watch);
  phase("first paint");
  // With MH_STARTUP_SHOT set to a file name, the painted window is saved
  // there, to compare what start-up changes show.
  if (const QString shot = qEnvironmentVariable("MH_STARTUP_SHOT"); !shot.isEmpty())
    program.window().grab().save(shot);
  // The start ends at the first paint; taking the window down again is no
  // part of it (the peer ends the same way).
  std::fflush(nullptr);
  ::_exit(0);
}

int main(int argc, char** argv) {
  if (argc >= 2) return runChild(argc, argv, argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!makeProgramFolder(dir.path())) {
    std::fprintf(stderr, "no figures: the delivered program folder %s is missing or incomplete (build it first)\n",
                 MH_PROGRAM_DIR);
    return 1;
  }

  // Without a display the children could not open a window at all; they are
  // then shown off-screen. A platform chosen by the caller is kept.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && env.value(QStringLiteral("DISPLAY")).isEmpty() &&
      env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  std::printf("platform: %s\n", qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(default)"))));
  std::fflush(stdout);

  // Each start is a whole process, from launch to the first painted window.
  // A child that did not start, crashed, hung or ended with an error yields
  // no figure: -1.
  auto timeStart = [&](const QString& mode) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    if (env.contains(QStringLiteral("MH_STARTUP_PHASES")))
      child.setProcessEnvironment([&] {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("MH_STARTUP_LAUNCHED"), QString::number(monotonicMs(), 'f', 3));
        return e;
      }());
    QElapsedTimer clock;
    clock.start();
    if (mode == QLatin1String("--bare")) child.start(QStringLiteral(MH_BARE_WINDOW_EXE), {});
    else child.start(QCoreApplication::applicationFilePath(), {mode, dir.path()});
    const bool finished = child.waitForStarted(60000) && child.waitForFinished(60000);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!finished) {
      std::fprintf(stderr, "%s: the child did not finish (%s)\n", qPrintable(mode), qPrintable(child.errorString()));
      child.kill();
      child.waitForFinished(5000);
      return -1.0;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      std::fprintf(stderr, "%s: the child failed (%s, exit code %d)\n", qPrintable(mode),
                   child.exitStatus() == QProcess::NormalExit ? "ended" : "crashed", child.exitCode());
      return -1.0;
    }
    return ms;
  };
  // The first starts warm the file cache; they also show whether the children
  // can run here at all.
  if (timeStart(QStringLiteral("--bare")) < 0 || timeStart(QStringLiteral("--main")) < 0) {
    std::fprintf(stderr, "no figures: a start failed; see above.\n");
    return 1;
  }

  constexpr int kRounds = 21;
  std::vector<double> bare, main;
  for (int round = 0; round < kRounds; ++round) {
    const double b = timeStart(QStringLiteral("--bare"));
    const double m = timeStart(QStringLiteral("--main"));
    if (b < 0 || m < 0) {
      std::fprintf(stderr, "no figures: a start failed in round %d; see above.\n", round + 1);
      return 1;
    }
    bare.push_back(b);
    main.push_back(m);
  }
  const double b = median(bare), m = median(main);
  std::printf("bare Qt window, start to first paint:                       %8.1f ms\n", b);
  std::printf("main window (delivered folder, 500 bill types), start to paint: %8.1f ms\n", m);
  std::printf("ratio: %.2f (goal: at most 1.50)\n", m / b);
  return 0;
}
