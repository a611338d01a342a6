// The picture tool's batch conversion of a folder: outputs and their names, the summary and the failure report,
// and nothing made when the list is empty, given up, cancelled or the output folder cannot be made.
#include <gtest/gtest.h>

#include <QDir>

#include "BatchConverter.h"
#include "ShellOpener.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolTitles.h"
#include "common/IniSettings.h"
#include "platform/Gbk.h"
#include "platform/IniFile.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

// Answers the size mode with mode (nullopt: the user gives up) and keeps the
// caption it was asked with.
struct AnsweringHost : BatchHost {
  explicit AnsweringHost(std::optional<BatchSizeMode> answer = std::nullopt) : mode(std::move(answer)) {}
  std::optional<BatchSizeMode> askMode(const QString& c) override {
    caption = c;
    return mode;
  }
  bool progress(int, int, const QString&) override { return true; }
  void ended(const BatchOutcome&) override {}
  std::optional<BatchSizeMode> mode;
  QString caption;
};

class BatchConverterTest : public testpics::BatchFolderTest {
 protected:
  BatchConverterTest() : BatchFolderTest("相册 2024") {}
  static BatchSizeMode widthHeight(const char* w, const char* h) {
    BatchSizeMode m;
    m.mode = BatchSizeMode::WidthHeight;
    m.width = w;
    m.height = h;
    return m;
  }
};

// Damaged pictures and files that are no picture are counted as failed
// without a report; the report is made for a source that cannot be read
// alone, and then also names the outputs saved under another name.
TEST_F(BatchConverterTest, OnlySourcesThatCannotBeReadAreReported) {
  ASSERT_TRUE(testpics::write(in("a.jpg"), 300, 200));
  ASSERT_TRUE(testpics::write(in("a.png"), 200, 300, "PNG"));  // maps to a.JPG as well
  ASSERT_TRUE(testpics::write(in("b c.JPEG"), 640, 480));
  QByteArray cut = testpics::head(in("b c.JPEG"), 1 << 20);
  cut.truncate(cut.size() / 2);
  QFile f(in("cut.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(cut);
  f.close();
  dir.write("相册 2024/notes.txt", "hello");
  dir.write("相册 2024/README", "no dot: passed over");
  const QString outFolder = folder() + "/(Converted JPG Pic)/";
  const QString report = outFolder + "转换报告.ini";
  QDir().mkpath(outFolder);
  dir.write("相册 2024/(Converted JPG Pic)/转换报告.ini", "[old]\r\nx=1\r\n");

  QList<BatchEntry> entries = BatchFileList::fromFolder(folder(), "*.*", true);
  QStringList names;
  for (const auto& e : entries) names << e.name;
  ASSERT_EQ(names, (QStringList{"a.jpg", "a.png", "b c.JPEG", "cut.jpg", "notes.txt", "README"}));

  QStringList progress;
  auto out = BatchConverter::run(engine, folder(), entries, widthHeight("64", "48"), {},
                                 [&](int j, int n, const QString& name) {
                                   progress << QString("%1/%2 %3").arg(j).arg(n).arg(name);
                                   return true;
                                 });
  EXPECT_EQ(progress.first(), "1/6 a.jpg");
  EXPECT_EQ(progress.size(), 6);
  EXPECT_EQ(out.ticked, 6);
  EXPECT_EQ(out.converted, 3);
  EXPECT_EQ(out.outputFolder, outFolder);
  for (const char* name : {"a.JPG", "a_2.JPG", "b c.JPG"})
    EXPECT_EQ(testpics::sizeOf(outFolder + name), QSize(64, 48)) << name;
  EXPECT_FALSE(QFile::exists(outFolder + "cut.JPG"));
  EXPECT_FALSE(QFile::exists(outFolder + "notes.JPG"));
  EXPECT_TRUE(out.summary.startsWith("共6个文件，成功转换3个，失败3个\r\n压缩率："));
  EXPECT_TRUE(out.summary.contains("%，压缩质量：85\r\n转换前："));
  EXPECT_TRUE(out.summary.endsWith("秒。\r\n保存于：" + outFolder));
  // The old report went at the start, and no new one was made.
  EXPECT_FALSE(out.reportWritten);
  EXPECT_FALSE(QFile::exists(report));

  // Not all converted and no report: nothing opens but the folder offered.
  script->answers.enqueue(mh::Dialogs::Answer::Yes);
  BatchConverter::finish(out);
  EXPECT_EQ(opened, QStringList{outFolder});
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(script->shown[0].text.endsWith("\r\n\r\n是否转到该目录？\r\n"));

  // A file gone since the list was filled: the report names it, with the
  // outputs saved under another name and the summary.
  entries.insert(3, BatchEntry{"gone.jpg", true});
  out = BatchConverter::run(engine, folder(), entries, widthHeight("64", "48"), {});
  EXPECT_EQ(out.converted, 3);
  ASSERT_TRUE(out.reportWritten);
  EXPECT_EQ(mh::IniFile::sections(report), (QStringList{"转换失败详单", "重名另存", "小结"}));
  EXPECT_EQ(mh::IniFile::entries(report, "转换失败详单").size(), 1);
  EXPECT_EQ(mh::ReadIniValue("转换失败详单", "F4", report), "gone.jpg");
  EXPECT_EQ(mh::ReadIniValue("重名另存", "F2", report), "a.png 另存为 a_2.JPG");
  EXPECT_EQ(mh::ReadIniValue("小结", "报告文件地址", report), outFolder);
  EXPECT_TRUE(mh::ReadIniValue("小结", "信息", report).startsWith("共7个文件，成功转换3个，失败4个"));
  EXPECT_TRUE(mh::gbk::decode(testpics::head(report, 4096)).contains("[转换失败详单]"));
  opened.clear();
  script->answers.enqueue(mh::Dialogs::Answer::No);
  BatchConverter::finish(out);
  EXPECT_EQ(opened, QStringList{report});
}

TEST_F(BatchConverterTest, AFileGoneSinceListingEndsTheAllFailedWay) {
  const QList<BatchEntry> entries{{"gone.jpg", true}};
  const auto out = BatchConverter::run(engine, folder(), entries, widthHeight("10", "10"), {});
  EXPECT_TRUE(out.allFailed);
  EXPECT_TRUE(out.summary.endsWith("转换后：0K，未保存"));
  EXPECT_EQ(mh::ReadIniValue("转换失败详单", "F1", out.reportFile), "gone.jpg");
  BatchConverter::finish(out, true);
  EXPECT_EQ(opened, QStringList{out.reportFile});
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST_F(BatchConverterTest, EmptyUntickedGiveUpAndCancelCreateNothing) {
  AnsweringHost givesUp;
  BatchConverter::start(engine, folder(), {}, {}, givesUp);
  BatchConverter::start(engine, folder(), {{"a.jpg", false}}, {}, givesUp);
  EXPECT_EQ(script->messages(), (QStringList{"这个目录下没有可转换的文件\r\n\r\n" + folder(),
                                             "还没选择这个目录下待转换的文件～～\r\n\r\n" + folder()}));
  EXPECT_EQ(script->shown[0].title, "snapscale");

  ASSERT_TRUE(testpics::write(in("a.jpg"), 30, 20));
  BatchConverter::start(engine, folder(), {{"a.jpg", true}, {"b.jpg", false}}, {}, givesUp);
  EXPECT_EQ(givesUp.caption, "即将对1个文件进行批量转换");
  EXPECT_FALSE(QDir(folder() + "/(Converted JPG Pic)").exists());

  ConversionSettings png;
  png.format = OutputFormat::Png;
  const auto out = BatchConverter::run(engine, folder(), {{"a.jpg", true}}, widthHeight("10", "10"), png,
                                       [](int, int, const QString&) { return false; });
  EXPECT_TRUE(out.cancelled);
  EXPECT_EQ(out.converted, 0);
  EXPECT_EQ(out.outputFolder, folder() + "/(Converted png Pic)/");
  EXPECT_FALSE(QDir(out.outputFolder).exists());
}

TEST_F(BatchConverterTest, AnOutputFolderThatCannotBeMadeStopsTheBatchWithOneMessage) {
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) ASSERT_TRUE(testpics::write(in(name), 60, 40));
  // A file where the output folder should go: no user, root included, can
  // make the folder there.
  dir.write("相册 2024/(Converted JPG Pic)", "in the way");
  AnsweringHost host(widthHeight("30", "20"));
  const auto outcome =
      BatchConverter::start(engine, folder(), {{"1.jpg", true}, {"2.jpg", true}, {"3.jpg", true}}, {}, host);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->writeFailed);
  EXPECT_EQ(outcome->converted, 0);
  ASSERT_EQ(script->shown.size(), 1) << script->messages().join("|").toStdString();
  EXPECT_TRUE(script->shown[0].text.contains("(Converted JPG Pic)/"));
  EXPECT_EQ(script->shown[0].icon, mh::Dialogs::Icon::Critical);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BatchConverterTest, ALaterBatchNeverReplacesTheOutputOfAnotherFileWithTheSameName) {
  QImage blue(60, 40, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(in("a.png")));
  QImage red(60, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(in("a.jpg"), "JPG", 95));
  const QString outFolder = folder() + "/(Converted JPG Pic)/";

  // Only a.png ticked: a.jpg, first in the list, keeps a.JPG for itself.
  auto out = BatchConverter::run(engine, folder(), {{"a.jpg", false}, {"a.png", true}}, widthHeight("30", "20"), {});
  EXPECT_EQ(out.converted, 1);
  EXPECT_EQ(out.renamed, QStringList{"a.png 另存为 a_2.JPG"});
  out = BatchConverter::run(engine, folder(), {{"a.jpg", true}, {"a.png", false}}, widthHeight("30", "20"), {});
  EXPECT_EQ(out.converted, 1);
  EXPECT_TRUE(out.renamed.isEmpty());
  EXPECT_EQ(QDir(outFolder).entryList({"*.JPG"}), (QStringList{"a.JPG", "a_2.JPG"}));
  EXPECT_GT(qBlue(QImage(outFolder + "a_2.JPG").pixel(15, 10)), 200);
  EXPECT_GT(qRed(QImage(outFolder + "a.JPG").pixel(15, 10)), 200);
}
