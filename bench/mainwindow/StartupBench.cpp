// Start-up to the first painted main window: the delivered `MHPYT`, started
// as a user starts it in a copy of the delivered program folder (databases,
// GBK files, the default skin's pictures) with 500 bill types in 50
// categories added, its login answered at once, timed from exec to the first
// paint of the main window.
//
// The peer: mainwindow_same_texts_window, its own executable linking Qt
// Widgets alone, showing what the main window shows at start (every visible
// text in its face and size, the tree with the same entries and
// the 500 bill types under their 50 categories, the 760x480
// welcome picture decoded from its file). A bare frameless window of the same
// size (mainwindow_bare_window) and the program with the login password
// waived are printed too, for the eye.
//
// All three are timed alike: whole processes, from exec until the preloaded
// first-paint probe (mainwindow_first_paint_probe) ends them once their first
// window has painted; the same environment, one process at a time, the order
// rotated every round, median of 21 rounds after one warm-up start each (a
// shared virtual machine's starts vary by a third from one to the next).
// With MH_STARTUP_PHASES set, where the time goes is printed first: one start
// composed in this process as main() composes it (in the folder with the
// login waived), and the steps the probe saw of one delivered start. MH_STARTUP_ROUNDS sets the
// rounds.
// Prints the three times and the load average and, last, the program's ratio
// to the peer.
#include <QApplication>
#include <QDir>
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
#include "BenchRounds.h"
#include "admin/Operators.h"
#include "admin/RightsTable.h"
#include "admin/RestoreJournal.h"
#include "platform/DaoDatabase.h"
#include "platform/Gbk.h"
#include "platform/DialogPlacement.h"
#include "platform/PathRules.h"
#include "platform/StartupHeap.h"

namespace {

// Sees the main window's first paint; installed on the application, as the
// window is built inside start().
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() == QEvent::Paint && qobject_cast<mh::MainWindow*>(object)) painted = true;
    return false;
  }
};

const QString kBenchPassword = QStringLiteral("bench-start-1");
// How the first-paint probe ends a process it saw paint its window.
constexpr int kProbeExitCode = 93;

// The program lists a category's bill types when the category is opened; the
// peer's tree holds all 500 from the start, collapsed under their categories
// (the category lines of the dump, in code order, as the bench made them).
// Returns the items of the peer's tree.
int AddBillTypesToDump(const QString& dump) {
  QFile file(dump);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  QByteArray out;
  int items = 0, category = 0;
  for (const QByteArray& line : lines) {
    if (line.isEmpty()) continue;
    out += line + '\n';
    if (!line.startsWith("item\t")) continue;
    ++items;
    const QString text = QString::fromUtf8(line.split('\t').value(3));
    if (!line.startsWith("item\t1\t") || !text.contains(QStringLiteral(".大类"))) continue;
    const QString code = QStringLiteral("%1").arg(category + 10, 2, 10, QLatin1Char('0'));
    for (int b = 0; b < 10; ++b, ++items)
      out += "item\t2\t0\t[" + (code + QStringLiteral("-P%1]票种%2").arg(b).arg(category * 10 + b)).toUtf8() + '\n';
    ++category;
  }
  if (category != 50 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(out);
  return items;
}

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
  // The delivered operator's password changed already, as after a first
  // login: the start asks for it and nothing more.
  if (!mh::admin::SetOperatorPassword(*db, QStringLiteral("admin"), kBenchPassword)) return false;
  db->close();
  QFile f(folder + QStringLiteral("/billsort.ini"));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(billsort);
  return true;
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
// composition, up to the first paint of the main window. It runs in the
// folder whose login is waived: no password is asked.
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
  mh::admin::RestoreJournal::resumeInterrupted();
  mh::InstallChineseTranslations(app);
  phase("lock, restore, translations");
  fontConfig.wait();
  phase("font configuration waited");
  mh::InstallFontSubstitutes();
  mh::DialogPlacement::install();
  phase("font set-up");
  PaintWatch watch;
  app.installEventFilter(&watch);
  mh::MainProgram program;
  if (!program.start()) return 1;
  phase("window built, filled and shown");
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  app.removeEventFilter(&watch);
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
  if (argc >= 2 && QByteArray(argv[1]) == "--main")
    return runChild(argc, argv, argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/program");
  if (!QDir().mkpath(folder) || !makeProgramFolder(folder)) {
    std::fprintf(stderr, "no figures: the delivered program folder %s is missing or incomplete (build it first)\n",
                 MH_PROGRAM_DIR);
    return 1;
  }

  // The same folder with the login password waived (the rights table's
  // waiver), for the eye: the start without the password's check.
  const QString waivedFolder = dir.path() + QStringLiteral("/waived");
  if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folder, waivedFolder}) != 0) return 1;
  {
    auto db = mh::dao::Database::open(waivedFolder + QStringLiteral("/data/mhpy_bill.pr2"));
    mh::admin::WriteRightsRow(*db, QString::fromUtf8(mh::admin::kLoginWaiverAction), false, QString());
    const bool waived = mh::admin::IsLoginWaived(*db);
    db->close();
    if (!waived) return 1;
  }

  // Without a display the children could not open a window at all; they are
  // then shown off-screen. A platform chosen by the caller is kept.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && env.value(QStringLiteral("DISPLAY")).isEmpty() &&
      env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MH_FIRST_PAINT_PROBE));
  env.insert(QStringLiteral("MH_PROBE_PASSWORD"), kBenchPassword);
  std::printf("platform: %s\n", qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(default)"))));
  std::fflush(stdout);

  const QString program = folder + QStringLiteral("/MHPYT");
  const QString dump = dir.path() + QStringLiteral("/window.txt");
  const QString welcome = folder + QStringLiteral("/skin/默认皮肤/intro.jpg");
  // Each start is a whole process, from exec to the first painted window,
  // where the probe ends it with its own exit code. A child that did not
  // start, crashed, hung or ended any other way (the login refused, say)
  // yields no figure: -1.
  auto timeStart = [&](const QString& executable, const QStringList& arguments,
                       const QProcessEnvironment& environment) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(executable, arguments);
    const bool finished = child.waitForStarted(60000) && child.waitForFinished(60000);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!finished) {
      std::fprintf(stderr, "%s: did not finish (%s)\n", qPrintable(executable), qPrintable(child.errorString()));
      child.kill();
      child.waitForFinished(5000);
      return -1.0;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != kProbeExitCode) {
      std::fprintf(stderr, "%s: ended without a painted window (%s, exit code %d)\n", qPrintable(executable),
                   child.exitStatus() == QProcess::NormalExit ? "ended" : "crashed", child.exitCode());
      return -1.0;
    }
    return ms;
  };
  auto startProgram = [&] { return timeStart(program, {}, env); };
  auto startPeer = [&] { return timeStart(QStringLiteral(MH_SAME_TEXTS_WINDOW_EXE), {dump, welcome}, env); };
  auto startBare = [&] { return timeStart(QStringLiteral(MH_BARE_WINDOW_EXE), {}, env); };
  auto startWaived = [&] { return timeStart(waivedFolder + QStringLiteral("/MHPYT"), {}, env); };

  // The first start writes what the window shows, for the peer; it also warms
  // the file cache and shows whether the children can run here at all.
  QProcessEnvironment dumping = env;
  dumping.insert(QStringLiteral("MH_PROBE_DUMP"), dump);
  if (timeStart(program, {}, dumping) < 0) {
    std::fprintf(stderr, "no figures: the program did not show its window; see above.\n");
    return 1;
  }
  const int treeItems = AddBillTypesToDump(dump);
  if (treeItems < 553) {
    std::fprintf(stderr, "no figures: the window's tree did not list the 50 categories made\n");
    return 1;
  }
  if (startPeer() < 0 || startBare() < 0 || startWaived() < 0) {
    std::fprintf(stderr, "no figures: a peer did not show its window; see above.\n");
    return 1;
  }
  if (env.contains(QStringLiteral("MH_STARTUP_PHASES"))) {
    QProcessEnvironment phases = env;
    phases.remove(QStringLiteral("LD_PRELOAD"));
    phases.insert(QStringLiteral("MH_STARTUP_LAUNCHED"), QString::number(monotonicMs(), 'f', 3));
    std::fprintf(stderr, "where the time goes (one start composed in the benchmark's own process):\n");
    QProcess child;
    child.setProcessEnvironment(phases);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--main"), waivedFolder});
    child.waitForFinished(60000);
    std::fprintf(stderr, "the delivered program, as the probe saw it:\n");
    QProcessEnvironment traced = env;
    traced.insert(QStringLiteral("MH_STARTUP_LAUNCHED"), QString::number(monotonicMs(), 'f', 3));
    timeStart(program, {}, traced);
  }

  bench::PrintLoadAverage("before");
  const int kRounds = qEnvironmentVariableIntValue("MH_STARTUP_ROUNDS") > 0 ? qEnvironmentVariableIntValue("MH_STARTUP_ROUNDS") : 21;
  std::vector<double> programTimes, peerTimes, bareTimes, waivedTimes;
  for (int round = 0; round < kRounds; ++round) {
    // The order turns every round, so that no side always follows another.
    for (int turn = 0; turn < 4; ++turn) {
      const int side = (round + turn) % 4;
      const double ms = side == 0 ? startProgram() : side == 1 ? startPeer() : side == 2 ? startBare() : startWaived();
      if (ms < 0) {
        std::fprintf(stderr, "no figures: a start failed in round %d; see above.\n", round + 1);
        return 1;
      }
      (side == 0 ? programTimes : side == 1 ? peerTimes : side == 2 ? bareTimes : waivedTimes).push_back(ms);
    }
  }
  bench::PrintLoadAverage("after");
  const double bare = bench::Median(bareTimes), peer = bench::Median(peerTimes), main = bench::Median(programTimes);
  std::printf("bare window of the same size, exec to first paint:            %8.1f ms\n", bare);
  std::printf("same texts, 553-item tree and welcome picture, exec to paint:   %8.1f ms\n", peer);
  std::printf("MHPYT (delivered, 500 bill types, login answered), exec to paint: %8.1f ms\n", main);
  std::printf("MHPYT, login password waived, exec to paint:                 %8.1f ms\n",
              bench::Median(waivedTimes));
  std::printf("MHPYT / bare window: %.2f\n", main / bare);
  std::printf("ratio: %.2f (MHPYT / the same-texts window; goal: at most 1.10)\n", main / peer);
  return 0;
}
