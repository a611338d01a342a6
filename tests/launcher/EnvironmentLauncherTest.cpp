// The launcher's first-run set-up: components put in place, logged and the computer marked before the main program
// starts, and every failure named with its file and folder; the splash's place.
#include "EnvironmentLauncher.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#include "CentredOnScreen.h"
#include "ComputerIdentifier.h"
#include "LauncherSplash.h"
#include "TempFolder.h"
#include "common/IniSettings.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"

using mh::launcher::EnvironmentLauncher;
using Outcome = EnvironmentLauncher::Outcome;

namespace {
// The computer id every launcher here is built with; mark() looks up the [Evir] entry under this
// key.
const char* kThisPc = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
const char* kFailureTitle = "环境自动化注册失败";

// The fixture is also the launcher's host: progress tips and folders the launcher asks to open are
// recorded in tips and opened instead of shown.
class LauncherTest : public ::testing::Test, public mh::launcher::LauncherHost {
 public:
  void SetUp() override { useFolders(root.path()); }
  // Blanks and Chinese in every path the launcher handles.
  void useFolders(const QString& base) {
    program = base + "/程序 文件夹";
    // The system folder lies two levels below base and is not created here, so the launcher has to
    // make it unless a test does.
    system = base + "/用户 库/mhpyt";
    QDir().mkpath(program);
    mh::paths::setProgramFolder(program);
  }
  // Clearing the program folder keeps one test's folder from being seen by the next.
  void TearDown() override { mh::paths::setProgramFolder(QString()); }

  // ASSERT inside this void helper only returns from it; the test goes on, but the failure is
  // recorded.
  static void writeAt(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void write(const QString& rel, const QByteArray& bytes) { writeAt(program + "/" + rel, bytes); }
  // A missing or unreadable file gives empty bytes, so comparisons fail instead of the test
  // stopping.
  QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void putFixtureLibrary(const QString& rel) {
    QDir().mkpath(QFileInfo(program + "/" + rel).absolutePath());
    // QFile::copy does not overwrite an existing file, which is why a damaged copy is removed
    // before the mended one is put in.
    ASSERT_TRUE(QFile::copy(MH_FIXTURE_SO, program + "/" + rel));
  }
  // Stands in for the main program: records that it started and the library
  // path it was given.
  void installMainProgram() {
    // The script writes to a temporary name and then renames it, so mainProgramStarted never sees
    // a half-written file; the line it records is the LD_LIBRARY_PATH it was started with.
    write("MHPYT",
          "#!/bin/sh\n"
          "d=$(dirname \"$0\")\n"
          "printf '%s\\n' \"$LD_LIBRARY_PATH\" > \"$d/started.tmp\" && mv \"$d/started.tmp\" \"$d/started.txt\"\n");
    // Without the owner's execute bit the launcher could not start the script.
    QFile::setPermissions(program + "/MHPYT", QFile::permissions(program + "/MHPYT") | QFile::ExeOwner);
  }
  // The main program runs as its own process, so this polls every 20 ms until started.txt appears
  // or waitMs passes; failure cases wait only 300 ms to show that nothing started.
  bool mainProgramStarted(int waitMs = 5000) {
    QDeadlineTimer deadline(waitMs);
    while (!QFileInfo::exists(program + "/started.txt")) {
      if (deadline.hasExpired()) return false;
      QThread::msleep(20);
    }
    return true;
  }
  EnvironmentLauncher launcher(const QString& engine = "libsqlite3.so.0") {
    EnvironmentLauncher::Settings s;
    s.computerId = kThisPc;
    s.systemFolder = system;
    s.engineLibrary = engine;
    s.finishWaitMs = 0;
    EnvironmentLauncher l(s, this);
    // load() runs before the launcher is handed back, so components() is already filled before
    // run(), as the first-run test relies on.
    l.load();
    return l;
  }
  // The tests write the mark into Set.ini and read it back through this lowercase spelling; an
  // unmarked computer gives an empty string.
  QString mark(const QString& id = kThisPc) { return mh::ReadIniValue("Evir", id, program + "/set.ini"); }
  QStringList logLines(const QString& rel = "DLL/dllRegsited.txt") {
    QFile f(program + "/" + rel);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The log is GBK text with CRLF line ends; empty lines are dropped, and a missing log gives an
    // empty list.
    return mh::gbk::decode(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }

  TempFolder root;
  QString program, system;
  mh::DialogScript script;
  QStringList tips, opened;
  void showProgress(const QString& t) override { tips << t; }
  void openFolder(const QString& f, bool minimized) override { opened << (f + (minimized ? " [min]" : "")); }
};
}  // namespace

TEST_F(LauncherTest, MarkedComputerStartsMainProgramAtOnce) {
  installMainProgram();
  mh::WriteIniValue("Evir", kThisPc, "Y", program + "/Set.ini");
  // A broken library that would fail any set-up proves that none ran; the system folder is not
  // even created.
  write("DLL/libbroken.so", "would fail if set-up ran");

  EXPECT_EQ(launcher().run(), Outcome::MainProgramStarted);
  ASSERT_TRUE(mainProgramStarted());
  EXPECT_TRUE(script->messages().isEmpty());
  EXPECT_TRUE(tips.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(system));
  EXPECT_FALSE(QFileInfo::exists(program + "/DLL/dllRegsited.txt"));
}

TEST_F(LauncherTest, FirstRunPutsComponentsInPlaceLogsMarksAndStarts) {
  installMainProgram();
  putFixtureLibrary("dll/libfixture.so.1");
  write("dll/数据 文件.dat", "data");
  // A hidden file is not listed as a component and is not copied.
  write("dll/.hidden", "not a component");
  QDir().mkpath(system);
  writeAt(system + "/数据 文件.dat", "already there");

  auto l = launcher();
  EXPECT_EQ(l.components(), (QStringList{"libfixture.so.1", "数据 文件.dat"}));
  EXPECT_EQ(l.run(), Outcome::MainProgramStarted);

  EXPECT_TRUE(QFileInfo::exists(system + "/libfixture.so.1"));
  EXPECT_FALSE(QFileInfo::exists(system + "/.hidden"));
  EXPECT_EQ(read(system + "/数据 文件.dat"), "already there");  // present: checked, not copied

  const QStringList log = logLines("dll/dllRegsited.txt");
  // One line per component, one for the engine, then a time stamp.
  ASSERT_EQ(log.size(), 4);
  EXPECT_EQ(log[0], system + "/libfixture.so.1 已注册");
  EXPECT_EQ(log[1], system + "/数据 文件.dat 已注册");
  EXPECT_TRUE(log[2].contains("libsqlite3.so.0") && log[2].endsWith(" 已注册")) << log[2].toStdString();
  EXPECT_TRUE(QDateTime::fromString(log[3], "yyyy-MM-dd HH:mm:ss").isValid());

  // The tips follow the same order: a copied component, one already present and only checked, the
  // engine, then the end of set-up.
  EXPECT_EQ(tips, (QStringList{"正在注册libfixture.so.1...", "检测数据 文件.dat通过！", "已检测 libsqlite3.so.0 ...",
                               "环境注册完成。"}));
  EXPECT_EQ(mark(), "Y");
  EXPECT_TRUE(script->messages().isEmpty());

  ASSERT_TRUE(mainProgramStarted());
  // The system folder comes first on the library path the main program was given.
  EXPECT_TRUE(read(program + "/started.txt").startsWith(system.toUtf8()));
}

TEST_F(LauncherTest, ComponentThatCannotBePutInPlaceLeavesNoMarkNoLogAndStartsNothing) {
  struct Case {
    const char* label;
    std::function<void(LauncherTest&)> arrange;
    QString engine, name, targetRel;
    bool targetFolderMinimized;
  };
  const QList<Case> cases = {
      {"existing component fails its check",
       [](LauncherTest& t) {
         t.write("DLL/libbroken.so", "not an ELF file");
         writeAt(t.system + "/libbroken.so", "not an ELF file");
       },
       "libsqlite3.so.0", "libbroken.so", "/libbroken.so", true},
      {"system folder cannot be made",
       [](LauncherTest& t) {
         t.write("DLL/数据.dat", "data");
         // A file where the system folder belongs makes creating it fail, and the failure names
         // the first component in line.
         writeAt(t.system, "a file where the folder belongs");
       },
       // The earlier run's log is a component too, and the first one in line.
       "libsqlite3.so.0", "dllRegsited.txt", "/dllRegsited.txt", true},
      {"database engine missing everywhere",
       [](LauncherTest& t) { t.write("DLL/数据.dat", "data"); }, "libmh-no-such-engine.so.0",
       "libmh-no-such-engine.so.0", "/libmh-no-such-engine.so.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case works in a folder of its own under the temporary root, so files from one case
    // cannot affect the next.
    useFolders(root.file(c.label));
    tips.clear();
    opened.clear();
    script->shown.clear();
    installMainProgram();
    c.arrange(*this);
    // A log from an earlier run must be gone after the failed set-up, as checked below.
    write("DLL/dllRegsited.txt", "log of an earlier run");

    EXPECT_EQ(launcher(c.engine).run(), Outcome::SetUpFailed);

    const QString target = system + c.targetRel;
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_TRUE(script->messages()[0].endsWith("请将这个文件手动复制一下，然后重新运行《墨衡票印通》\n\n从：" + program +
                                               "/DLL/" + c.name + "\n到：" + target))
        << script->messages()[0].toStdString();
    EXPECT_EQ(script->last()->title, kFailureTitle);
    EXPECT_EQ(script->last()->icon, mh::Dialogs::Icon::Warning);
    // The component folder always opens minimized; the target folder opens minimized except when
    // the engine is missing.
    EXPECT_EQ(opened, (QStringList{program + "/DLL [min]", system + (c.targetFolderMinimized ? " [min]" : "")}));
    EXPECT_EQ(mark(), "");
    EXPECT_FALSE(QFileInfo::exists(program + "/DLL/dllRegsited.txt"));
    EXPECT_FALSE(mainProgramStarted(300));
  }
}

// A delivered file the user cannot read is named as unreadable: copying it
// by hand, which the box otherwise asks for, would fail the same way.
TEST_F(LauncherTest, AnUnreadableComponentIsNamedAsUnreadable) {
  // Permission bits do not stop root from reading, so the case cannot be arranged.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  installMainProgram();
  write("DLL/数据.dat", "data");
  // Only write permission is left, so the file cannot be read; it is made readable again before
  // the checks so an early return still leaves it removable.
  QFile::setPermissions(program + "/DLL/数据.dat", QFileDevice::WriteOwner);
  EXPECT_EQ(launcher().run(), Outcome::SetUpFailed);
  QFile::setPermissions(program + "/DLL/数据.dat", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->messages()[0], "组件文件夹中的这个文件无法读取：\n" + program +
                                       "/DLL/数据.dat\n\n请让当前用户可以读取这个文件，然后重新运行《墨衡票印通》");
  EXPECT_EQ(script->last()->title, kFailureTitle);
  EXPECT_EQ(mark(), "");
  EXPECT_FALSE(mainProgramStarted(300));
}

TEST_F(LauncherTest, AComponentMendedInDllIsPutInPlaceOnTheNextStart) {
  installMainProgram();
  write("DLL/libpart.so", "damaged in delivery");
  EXPECT_EQ(launcher().run(), Outcome::SetUpFailed);
  EXPECT_FALSE(QFileInfo::exists(system + "/libpart.so"));  // the unusable copy is not left behind
  // The box names the delivered file as the unusable one and gives the
  // loader's reason, instead of asking for a copy that would fail alike.
  ASSERT_EQ(script->messages().size(), 1);
  const QString text = script->messages()[0];
  EXPECT_TRUE(text.startsWith("组件文件夹中的这个文件无法使用：\n" + program + "/DLL/libpart.so\n\n原因：")) << text.toStdString();
  // The loader's reason in Chinese, naming the file it refused.
  EXPECT_EQ(text, "组件文件夹中的这个文件无法使用：\n" + program +
                      "/DLL/libpart.so\n\n原因：libpart.so 不是可以加载的库文件（文件已损坏，或根本不是库）\n\n"
                      "请换上完好的文件，然后重新运行《墨衡票印通》");
  EXPECT_FALSE(text.contains("手动复制"));
  EXPECT_EQ(mark(), "");

  // Removed first because the copy would not overwrite the damaged file.
  QFile::remove(program + "/DLL/libpart.so");
  putFixtureLibrary("DLL/libpart.so");
  EXPECT_EQ(launcher().run(), Outcome::MainProgramStarted);
  EXPECT_TRUE(tips.contains("正在注册libpart.so..."));
  EXPECT_EQ(mark(), "Y");
  EXPECT_TRUE(mainProgramStarted());
}

TEST_F(LauncherTest, SetIniMarkedForAnotherComputerSetsUpAgain) {
  installMainProgram();
  write("DLL/数据.dat", "data");
  // The mark under another computer's key is kept, and this computer's key is added beside it.
  mh::WriteIniValue("Evir", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "Y", program + "/Set.ini");

  EXPECT_EQ(launcher().run(), Outcome::MainProgramStarted);
  EXPECT_TRUE(QFileInfo::exists(system + "/数据.dat"));
  EXPECT_EQ(mark(), "Y");
  EXPECT_EQ(mark("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), "Y");
  EXPECT_TRUE(mainProgramStarted());
}

TEST_F(LauncherTest, EngineMissingFromTheSystemIsTakenFromTheDeliveredCopy) {
  installMainProgram();
  putFixtureLibrary("DLL/libmhengine.so.1");

  EXPECT_EQ(launcher("libmhengine.so.1").run(), Outcome::MainProgramStarted);
  EXPECT_TRUE(tips.contains("正在注册 libmhengine.so.1 ..."));
  // The delivered engine is logged twice: once as a component copied from DLL and once as the
  // engine found.
  EXPECT_EQ(logLines().mid(0, 2),
            (QStringList{system + "/libmhengine.so.1 已注册", system + "/libmhengine.so.1 已注册"}));
  EXPECT_EQ(mark(), "Y");
}

TEST_F(LauncherTest, NoDllFolderAndNoMainProgram) {
  // No DLL/: nothing to copy, the engine alone is checked and the computer marked.
  auto l = launcher();
  EXPECT_TRUE(l.components().isEmpty());
  EXPECT_EQ(l.run(), Outcome::MainProgramNotStarted);
  EXPECT_EQ(mark(), "Y");
  // Only the engine line and the time stamp.
  EXPECT_EQ(logLines().size(), 2);

  // A missing main program is said plainly instead of nothing happening.
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_TRUE(script->messages()[0].contains("找不到主程序 MHPYT")) << script->messages()[0].toStdString();
  EXPECT_TRUE(script->messages()[0].contains(program));
}

TEST_F(LauncherTest, MarkGoesIntoTheMainProgramsSettingsFile) {
  installMainProgram();
  // A fresh folder gets the one settings file the main program reads.
  EXPECT_EQ(launcher().run(), Outcome::MainProgramStarted);
  EXPECT_EQ(QDir(program).entryList({"*.ini"}, QDir::Files), QStringList{"Set.ini"});
  EXPECT_EQ(mh::ReadIniValue("Evir", kThisPc), "Y");

  // An existing file of another spelling is the settings file; none is added.
  useFolders(root.file("other spelling"));
  installMainProgram();
  // An existing settings file keeps its own section when the mark is added to it.
  write("SET.INI", mh::gbk::encode("[公共参数]\r\n皮肤=新心情\r\n"));
  EXPECT_EQ(launcher().run(), Outcome::MainProgramStarted);
  EXPECT_EQ(QDir(program).entryList({"*.ini"}, QDir::Files), QStringList{"SET.INI"});
  EXPECT_EQ(mh::ReadIniValue("Evir", kThisPc), "Y");
  EXPECT_EQ(mh::ReadIniValue("公共参数", "皮肤"), "新心情");
}

TEST_F(LauncherTest, UnreadableDllFolderOrUnwritableLogFailsWithTheFolderNamed) {
  struct Case {
    const char* label;
    std::function<void(LauncherTest&)> arrange;
    // When false, the case relies on permission bits and is skipped under root.
    bool asRoot;  // the case can be arranged when the tests run as root
  };
  const QList<Case> cases = {
      {"DLL is a file", [](LauncherTest& t) { t.write("DLL", "not a folder"); }, true},
      {"DLL cannot be listed",
       [](LauncherTest& t) {
         t.write("DLL/数据.dat", "data");
         // Without read and execute permission the folder's entries cannot be listed.
         QFile::setPermissions(t.program + "/DLL", QFileDevice::WriteOwner);
       },
       false},
      {"log is in the way", [](LauncherTest& t) { QDir().mkpath(t.program + "/DLL/dllRegsited.txt/x"); }, true},
      {"DLL cannot be written",
       [](LauncherTest& t) {
         t.write("DLL/数据.dat", "data");
         // Read and execute without write: components can be listed, but the log cannot be created
         // in the folder.
         QFile::setPermissions(t.program + "/DLL", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
       },
       false},
  };
  for (const Case& c : cases) {
    if (!c.asRoot && geteuid() == 0) continue;
    SCOPED_TRACE(c.label);
    useFolders(root.file(c.label));
    script->shown.clear();
    installMainProgram();
    c.arrange(*this);

    EXPECT_EQ(launcher().run(), Outcome::SetUpFailed);
    // Permissions are restored before any ASSERT can return, so the folder can be cleaned up and
    // looked into.
    QFile::setPermissions(program + "/DLL", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_TRUE(script->messages()[0].contains(program + "/DLL")) << script->messages()[0].toStdString();
    EXPECT_EQ(script->last()->title, kFailureTitle);
    EXPECT_EQ(mark(), "");
    // isFile rather than exists, because in the "log is in the way" case a folder already has that
    // name.
    EXPECT_FALSE(QFileInfo(program + "/DLL/dllRegsited.txt").isFile());
    EXPECT_FALSE(mainProgramStarted(300));
  }
}

// The splash is drawn centred on the screen, and the launcher has no window
// of its own: it opens there whatever stands elsewhere.
TEST(LauncherSplashPlace, OpensOnTheMiddleOfTheScreen) {
  // The check opens the splash on its own and expects it centred on the screen.
  mhtest::ExpectEachOpensCentredOnScreen({
      {"LauncherSplash", [](QWidget&) { return std::make_unique<mh::launcher::LauncherSplash>(); }},
  });
}
