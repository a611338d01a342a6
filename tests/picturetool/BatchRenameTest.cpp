// The picture tool's batch renaming: numbering and the new names, copying into a new folder or renaming in place
// without ever replacing a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "BatchRenamer.h"
#include "RenameNumbering.h"
#include "TempFolder.h"

using namespace mh::snapscale;

// Both lastNumber results fit the start plus the product of the other two numbers: 1 + 10 × 1 = 11
// and 9 + 2 × 2 = 13. Blanks round the start are ignored, and an unreadable or empty start gives
// an empty string, which preview then leaves out between prefix and suffix.
TEST(RenameNumberingTest, NumbersMasksAndExtensions) {
  EXPECT_EQ(RenameNumbering::zeroMask("123"), "000");
  EXPECT_EQ(RenameNumbering::zeroMask(""), "");
  EXPECT_EQ(RenameNumbering::lastNumber("1", 10, 1), "11");
  EXPECT_EQ(RenameNumbering::lastNumber(" 9 ", 2, 2), "13");
  EXPECT_EQ(RenameNumbering::lastNumber("abc", 2, 2), "");
  EXPECT_EQ(RenameNumbering::lastNumber("", 2, 2), "");
  EXPECT_EQ(RenameNumbering::preview("IMG_", "9", 2, 2, "_x"), "IMG_13_x");
  EXPECT_EQ(RenameNumbering::preview("IMG_", "x", 2, 2, "_x"), "IMG__x");
  struct Case {
    QString old;
    double number;
    QString expected;
  };
  // Only the part after the last dot is kept as the extension, so archive.tar.gz keeps .gz, while
  // a name whose only dot comes first gets none.
  for (const Case& c : {Case{"a.jpg", 2, "2.jpg"}, Case{"b.png", 3, "3.png"}, Case{"c", 4, "4"},
                        Case{"archive.tar.gz", 9, "9.gz"}, Case{".hidden", 10, "10"}, Case{"x.jpg", 2.5, "002.jpg"},
                        Case{"x.jpg", -3, "-03.jpg"}, Case{"x.jpg", 0, "0.jpg"}})
    EXPECT_EQ(RenameNumbering::newName(c.old, "", c.number, ""), c.expected) << c.old.toStdString() << c.number;
  // A slash or a NUL character makes an affix unusable; non-ASCII letters do not.
  EXPECT_TRUE(RenameNumbering::unusableAffix("a/b"));
  EXPECT_TRUE(RenameNumbering::unusableAffix(QString("a") + QChar(0)));
  EXPECT_FALSE(RenameNumbering::unusableAffix("照片_"));
}

class BatchRenamerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each file holds its own name, so a later read shows which source landed where; d.jpg exists
    // but is never listed.
    for (const char* name : {"a.jpg", "b.png", "c", "d.jpg"}) dir.write(name, name);
  }
  BatchRenamer::Request request(bool copy) {
    BatchRenamer::Request r;
    r.folder = dir.path();
    // skip.jpg is unticked and gone.jpg is ticked but absent from disk, covering both ways an
    // entry may go unrenamed.
    r.entries = {{"a.jpg", true}, {"skip.jpg", false}, {"b.png", true}, {"gone.jpg", true}, {"c", true}};
    r.copyMode = copy;
    r.now = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    return r;
  }
  TempFolder dir;
};

TEST_F(BatchRenamerTest, CopyModeLeavesSourcesAndUsesANewFolder) {
  // The expected name is the date of now followed by hour, minute and second without padding (9,
  // 7, 3 give 973); with that folder taken, the run adds _2.
  QDir().mkpath(dir.file("MHSTB_Rename_20240305973"));  // taken already: never reused
  const auto out = BatchRenamer::run(request(true));
  EXPECT_EQ(out.copyFolder, dir.file("MHSTB_Rename_20240305973_2/"));
  EXPECT_EQ(out.done, 3);
  // The vanished file used up number 4; the unticked one none.
  EXPECT_EQ(QDir(out.copyFolder).entryList(QDir::Files), (QStringList{"2.jpg", "3.png", "5"}));
  EXPECT_EQ(dir.read("MHSTB_Rename_20240305973_2/5"), "c");
  for (const char* name : {"a.jpg", "b.png", "c"}) EXPECT_TRUE(QFile::exists(dir.file(name))) << name;
}

TEST_F(BatchRenamerTest, MoveModeNeverReplacesAFile) {
  // b.png is the third entry and gets number 3, so this file blocks its rename and its content
  // must survive.
  dir.write("3.png", "older");  // the new name of b.png is taken
  const auto out = BatchRenamer::run(request(false));
  EXPECT_EQ(out.done, 2);
  EXPECT_EQ(out.clashes, 1);
  // The box names the file left as it was.
  EXPECT_EQ(BatchRenamer::summary(out, false, dir.path()),
            "完成了2个文件的重新命名。\r\n1个文件的新名称已被占用，未改名：b.png");
  EXPECT_EQ(dir.read("2.jpg"), "a.jpg");
  EXPECT_EQ(dir.read("5"), "c");
  EXPECT_EQ(dir.read("3.png"), "older");
  EXPECT_EQ(dir.read("b.png"), "b.png");
  EXPECT_TRUE(QDir(out.copyFolder).exists()) << "move mode leaves its empty copy folder";
}
