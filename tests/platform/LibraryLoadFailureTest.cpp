// Why the loader refused a library, told in Chinese and naming the library: each common cause made for real and
// loaded, the text compared whole, and no word of the loader's English left over.
#include "LibraryLoadFailure.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "TempFolder.h"

namespace {

// A copy of a built library, with bytes changed where asked.
void copyWith(const QString& from, const QString& to, const std::function<void(QByteArray&)>& change = {}) {
  QFile in(from);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  if (change) change(bytes);
  QFile out(to);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
}

quint16 ownMachine() {
  QFile self("/proc/self/exe");
  self.open(QIODevice::ReadOnly);
  const QByteArray start = self.read(20);
  return quint16(uchar(start[18]) | uchar(start[19]) << 8);
}

QString failureOf(const QString& path) {
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle) {
    dlclose(handle);
    return QString();
  }
  return mh::LibraryLoadFailure(path, dlerror());
}

}  // namespace

TEST(LibraryLoadFailure, EachCommonCauseInChineseNamingTheLibrary) {
  TempFolder dir;
  struct Case {
    const char* file;
    std::function<void(const QString& path)> make;
    QString expected;
    QStringList names;  // the ASCII the text may hold
  };
  const quint16 otherMachine = ownMachine() == EM_ARM ? EM_X86_64 : EM_ARM;
  const QList<Case> cases = {
      {"libbroken.so", [&](const QString& p) { dir.write(QFileInfo(p).fileName(), "not an ELF file"); },
       "libbroken.so 不是可以加载的库文件（文件已损坏，或根本不是库）", {"libbroken.so"}},
      {"libshort.so", [&](const QString& p) { dir.write(QFileInfo(p).fileName(), "\x7f" "ELF"); },
       "libshort.so 不是可以加载的库文件（文件已损坏，或根本不是库）", {"libshort.so"}},
      {"lib32.so", [](const QString& p) { copyWith(MH_NEEDING_SO, p, [](QByteArray& b) { b[EI_CLASS] = ELFCLASS32; }); },
       "lib32.so 是为另一种位数（32位或64位）的系统编译的，本机不能使用", {"lib32.so"}},
      {"libarm.so",
       [&](const QString& p) {
         copyWith(MH_NEEDING_SO, p, [&](QByteArray& b) {
           b[18] = char(otherMachine & 0xff);
           b[19] = char(otherMachine >> 8);
         });
       },
       "libarm.so 是为另一种处理器编译的，本机不能使用", {"libarm.so"}},
      {"libneeds.so", [](const QString& p) { copyWith(MH_NEEDING_SO, p); },
       QString("libneeds.so 需要的库 %1 找不到").arg(MH_NEEDED_SO_NAME), {"libneeds.so", MH_NEEDED_SO_NAME}},
      {"libunresolved.so", [](const QString& p) { copyWith(MH_UNRESOLVED_SO, p); },
       "libunresolved.so 要用的 mh_function_no_library_has 在本机的库中找不到（它需要的库版本不符）",
       {"libunresolved.so", "mh_function_no_library_has"}},
      {"libgone.so", [](const QString&) {}, "找不到库文件 libgone.so", {"libgone.so"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.file(c.file);
    c.make(path);
    const QString text = failureOf(path);
    EXPECT_EQ(text, c.expected);
    QString rest = text;
    for (const QString& name : c.names) rest.remove(name);
    EXPECT_FALSE(rest.contains(QRegularExpression("[A-Za-z]"))) << rest.toStdString();
  }
}

TEST(LibraryLoadFailure, ALibraryTheUserMayNotReadIsNamedSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder dir;
  const QString path = dir.file("libsecret.so");
  copyWith(MH_UNRESOLVED_SO, path);
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  EXPECT_EQ(failureOf(path), "无法读取 libsecret.so：没有访问权限");
}

// Asked for by soname, the library is judged in the file the loader named,
// or, when it named none, in the first file it would have tried: the
// folders of LD_LIBRARY_PATH come first.
TEST(LibraryLoadFailure, ALibraryAskedForBySonameIsJudgedWhereTheLoaderLooks) {
  TempFolder dir;
  dir.write("libbroken.so", "not an ELF file");
  copyWith(MH_NEEDING_SO, dir.file("libneeds.so"));
  const quint16 otherMachine = ownMachine() == EM_ARM ? EM_X86_64 : EM_ARM;
  copyWith(MH_NEEDING_SO, dir.file("libarm.so"), [&](QByteArray& b) {
    b[18] = char(otherMachine & 0xff);
    b[19] = char(otherMachine >> 8);
  });
  const QByteArray searched = qgetenv("LD_LIBRARY_PATH");
  qputenv("LD_LIBRARY_PATH", QFile::encodeName(dir.path()));

  // What the loader says of a file it found by searching, as it says it of
  // that file opened by path.
  const auto bySearch = [&](const char* soname) {
    void* handle = dlopen(QFile::encodeName(dir.file(soname)).constData(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_EQ(handle, nullptr);
    return mh::SonameLoadFailure(soname, dlerror());
  };
  EXPECT_EQ(bySearch("libbroken.so"), "libbroken.so 不是可以加载的库文件（文件已损坏，或根本不是库）");
  EXPECT_EQ(bySearch("libneeds.so"), QString("libneeds.so 需要的库 %1 找不到").arg(MH_NEEDED_SO_NAME));
  // A file for another machine the loader passes over, and names only the soname.
  EXPECT_EQ(mh::SonameLoadFailure("libarm.so", "libarm.so: cannot open shared object file: No such file or directory"),
            "libarm.so 是为另一种处理器编译的，本机不能使用");

  if (searched.isNull())
    qunsetenv("LD_LIBRARY_PATH");
  else
    qputenv("LD_LIBRARY_PATH", searched);
}
