// The picture tool's command line: the path and switches taken apart in every form, the sizes and quality they
// set, wrong or unusable switches, and the output's name beside its source.
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolTitles.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

class CommandLineTest : public ::testing::Test {
 protected:
  TempFolder dir;
  // Records every dialog the code under test shows; the tests read its shown list and messages
  // instead of answering boxes.
  mh::DialogScript script;
  mh::snapscale::PictureEngine engine = testpics::windowEngine();
};

TEST_F(CommandLineTest, PathAndSwitchesAreTakenApartInEveryForm) {
  dir.write("我的 图片/a b.jpg", "x");
  const QString spaced = dir.file("我的 图片/a b.jpg");
  const QString folder = dir.file("我的 图片");
  // Each case gives the raw arguments and the path and switch string expected after splitting; in
  // every case the switches come back joined into one string, however they were passed.
  struct Case { QStringList args; QString path, switches; } cases[] = {
      // the main program's logo call, arguments kept apart
      {{"/opt/mh/skin/CORP_LOGO.jpg", "/q85/w80/h54/r0"}, "/opt/mh/skin/CORP_LOGO.jpg", "/q85/w80/h54/r0"},
      // one Windows-style line with the path in quotes
      {{"\"" + spaced + "\" /Q85/W1200/H800/R1"}, spaced, "/Q85/W1200/H800/R1"},
      {{"\"" + spaced + "\"", "/q90/lw800/r0"}, spaced, "/q90/lw800/r0"},
      // a path with blanks split apart by a shell, switches as separate words
      {spaced.split(' ') + QStringList{"/q85", "/w80", "/h54", "/r0"}, spaced, "/q85/w80/h54/r0"},
      // lone paths: existing with blanks, quoted, a folder with its final "/"
      {spaced.split(' '), spaced, ""},
      {{"\"" + spaced + "\""}, spaced, ""},
      {{folder + "/"}, folder + "/", ""},
      // an opening quote never closed is dropped; so is the closing one of a lost opening one
      {{"\"" + spaced + " /q85/w80/h54/r0"}, spaced, "/q85/w80/h54/r0"},
      {{"\"" + spaced}, spaced, ""},
      {{"/tmp/lost quote.jpg\""}, "/tmp/lost quote.jpg", ""},
      // a lone path that names nothing stays a path
      {{"/tmp/nothing here.jpg"}, "/tmp/nothing here.jpg", ""},
      {{}, "", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = CommandLine::split(c.args);
    EXPECT_EQ(line.path, c.path) << c.args.join('|').toStdString();
    EXPECT_EQ(line.switches, c.switches) << c.args.join('|').toStdString();
  }
}

// A pixel value goes into its box, and a percentage leaves that box at 0. A percentage up to 100
// fills the percent box, one above 100 the factor instead (h150% gives 1.5 while the box keeps
// 50). Widths above the cap shrink to 16000, and a long-side percentage sets both factors (25%
// gives 0.25 each).
TEST_F(CommandLineTest, SwitchesSetQualitySizesFactorsAndTheReportFlag) {
  struct Case {
    QString switches;
    QString quality, width, height, widthPercent, heightPercent;
    double widthFactor, heightFactor;
    int longSide;
    bool report;
  } cases[] = {
      {"/q85/w80/h54/r0", "85", "80", "54", "50", "50", 0, 0, 0, false},
      {"/Q85/W1200/H800/R1", "85", "1200", "800", "50", "50", 0, 0, 0, true},
      {"/q70/w50%/h54/r1", "70", "0", "54", "50", "50", 0, 0, 0, true},
      {"/q70/w30%/h150%/r0", "70", "0", "0", "30", "50", 0, 1.5, 0, false},
      {"/q85/w20000/h10/r0", "85", "16000", "10", "50", "50", 0, 0, 0, false},
      {"/q85/w1e3/h+54/r1", "85", "1000", "54", "50", "50", 0, 0, 0, true},  // boxes hold the numbers used
      {"/q90/lw800/r0", "90", "0", "0", "50", "50", 0, 0, 800, false},
      {"/q90/lw25%/r1", "90", "0", "0", "50", "50", 0.25, 0.25, 0, true},
  };
  for (const auto& c : cases) {
    SizeBoxes boxes;
    CommandSizes sizes;
    ConversionSettings settings;
    bool report = false;
    // An empty return means the switches were accepted.
    EXPECT_EQ(CommandLine::parseCommandLine(c.switches, boxes, sizes, settings, report), "") << c.switches.toStdString();
    EXPECT_EQ(settings.qualityText, c.quality) << c.switches.toStdString();
    EXPECT_EQ(boxes.width, c.width) << c.switches.toStdString();
    EXPECT_EQ(boxes.height, c.height) << c.switches.toStdString();
    EXPECT_EQ(boxes.widthPercent, c.widthPercent) << c.switches.toStdString();
    EXPECT_EQ(boxes.heightPercent, c.heightPercent) << c.switches.toStdString();
    EXPECT_DOUBLE_EQ(sizes.widthFactor, c.widthFactor) << c.switches.toStdString();
    EXPECT_DOUBLE_EQ(sizes.heightFactor, c.heightFactor) << c.switches.toStdString();
    EXPECT_EQ(sizes.longSide, c.longSide) << c.switches.toStdString();
    EXPECT_EQ(report, c.report) << c.switches.toStdString();
  }
  // None of these valid strings shows a box.
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST_F(CommandLineTest, WrongCountWarnsAndUnreadableValuesFail) {
  SizeBoxes boxes;
  CommandSizes sizes;
  ConversionSettings settings;
  // Starts true so the test can see a wrong count clear the report flag.
  bool report = true;
  // Two switches instead of four: parsing still succeeds, shows one warning naming the string, and
  // leaves the width box at 0.
  EXPECT_EQ(CommandLine::parseCommandLine("/q85/w800", boxes, sizes, settings, report), "");
  EXPECT_FALSE(report);
  ASSERT_EQ(script->messages(), QStringList{"调用参数不正确：/q85/w800"});
  EXPECT_EQ(script->shown[0].icon, mh::Dialogs::Icon::Warning);
  EXPECT_EQ(boxes.width, "0");

  // A value the tool cannot use is refused with the tool's own words and the
  // switch as typed, before anything is put in force.
  struct Bad {
    const char* switches;
    const char* words;
    const char* named;
  };
  for (const Bad& bad : {Bad{"/q85/lwabc/r0", "像素值必须是整数！", "/lwabc"},
                         Bad{"/q85/abc/r1", "像素值必须是整数！", "/abc"},
                         Bad{"/q85/wabc%/h5/r0", "请输入 大于0 的小数 或者 整数！", "/wabc%"},
                         Bad{"/q85/w-5%/h5/r0", "请输入 大于0 的小数 或者 整数！", "/w-5%"},
                         Bad{"/q85/wabc/h5/r0", "像素值必须是整数！", "/wabc"},
                         Bad{"/q85/w-5/h5/r0", "像素值必须是整数！", "/w-5"},
                         Bad{"/q85/w80.5/h5/r0", "像素值必须是整数！", "/w80.5"},
                         Bad{"/qabc/w80/h54/r0", "图像质量(1-100)请输入数字：", "/qabc"},
                         Bad{"/q0/w80/h54/r0", "图像质量必须是1到100之间的整数：", "/q0"},
                         Bad{"/q-5/w80/h54/r0", "图像质量必须是1到100之间的整数：", "/q-5"},
                         Bad{"/q150/w80/h54/r0", "图像质量必须是1到100之间的整数：", "/q150"},
                         Bad{"/qabc/lw800/r0", "图像质量(1-100)请输入数字：", "/qabc"}}) {
    // Fresh objects for each case, so any value applied before the refusal would show in the
    // checks below; quality stays at its default 85.
    SizeBoxes b;
    CommandSizes badSizes;
    ConversionSettings badSettings;
    const QString failure = CommandLine::parseCommandLine(bad.switches, b, badSizes, badSettings, report);
    EXPECT_TRUE(failure.startsWith(QString::fromUtf8(bad.words))) << bad.switches << " " << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QString::fromUtf8(bad.named))) << bad.switches << " " << failure.toStdString();
    EXPECT_EQ(badSettings.qualityText, "85") << bad.switches;
    EXPECT_EQ(b.width, "0") << bad.switches;
    EXPECT_EQ(badSizes.longSide, 0) << bad.switches;
  }
  // Refused values come back as text only, so the single box is the wrong-count warning.
  EXPECT_EQ(script->shown.size(), 1) << "only the wrong count shows a box here";
}

TEST_F(CommandLineTest, OpeningAPictureFillsTheBoxesFromTheSwitches) {
  // w50% of 3000 gives 1500, and w150% gives 4500 through the factor. lw800 sets the long side to
  // 800 and scales the other by the same ratio (4000x3000 to 800x600). The wrong count falls back
  // to half the picture with the fraction dropped (1001x667 to 500x333).
  struct Case { QString switches; int w, h; QString width, height; } cases[] = {
      {"/q85/w50%/h54/r0", 3000, 2000, "1500", "54"},
      {"/q85/w150%/h54/r0", 3000, 2000, "4500", "54"},
      {"/q85/w29%/h29%/r0", 100, 100, "29", "29"},
      {"/q90/lw800/r0", 4000, 3000, "800", "600"},
      {"/q90/lw800/r0", 3000, 4000, "600", "800"},
      {"/q90/lw25%/r1", 4000, 3000, "1000", "750"},
      {"/q85/w800", 1001, 667, "500", "333"},  // wrong count: start-up sizes, half the picture
  };
  for (const auto& c : cases) {
    SizeBoxes boxes;
    CommandSizes sizes;
    ConversionSettings settings;
    bool report = false;
    ASSERT_EQ(CommandLine::parseCommandLine(c.switches, boxes, sizes, settings, report), "");
    // The boxes take their final pixel values only here, once the picture's own width and height
    // are known.
    SingleConversion::fillSizeBoxes(boxes, c.w, c.h, sizes);
    EXPECT_EQ(boxes.width, c.width) << c.switches.toStdString() << " " << c.w << "x" << c.h;
    EXPECT_EQ(boxes.height, c.height) << c.switches.toStdString() << " " << c.w << "x" << c.h;
  }
}

// The output keeps the source's folder and its name up to the last dot of the file name, adds the
// size in brackets, and takes the format text as extension with its case kept; a dot in the folder
// name is not taken as one.
TEST(SingleConversionNames, OutputLiesBesideTheSourceWithItsSize) {
  struct Case { const char* source; const char* w; const char* h; const char* format; const char* out; } cases[] = {
      {"/tmp/CORP_LOGO.jpg", "80", "54", "JPG", "/tmp/CORP_LOGO(80x54).JPG"},
      {"/p/IMG.1.jpeg", "640", "480", "png", "/p/IMG.1(640x480).png"},
      {"/my.pics/scan", "100", "50", "JPG", "/my.pics/scan(100x50).JPG"},  // a folder's "." is no extension
      {"/照片 集/夏天.JPG", "8", "6", "JPG", "/照片 集/夏天(8x6).JPG"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SingleConversion::outputPath(c.source, c.w, c.h, c.format), c.out) << c.source;
}
