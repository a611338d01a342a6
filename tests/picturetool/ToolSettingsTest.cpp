// The picture tool's settings file: first run, saved values read back as GBK text, odd values and the pixel limit;
// the quality box's text and the output formats' words.
#include <gtest/gtest.h>

#include "PictureEngine.h"
#include "QualityText.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolSettings.h"
#include "ToolTitles.h"
#include "platform/Gbk.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

// Each test gets its own scratch folder, and a dialog script that records any box shown so a test
// can check that none appeared.
class ToolSettingsTest : public ::testing::Test {
 protected:
  ToolSettings settingsFile() const { return ToolSettings(dir.path() + "/图片缩图宝/"); }
  QString file() const { return dir.path() + "/图片缩图宝/mhResizerSet.ini"; }
  TempFolder dir;
  mh::DialogScript script;
};

// Loading with no file yet gives the defaults and writes a GBK file, with CRLF line ends, that
// holds only the section header and the fill colour entry.
TEST_F(ToolSettingsTest, FirstRunWritesOnlyTheButtonFaceColour) {
  const ConversionSettings loaded = settingsFile().load();
  EXPECT_FALSE(loaded.fillEdges);
  EXPECT_EQ(loaded.qualityText, "85");
  EXPECT_EQ(loaded.fillColour, kButtonFaceColour);
  EXPECT_EQ(mh::gbk::decode(dir.read("图片缩图宝/mhResizerSet.ini")), "[公共参数]\r\n填充色=-2147483633\r\n");
}

TEST_F(ToolSettingsTest, SavedValuesComeBackAsGbkText) {
  // The arguments come back as fillEdges, fillColour and qualityText. The last format is kept
  // apart and read back in lower case.
  settingsFile().save(true, 0x00336699, "72");
  settingsFile().saveLastFormat("PNG");
  const QByteArray bytes = dir.read("图片缩图宝/mhResizerSet.ini");
  EXPECT_TRUE(bytes.contains(mh::gbk::encode("[公共参数]")));
  EXPECT_TRUE(bytes.contains(mh::gbk::encode("保存质量=72")));
  // A folder path with no trailing separator must reach the same file.
  const ToolSettings again(dir.path() + "/图片缩图宝");  // without the final separator
  const ConversionSettings loaded = again.load();
  EXPECT_TRUE(loaded.fillEdges);
  EXPECT_EQ(loaded.fillColour, 0x00336699);
  EXPECT_EQ(loaded.qualityText, "72");
  EXPECT_EQ(loaded.format, OutputFormat::JpgByDefault);  // a run starts with no format chosen
  EXPECT_EQ(again.lastFormat(), "png");
}

// Entries that don't parse fall back to the first-run defaults quietly, with no warning box.
TEST_F(ToolSettingsTest, OddStoredValuesFallBackWithoutFailing) {
  dir.write("图片缩图宝/mhResizerSet.ini",
            mh::gbk::encode("[公共参数]\r\n填充空边=yes\r\n保存质量=abc\r\n填充色=blue\r\n"));
  const ConversionSettings loaded = settingsFile().load();
  EXPECT_FALSE(loaded.fillEdges);
  EXPECT_EQ(loaded.qualityText, "85");
  EXPECT_EQ(loaded.fillColour, kButtonFaceColour);
  EXPECT_TRUE(script->shown.isEmpty());
}

// The stored number counts millions of pixels: 250 gives 250,000,000 and 0.5 gives 500,000. A
// non-number, zero, a negative value or a missing entry all give 100,000,000.
TEST_F(ToolSettingsTest, PixelLimitIsReadInMillionsOfPixels) {
  struct Case {
    const char* stored;
    qint64 limit;
  } cases[] = {{"250", 250'000'000}, {"0.5", 500'000},    {"abc", 100'000'000},
               {"0", 100'000'000},   {"-3", 100'000'000}, {nullptr, 100'000'000}};
  for (const auto& c : cases) {
    // Each case rewrites the whole file, so no entry left by an earlier case can affect the next.
    QByteArray ini = "[公共参数]\r\n填充色=0\r\n";
    if (c.stored) ini += QByteArray("像素上限=") + c.stored + "\r\n";
    dir.write("图片缩图宝/mhResizerSet.ini", mh::gbk::encode(QString::fromUtf8(ini)));
    settingsFile().load();
    EXPECT_EQ(settingsFile().pixelLimit(), c.limit) << (c.stored ? c.stored : "missing");
  }
  // Loading writes no limit into the file (the last case had none).
  EXPECT_FALSE(mh::gbk::decode(dir.read("图片缩图宝/mhResizerSet.ini")).contains("像素上限"));
}

// Text above 100 is cut to its first two characters (101 to "10", 150 to "15", 1000 to "10"). Zero
// and negatives pass unchanged, and only a non-number raises the warning flag.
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

TEST(OutputFormatTest, MenuWordsNameTheFormatsAndNoChoiceIsUpperCaseJpg) {
  // Output names and folders carry these words: "a.JPG" and "(Converted JPG
  // Pic)" until a format is chosen, the menu's word after.
  EXPECT_EQ(formatWord(OutputFormat::JpgByDefault), "JPG");
  const struct { const char* word; OutputFormat format; } cases[] = {
      {"jpg", OutputFormat::Jpg}, {"png", OutputFormat::Png}, {"gif", OutputFormat::Gif}, {"bmp", OutputFormat::Bmp}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatWord(c.format), c.word);
    // formatOfWord matches words in any case. An unknown word or empty text gives no format.
    EXPECT_EQ(formatOfWord(QString::fromLatin1(c.word).toUpper()), c.format) << c.word;
  }
  EXPECT_EQ(formatOfWord("tif"), std::nullopt);
  EXPECT_EQ(formatOfWord(""), std::nullopt);
}
