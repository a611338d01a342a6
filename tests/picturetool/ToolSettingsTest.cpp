#include <gtest/gtest.h>

#include "PictureEngine.h"
#include "QualityText.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolGlobals.h"
#include "ToolSettings.h"
#include "platform/Gbk.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

class ToolSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { gSettingsFolder = dir.path() + "/图片缩图宝/"; }
  QString file() const { return dir.path() + "/图片缩图宝/mhResizerSet.ini"; }
  testpics::ToolStateGuard state;
  TempFolder dir;
  mh::DialogScript script;
};

TEST_F(ToolSettingsTest, FirstRunWritesOnlyTheButtonFaceColour) {
  ToolSettings::load();
  EXPECT_FALSE(gFillEdges);
  EXPECT_EQ(gQualityText, "85");
  EXPECT_EQ(gFillColour, kButtonFaceColour);
  EXPECT_EQ(mh::gbk::decode(dir.read("图片缩图宝/mhResizerSet.ini")), "[公共参数]\r\n填充色=-2147483633\r\n");
}

TEST_F(ToolSettingsTest, SavedValuesComeBackAsGbkText) {
  ToolSettings::save(true, 0x00336699, "72");
  ToolSettings::saveLastFormat("PNG");
  const QByteArray bytes = dir.read("图片缩图宝/mhResizerSet.ini");
  EXPECT_TRUE(bytes.contains(mh::gbk::encode("[公共参数]")));
  EXPECT_TRUE(bytes.contains(mh::gbk::encode("保存质量=72")));
  ResetToolState();
  gSettingsFolder = dir.path() + "/图片缩图宝";  // without the final separator
  ToolSettings::load();
  EXPECT_TRUE(gFillEdges);
  EXPECT_EQ(gFillColour, 0x00336699);
  EXPECT_EQ(gQualityText, "72");
  EXPECT_EQ(ToolSettings::lastFormat(), "png");
}

TEST_F(ToolSettingsTest, OddStoredValuesFallBackWithoutFailing) {
  dir.write("图片缩图宝/mhResizerSet.ini",
            mh::gbk::encode("[公共参数]\r\n填充空边=yes\r\n保存质量=abc\r\n填充色=blue\r\n"));
  ToolSettings::load();
  EXPECT_FALSE(gFillEdges);
  EXPECT_EQ(gQualityText, "85");
  EXPECT_EQ(gFillColour, kButtonFaceColour);
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST_F(ToolSettingsTest, PixelLimitIsReadInMillionsOfPixels) {
  struct Case {
    const char* stored;
    qint64 limit;
  } cases[] = {{"250", 250'000'000}, {"0.5", 500'000},    {"abc", 100'000'000},
               {"0", 100'000'000},   {"-3", 100'000'000}, {nullptr, 100'000'000}};
  for (const auto& c : cases) {
    QByteArray ini = "[公共参数]\r\n填充色=0\r\n";
    if (c.stored) ini += QByteArray("像素上限=") + c.stored + "\r\n";
    dir.write("图片缩图宝/mhResizerSet.ini", mh::gbk::encode(QString::fromUtf8(ini)));
    PictureEngine::setPixelLimit(1);
    ToolSettings::load();
    EXPECT_EQ(PictureEngine::pixelLimit(), c.limit) << (c.stored ? c.stored : "missing");
  }
  // Loading writes no limit into the file (the last case had none).
  EXPECT_FALSE(mh::gbk::decode(dir.read("图片缩图宝/mhResizerSet.ini")).contains("像素上限"));
}

TEST(QualityTextTest, OutOfRangeIsCutAndNonNumbersWarn) {
  struct Case { const char* typed; const char* text; bool warn; } cases[] = {
      {"100", "100", false}, {"101", "10", false}, {"150", "15", false}, {"1000", "10", false},
      {"0", "0", false},     {"-5", "-5", false},  {"abc", "abc", true}, {"85", "85", false}};
  for (const auto& c : cases) {
    const auto o = QualityText::apply(c.typed);
    EXPECT_EQ(o.text, c.text) << c.typed;
    EXPECT_EQ(o.notANumber, c.warn) << c.typed;
  }
}
