// The tool as a program, started the way a script on a machine without a
// desktop session starts it: it must end by itself and say what a box would
// have said on standard error.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "TempFolder.h"
#include "TestPictures.h"

namespace {

struct ToolRun {
  bool finished = false;
  int exitCode = -1;
  QString errors;
};

// memoryKb > 0 starts the tool under that limit of address space
// (`ulimit -v`), so a picture that would take gigabytes cannot.
// asOrdinaryUser: started as the user nobody when the tests run as root, whom
// no file permission stops.
ToolRun runWithoutDisplay(const QString& home, const QStringList& arguments, int memoryKb = 0,
                          const QString& platform = QString(), const QStringList& moreEnvironment = {},
                          bool asOrdinaryUser = false) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
    env.remove(QString::fromLatin1(name));
  env.insert("HOME", home);
  for (const QString& setting : moreEnvironment) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
  if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);  // the settings file lands here, not in the real documents folder
  QProcess p;
  p.setProcessEnvironment(env);
  if (memoryKb > 0)
    p.start("/bin/sh", QStringList{"-c", QString("ulimit -v %1 && exec \"$0\" \"$@\"").arg(memoryKb), MH_SNAPSCALE_EXE} +
                           arguments);
  else if (asOrdinaryUser && ::geteuid() == 0)
    p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", MH_SNAPSCALE_EXE} + arguments);
  else
    p.start(MH_SNAPSCALE_EXE, arguments);
  ToolRun r;
  r.finished = p.waitForFinished(30000);
  if (!r.finished) {
    p.kill();
    p.waitForFinished();
  }
  r.exitCode = p.exitCode();
  r.errors = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

}  // namespace

TEST(HeadlessRunTest, BoxesGoToStandardErrorAndTheRunEnds) {
  TempFolder dir;
  QDir().mkpath(dir.file("a b 照片"));
  const QString src = dir.file("a b 照片/p.jpg");
  ASSERT_TRUE(testpics::write(src, 300, 200));

  // "/r1" asks for the result box.
  ToolRun r = runWithoutDisplay(dir.path(), {src, "/q85/w80/h54/r1"});
  ASSERT_TRUE(r.finished) << "the result box waited for an answer";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("a b 照片/p(80x54).JPG")), QSize(80, 54));
  EXPECT_TRUE(r.errors.contains("墨衡图形缩放工具: 转换成功！\n")) << r.errors.toStdString();

  // A wrong number of switches warns, then converts at half size.
  r = runWithoutDisplay(dir.path(), {"\"" + src + "\" /q85/w800"});
  ASSERT_TRUE(r.finished) << "the warning waited for an answer";
  EXPECT_TRUE(r.errors.contains("调用参数不正确：/q85/w800")) << r.errors.toStdString();
  EXPECT_EQ(testpics::sizeOf(dir.file("a b 照片/p(150x100).JPG")), QSize(150, 100));
}

TEST(HeadlessRunTest, FailuresSayWhyAndEndWithAFailureCode) {
  TempFolder dir;
  const QString src = dir.file("ok.jpg");
  ASSERT_TRUE(testpics::write(src, 300, 200));
  dir.write("empty.jpg", "");
  dir.write("notes.jpg", "no picture");

  for (const char* name : {"missing.jpg", "empty.jpg", "notes.jpg"}) {
    const ToolRun r = runWithoutDisplay(dir.path(), {"\"" + dir.file(name) + "\"", "/q85/w80/h54/r1"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_TRUE(r.errors.contains("snapscale: 转换失败：")) << name << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(name)) << r.errors.toStdString();
  }

  // A bad value converts nothing; the output would be named by the numbers used.
  ToolRun r = runWithoutDisplay(dir.path(), {"\"" + src + "\"", "/qabc/w80/h54/r0"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.errors.contains("请注意: 图像质量(1-100)请输入数字：")) << r.errors.toStdString();
  EXPECT_TRUE(QDir(dir.path()).entryList({"ok(*"}).isEmpty());
  r = runWithoutDisplay(dir.path(), {"\"" + src + "\"", "/q85/w1e2/h+54/r0"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("ok(100x54).JPG")), QSize(100, 54));

  // A folder cannot be converted without a screen for the batch dialog: one
  // line says so, and why, in Chinese.
  r = runWithoutDisplay(dir.path(), {dir.path()});
  ASSERT_TRUE(r.finished);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.errors.split('\n').filter(QRegularExpression("^snapscale")),
            QStringList{"snapscale: 转换失败：没有可用的显示，无法在批量转换对话框中选择尺寸，文件夹中的文件都没有转换：" +
                        dir.path()})
      << r.errors.toStdString();
  // A folder without files says that instead.
  QDir().mkpath(dir.file("空文件夹"));
  r = runWithoutDisplay(dir.path(), {dir.file("空文件夹")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors.split('\n').filter(QRegularExpression("^snapscale")),
            QStringList{"snapscale: 转换失败：文件夹中没有可转换的文件：" + dir.file("空文件夹")})
      << r.errors.toStdString();
  // Nor can the window be opened: one line, no English usage after it.
  r = runWithoutDisplay(dir.path(), {});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.errors.endsWith("\nsnapscale: 没有可用的显示，无法打开窗口。\n") ||
              r.errors == "snapscale: 没有可用的显示，无法打开窗口。\n")
      << r.errors.toStdString();
}

// A windowed part that cannot be loaded is named with the cause in Chinese,
// not the loader's English.
TEST(HeadlessRunTest, AWindowedPartThatCannotBeLoadedIsNamedWithItsCause) {
  TempFolder dir;
  ASSERT_TRUE(QFile::copy(MH_SNAPSCALE_EXE, dir.file("snapscale")));
  QFile::setPermissions(dir.file("snapscale"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  dir.write("libsnapscale_window.so", "not an ELF file");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  env.insert("HOME", dir.path());
  p.setProcessEnvironment(env);
  p.start(dir.file("snapscale"), {});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()).split('\n').filter(QRegularExpression("^snapscale")),
            QStringList{"snapscale: 无法载入窗口部分：libsnapscale_window.so 不是可以加载的库文件（文件已损坏，或根本不是库）"});
}

// A picture its user may not read is named as such, not as a folder, pipe
// or device.
TEST(HeadlessRunTest, APictureTheUserMayNotReadIsNamedSo) {
  TempFolder dir;
  const QString secret = dir.file("secret.jpg");
  ASSERT_TRUE(testpics::write(secret, 300, 200));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0), 0);
  const ToolRun r = runWithoutDisplay(dir.path(), {"\"" + secret + "\"", "/q85/w80/h54/r0"}, 0, {}, {}, true);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("转换失败：文件无法读取（没有读取它的权限）：" + secret)) << r.errors.toStdString();
  EXPECT_FALSE(r.errors.contains("不是图片")) << r.errors.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file("secret(80x54).JPG")));
}

TEST(HeadlessRunTest, APictureBombFailsFastUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit that would catch the bomb";
#endif
  TempFolder dir;
  dir.write("bomb.gif", testpics::gifBomb());
  ASSERT_EQ(dir.read("bomb.gif").size(), 29);
  ASSERT_TRUE(testpics::write(dir.file("ok.jpg"), 300, 200));
  const int limitKb = 600 * 1024;  // far below the 16 GB the GIF claims

  QElapsedTimer timer;
  timer.start();
  ToolRun r = runWithoutDisplay(dir.path(), {"\"" + dir.file("bomb.gif") + "\"", "/q85/w80/h54/r0"}, limitKb);
  ASSERT_TRUE(r.finished);
  EXPECT_LT(timer.elapsed(), 15000);
  EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains("snapscale: 转换失败：图片太大（65535 x 65535 像素，上限为100百万像素）：" + dir.file("bomb.gif")))
      << r.errors.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file("bomb(80x54).JPG")));

  // The same limit leaves room for a real conversion.
  r = runWithoutDisplay(dir.path(), {"\"" + dir.file("ok.jpg") + "\"", "/q85/w80/h54/r0"}, limitKb);
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
  EXPECT_EQ(testpics::sizeOf(dir.file("ok(80x54).JPG")), QSize(80, 54));
}

// A BMP picture converts without a window like any other picture, and a
// damaged one is named as such.
TEST(HeadlessRunTest, BmpPicturesConvertAndADamagedOneIsNamed) {
  TempFolder dir;
  QByteArray rows;  // 40 x 30 pixels of (10, 200, 30), rows of 120 bytes
  for (int i = 0; i < 40 * 30; ++i) rows += QByteArray::fromHex("1ec80a");
  const QByteArray bmp = testpics::bmpFile(40, 30, 24, 0, {}, rows);
  dir.write("c.bmp", bmp);
  dir.write("cut.bmp", bmp.left(bmp.size() - 200));
  ToolRun r = runWithoutDisplay(dir.path(), {"\"" + dir.file("c.bmp") + "\"", "/q85/w80/h54/r0"});
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
  const QImage out(dir.file("c(80x54).JPG"));
  ASSERT_EQ(out.size(), QSize(80, 54));
  const QRgb centre = out.pixel(40, 27);
  EXPECT_LE(std::abs(qRed(centre) - 10) + std::abs(qGreen(centre) - 200) + std::abs(qBlue(centre) - 30), 12);

  r = runWithoutDisplay(dir.path(), {"\"" + dir.file("cut.bmp") + "\"", "/q85/w80/h54/r0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.errors.contains("转换失败：不是图片，或文件已损坏：" + dir.file("cut.bmp"))) << r.errors.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file("cut(80x54).JPG")));
}

TEST(HeadlessRunTest, PipesAndDevicesAreNamedAsNoPictureWithoutWaiting) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", dir.file("zero.jpg")));
  for (const char* name : {"pipe.jpg", "zero.jpg"}) {
    const ToolRun r = runWithoutDisplay(dir.path(), {"\"" + dir.file(name) + "\"", "/q85/w80/h54/r0"});
    ASSERT_TRUE(r.finished) << name;
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_TRUE(r.errors.contains("转换失败：不是图片文件")) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains("不存在")) << r.errors.toStdString();
  }
}

TEST(HeadlessRunTest, AConversionWithoutResultBoxStartsNoGraphicalPlatform) {
  TempFolder dir;
  ASSERT_TRUE(testpics::write(dir.file("CORP_LOGO.jpg"), 400, 300));
  // A platform that does not exist ends any program that starts one.
  // The loader names every library it maps (LD_DEBUG=files): no graphical
  // one is among them, nor the tool's own windowed part, nor libvips'
  // modules (a JPEG needs none of them).
  ToolRun r = runWithoutDisplay(dir.path(), {"\"" + dir.file("CORP_LOGO.jpg") + "\"", "/q85/w80/h54/r0"}, 0, "no-such",
                                {"LD_DEBUG=files"});
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
  EXPECT_EQ(testpics::sizeOf(dir.file("CORP_LOGO(80x54).JPG")), QSize(80, 54));
  ASSERT_TRUE(r.errors.contains("libQt6Core.so")) << "the loader said nothing";
  for (const char* library : {"libQt6Gui.so", "libQt6Widgets.so", "libsnapscale_window.so", "vips-modules"})
    EXPECT_FALSE(r.errors.contains(library)) << library;
  // A box of such a run still says its piece once the run is over.
  r = runWithoutDisplay(dir.path(), {"\"" + dir.file("CORP_LOGO.jpg") + "\"", "/q85/w80/h54/r0/r0"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.errors.contains("调用参数不正确：/q85/w80/h54/r0/r0")) << r.errors.toStdString();
}

// The windowed part, loaded into snapscale, runs its own functions of the
// tool (its dialog facade shows Qt dialogs), never snapscale's copies of
// them, whose facade has none.
TEST(HeadlessRunTest, TheWindowedPartCallsItsOwnFunctions) {
  TempFolder dir;
  ASSERT_TRUE(testpics::write(dir.file("p.jpg"), 300, 200));
  // "/r1" shows the result box, through the windowed part.
  const ToolRun r =
      runWithoutDisplay(dir.path(), {"\"" + dir.file("p.jpg") + "\"", "/q85/w80/h54/r1"}, 0, "offscreen", {"LD_DEBUG=bindings"});
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.errors.contains("libsnapscale_window.so [0] to ")) << "the loader said nothing";
  const QString intoProgram = QStringLiteral("libsnapscale_window.so [0] to ") + QStringLiteral(MH_SNAPSCALE_EXE) + " [0]";
  for (const QString& line : r.errors.split('\n')) {
    if (!line.contains(intoProgram)) continue;
    EXPECT_FALSE(line.contains("`_ZN2mh") || line.contains("`_ZNK2mh")) << line.toStdString();
  }
}
