// The picture tool run from its command line: the logo file the main program waits for, the result box,
// failures that leave no output, a folder's batch, same-named pictures and the settings' pixel limit.
#include <gtest/gtest.h>

#include <QDir>

#include "ShellOpener.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolSettings.h"
#include "ToolTitles.h"
#include "UnattendedRun.h"
#include "platform/Gbk.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

class UnattendedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellOpener::setHandler([this](const QString& p) {
      opened << p;
      return true;
    });
  }
  void TearDown() override { ShellOpener::setHandler({}); }
  int run(const QStringList& args, std::optional<BatchSizeMode> mode = std::nullopt) {
    return UnattendedRun::run(
        engine, args, [mode](const QString&) { return mode; }, settingsFolder());
  }

  mh::snapscale::PictureEngine engine = testpics::windowEngine();
  TempFolder dir;
  TempFolder settings;
  QString settingsFolder() const { return settings.path() + "/图片缩图宝/"; }
  mh::DialogScript script;
  QStringList opened;
};

TEST_F(UnattendedRunTest, LogoCallWritesTheExactFileTheMainProgramWaitsFor) {
  QDir().mkpath(dir.file("skin"));
  ASSERT_TRUE(testpics::write(dir.file("skin/CORP_LOGO.jpg"), 400, 300));
  EXPECT_EQ(run({dir.file("skin/CORP_LOGO.jpg"), "/q85/w80/h54/r0"}), 0);
  const QString out = dir.file("skin/CORP_LOGO(80x54).JPG");
  EXPECT_EQ(testpics::sizeOf(out), QSize(80, 54));
  EXPECT_EQ(testpics::head(out, 2), QByteArray("\xFF\xD8"));
  EXPECT_TRUE(script->shown.isEmpty());  // r0: no box at all
  // The command line's quality holds for its own run and is never stored.
  EXPECT_EQ(ToolSettings(settingsFolder()).load().qualityText, "85");
}

TEST_F(UnattendedRunTest, ReportFlagAndLonePathShowTheResultBox) {
  QDir().mkpath(dir.file("a b/照片"));
  const QString src = dir.file("a b/照片/夏天.jpg");
  ASSERT_TRUE(testpics::write(src, 301, 201));

  EXPECT_EQ(run({"\"" + src + "\" /Q85/W120/H80/R1"}), 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("a b/照片/夏天(120x80).JPG")), QSize(120, 80));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].title, "墨衡图形缩放工具");
  EXPECT_TRUE(script->shown[0].text.startsWith("转换成功！\r\n\r\n压缩率："));
  EXPECT_TRUE(script->shown[0].text.contains("%，压缩质量：85\r\n转换前("));

  script->shown.clear();
  EXPECT_EQ(run(src.split(' ')), 0);  // a lone path, split by a shell: half size and the box
  EXPECT_EQ(testpics::sizeOf(dir.file("a b/照片/夏天(150x100).JPG")), QSize(150, 100));
  EXPECT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(script->shown[0].text.endsWith("缩放倍数：宽0.50倍，高0.50倍"));
}

TEST_F(UnattendedRunTest, FailuresLeaveNoOutputAndNoStaleFile) {
  dir.write("broken.jpg", "not a picture at all");
  dir.write("broken(80x54).JPG", "left from an earlier run");
  EXPECT_EQ(run({dir.file("broken.jpg"), "/q85/w80/h54/r1"}), 1);
  EXPECT_FALSE(QFile::exists(dir.file("broken(80x54).JPG")));
  EXPECT_TRUE(script->shown.isEmpty());

  ASSERT_TRUE(testpics::write(dir.file("p.jpg"), 100, 80));
  EXPECT_EQ(run({dir.file("p.jpg"), "/q85/lwabc/r0"}), 2);
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].title, "请注意");
  EXPECT_EQ(QDir(dir.path()).entryList({"p(*"}), QStringList{});

  EXPECT_EQ(run({dir.file("nothing.jpg"), "/q85/w80/h54/r0"}), 1);
}

TEST_F(UnattendedRunTest, FolderRunsTheBatchWithEveryFileTicked) {
  QDir().mkpath(dir.file("photos 相册"));
  ASSERT_TRUE(testpics::write(dir.file("photos 相册/one.jpg"), 200, 100));
  ASSERT_TRUE(testpics::write(dir.file("photos 相册/two.png"), 100, 200, "PNG"));
  BatchSizeMode mode;
  mode.mode = BatchSizeMode::LongestSide;
  mode.longSide = "50";
  EXPECT_EQ(run({"\"" + dir.file("photos 相册") + "/\""}, mode), 0);
  const QString out = dir.file("photos 相册/(Converted JPG Pic)/");
  EXPECT_EQ(testpics::sizeOf(out + "one.JPG"), QSize(50, 25));
  EXPECT_EQ(testpics::sizeOf(out + "two.JPG"), QSize(25, 50));
  ASSERT_EQ(script->shown.size(), 1);  // the summary; no "是否转到该目录？" when unattended
  EXPECT_TRUE(script->shown[0].text.startsWith("共2个文件，成功转换2个，失败0个"));
}

// A picture whose short side scales below one pixel keeps one pixel: a
// 999 x 1 line at a long side of 300 becomes 300 x 1, alone and in a batch.
TEST_F(UnattendedRunTest, AShortSideBelowOnePixelKeepsOnePixel) {
  ASSERT_TRUE(testpics::write(dir.file("line.bmp"), 999, 1, "BMP"));
  ASSERT_TRUE(testpics::write(dir.file("post.png"), 2, 999, "PNG"));
  EXPECT_EQ(run({dir.file("line.bmp"), "/q90/lw300/r0"}), 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("line(300x1).JPG")), QSize(300, 1));
  EXPECT_EQ(run({dir.file("post.png"), "/q90/lw300/r0"}), 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("post(1x300).JPG")), QSize(1, 300));
  EXPECT_EQ(run({dir.file("line.bmp"), "/q90/w10%/h10%/r0"}), 0);  // 99.9 x 0.1
  EXPECT_EQ(testpics::sizeOf(dir.file("line(99x1).JPG")), QSize(99, 1));
  EXPECT_TRUE(script->shown.isEmpty());

  QDir().mkpath(dir.file("batch"));
  ASSERT_TRUE(testpics::write(dir.file("batch/line.bmp"), 999, 1, "BMP"));
  ASSERT_TRUE(testpics::write(dir.file("batch/wide.jpg"), 600, 400));
  BatchSizeMode mode;
  mode.mode = BatchSizeMode::LongestSide;
  mode.longSide = "300";
  EXPECT_EQ(run({dir.file("batch")}, mode), 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("batch/(Converted JPG Pic)/line.JPG")), QSize(300, 1));
  EXPECT_EQ(testpics::sizeOf(dir.file("batch/(Converted JPG Pic)/wide.JPG")), QSize(300, 200));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(script->shown[0].text.startsWith("共2个文件，成功转换2个，失败0个"));
  EXPECT_FALSE(QFile::exists(dir.file("batch/(Converted JPG Pic)/转换报告.ini")));
}

TEST_F(UnattendedRunTest, SameNamedPicturesNeverReplaceEachOthersOutput) {
  // a.jpg and a.png would both give a(40x30).JPG; a.bmp is no picture and
  // takes no name. The folder's list order decides: a.jpg keeps the name.
  dir.write("a.bmp", "not a picture");
  ASSERT_TRUE(testpics::gradient(80, 60).save(dir.file("a.jpg"), "JPG", 95));
  QImage blue(80, 60, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(dir.file("a.png")));

  EXPECT_EQ(run({dir.file("a.png"), "/q85/w40/h30/r0"}), 0);
  EXPECT_EQ(run({dir.file("a.jpg"), "/q85/w40/h30/r0"}), 0);
  EXPECT_EQ(run({dir.file("a.png"), "/q85/w40/h30/r0"}), 0);  // again: its own output is replaced
  EXPECT_EQ(QDir(dir.path()).entryList({"a(*"}), (QStringList{"a(40x30).JPG", "a(40x30)_2.JPG"}));
  EXPECT_GT(qBlue(QImage(dir.file("a(40x30)_2.JPG")).pixel(20, 15)), 240);
  EXPECT_LT(qBlue(QImage(dir.file("a(40x30).JPG")).pixel(20, 15)), 200);  // the gradient's middle
}

// The settings file's pixel limit holds for the run's engine: a picture just
// above it is refused from its header and leaves no output.
TEST_F(UnattendedRunTest, TheSettingsFilesPixelLimitHoldsForTheRun) {
  settings.write("图片缩图宝/mhResizerSet.ini", mh::gbk::encode(QStringLiteral("[公共参数]\r\n填充色=0\r\n像素上限=0.01\r\n")));
  ASSERT_TRUE(testpics::write(dir.file("at.jpg"), 100, 100));
  ASSERT_TRUE(testpics::write(dir.file("above.jpg"), 101, 100));
  EXPECT_EQ(run({dir.file("above.jpg"), "/q85/w50/h50/r0"}), 1);
  EXPECT_FALSE(QFile::exists(dir.file("above(50x50).JPG")));
  EXPECT_EQ(run({dir.file("at.jpg"), "/q85/w50/h50/r0"}), 0);
  EXPECT_EQ(testpics::sizeOf(dir.file("at(50x50).JPG")), QSize(50, 50));
}
