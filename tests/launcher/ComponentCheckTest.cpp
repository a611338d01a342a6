// The launcher's check of a delivered component: shared-library names, usable and broken files, and finding the
// database engine through the loader.
#include "ComponentCheck.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "TempFolder.h"

using namespace mh::launcher;

// A name counts as a shared library when it ends in ".so" or in ".so" followed by numeric parts;
// "libx.so.txt" fails on its trailing text, and "solo.dat" shows that "so" inside a name does not
// count.
TEST(ComponentCheck, SharedLibraryNames) {
  EXPECT_TRUE(IsSharedLibraryName("libx.so"));
  EXPECT_TRUE(IsSharedLibraryName("libx.so.0"));
  EXPECT_TRUE(IsSharedLibraryName("libx.so.1.2.3"));
  EXPECT_FALSE(IsSharedLibraryName("libx.so.txt"));
  EXPECT_FALSE(IsSharedLibraryName("DAO350.dll"));
  EXPECT_FALSE(IsSharedLibraryName("solo.dat"));
}

// An empty string means the file is usable; any other text is the reason it is not. Every path
// carries a blank and Chinese characters.
TEST(ComponentCheck, OnlyUsableComponentsPass) {
  TempFolder dir;
  ASSERT_TRUE(QDir().mkpath(dir.file("库 组件")));
  ASSERT_TRUE(QFile::copy(MH_FIXTURE_SO, dir.file("库 组件/libgood.so.1")));
  dir.write("库 组件/libbroken.so", "not an ELF file");
  // A file without a library name passes on plain bytes, while bytes that are not a library fail
  // under a ".so" name.
  dir.write("库 组件/数据 文件.dat", QByteArray(200000, 'x'));

  EXPECT_EQ(CheckComponent(dir.file("库 组件/libgood.so.1")), "");
  EXPECT_EQ(CheckComponent(dir.file("库 组件/数据 文件.dat")), "");
  EXPECT_NE(CheckComponent(dir.file("库 组件/libbroken.so")), "");
  EXPECT_NE(CheckComponent(dir.file("库 组件/missing.dat")), "");
  EXPECT_NE(CheckComponent(dir.file("库 组件")), "");  // a folder is no component
}

TEST(ComponentCheck, DatabaseEngineIsFoundByTheLoader) {
  // Needs libsqlite3.so.0 where the loader looks; an unknown name gives an empty path.
  const QString path = LoadableLibraryPath("libsqlite3.so.0");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  EXPECT_EQ(LoadableLibraryPath("libmh-no-such-engine.so.0"), "");
}
