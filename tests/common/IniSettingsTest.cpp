// Reading and writing Set.ini and the other GBK settings files: missing and blank keys, cut long values, keys in
// any case, untouched lines kept byte for byte, and a file that cannot be read never overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "TempFolder.h"
#include "common/IniSettings.h"
#include "platform/Gbk.h"
#include "platform/PathRules.h"

using namespace mh;

class IniSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { paths::setProgramFolder(dir.path()); }
  void TearDown() override { paths::setProgramFolder(QString()); }
  TempFolder dir;
};

TEST_F(IniSettingsTest, BlankKeyReadsEmptyWithoutTouchingTheFile) {
  EXPECT_EQ(ReadIniValue("公共参数", "   "), "");
  EXPECT_FALSE(QFile::exists(dir.file("Set.ini")));
}

TEST_F(IniSettingsTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(ReadIniValue("公共参数", "皮肤"), "");
  ASSERT_TRUE(WriteIniValue("公共参数", "皮肤", "默认皮肤"));
  EXPECT_EQ(ReadIniValue("公司参数", "皮肤"), "");
  EXPECT_EQ(ReadIniValue("公共参数", "水印"), "");
  EXPECT_EQ(ReadIniValue("x", "y", dir.file("nowhere/none.ini")), "");
}

TEST_F(IniSettingsTest, BlankValueSectionOrKeyIsRefusedAndKeepsTheOldValue) {
  ASSERT_TRUE(WriteIniValue("公共参数", "皮肤", "默认皮肤"));
  struct Case { const char* section; const char* key; const char* value; } cases[] = {
      {"公共参数", "皮肤", "  "}, {"公共参数", "皮肤", ""}, {" ", "皮肤", "x"}, {"公共参数", "", "x"}};
  for (const auto& c : cases) EXPECT_FALSE(WriteIniValue(c.section, c.key, c.value)) << c.section << c.key;
  EXPECT_EQ(ReadIniValue("公共参数", "皮肤"), "默认皮肤");
}

TEST_F(IniSettingsTest, FirstWriteCreatesSetIniAsGbkText) {
  ASSERT_TRUE(WriteIniValue("公共参数", "皮肤", "默认皮肤"));
  const QByteArray bytes = dir.read("Set.ini");
  EXPECT_TRUE(bytes.contains(gbk::encode("[公共参数]")));
  EXPECT_TRUE(bytes.contains(gbk::encode("皮肤=默认皮肤")));
  EXPECT_EQ(ReadIniValue("公共参数", "皮肤", dir.file("Set.ini")), "默认皮肤");
  EXPECT_EQ(ReadIniValue("公共参数", "皮肤", dir.path() + "\\Set.ini"), "默认皮肤");
}

TEST_F(IniSettingsTest, LeadingAndTrailingBlanksOfAValueAreKept) {
  ASSERT_TRUE(WriteIniValue("公司参数", "名称", "  本单位 "));
  EXPECT_EQ(ReadIniValue("公司参数", "名称"), "  本单位 ");
}

TEST_F(IniSettingsTest, LongValuesAreCutAt127BytesOnAWholeCharacter) {
  ASSERT_TRUE(WriteIniValue("s", "ascii", QString(200, 'x')));
  EXPECT_EQ(ReadIniValue("s", "ascii"), QString(127, 'x'));
  ASSERT_TRUE(WriteIniValue("s", "chinese", QString(100, QChar(0x4E2D))));  // 中
  EXPECT_EQ(ReadIniValue("s", "chinese"), QString(63, QChar(0x4E2D)));
  ASSERT_TRUE(WriteIniValue("s", "mixed", "a" + QString(100, QChar(0x4E2D))));
  EXPECT_EQ(ReadIniValue("s", "mixed"), "a" + QString(63, QChar(0x4E2D)));
}

TEST_F(IniSettingsTest, SectionsAndKeysMatchWithoutRegardToCase) {
  dir.write("set.ini", "[Evir]\r\nAbC=Y\r\n");
  EXPECT_EQ(ReadIniValue("EVIR", "abc"), "Y");
  ASSERT_TRUE(WriteIniValue("evir", "ABC", "N"));
  EXPECT_EQ(dir.read("set.ini"), "[Evir]\r\nABC=N\r\n");
  EXPECT_FALSE(QFile::exists(dir.file("Set.ini")) && !QFile::exists(dir.file("set.ini")));
}

TEST_F(IniSettingsTest, OtherLinesAreKeptByteForByte) {
  const QByteArray original = "; comment\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n";
  dir.write("Set.ini", original);
  ASSERT_TRUE(WriteIniValue("A", "z", "3"));
  EXPECT_EQ(dir.read("Set.ini"), "; comment\r\n[A]\r\nx = 1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
  DeleteIniKey("A", "z");
  EXPECT_EQ(dir.read("Set.ini"), original);
}

TEST_F(IniSettingsTest, DeletingAMissingKeyChangesNothing) {
  DeleteIniKey("A", "nothing");
  EXPECT_FALSE(QFile::exists(dir.file("Set.ini")));
  dir.write("Set.ini", "[A]\r\nx=1\r\n");
  DeleteIniKey("A", "nothing");
  DeleteIniKey("B", "x");
  EXPECT_EQ(dir.read("Set.ini"), "[A]\r\nx=1\r\n");
}

TEST_F(IniSettingsTest, ChineseKeysAndValuesRoundTripInGbk) {
  const QString file = dir.file("billsort.ini");
  ASSERT_TRUE(WriteIniValue("票据种类", "A", "增值税发票", file));
  ASSERT_TRUE(WriteIniValue("票据种类", "银行", "支票与进账单", file));
  EXPECT_EQ(ReadIniValue("票据种类", "银行", file), "支票与进账单");
  EXPECT_EQ(gbk::decode(dir.read("billsort.ini")), "[票据种类]\r\nA=增值税发票\r\n银行=支票与进账单\r\n");
}

namespace {

// Runs body in a child process under an ordinary user id when the tests run
// as root (as they do in CI), where no permission would stop a read; as an
// ordinary user it runs in this process. Returns false when the child failed.
bool runUnprivileged(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return true;
  }
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(IniSettingsTest, AFileThatCannotBeReadIsNotOverwritten) {
  const QByteArray original = "[A]\r\nx=1\r\n";
  dir.write("Set.ini", original);
  const QByteArray file = QFile::encodeName(dir.file("Set.ini"));
  if (geteuid() == 0) {
    // The unprivileged writer owns the file and may write the folder, but
    // may not read the file.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_EQ(chown(file.constData(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(file.constData(), 0200), 0);
  ASSERT_TRUE(runUnprivileged([] {
    WriteIniValue("A", "y", "2");
    DeleteIniKey("A", "x");
  }));
  ASSERT_EQ(chmod(file.constData(), 0600), 0);
  EXPECT_EQ(dir.read("Set.ini"), original);
}
