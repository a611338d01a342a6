// File names in the program folder: matched without regard to case, with backslashes; the folder set for tests.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/PathRules.h"

using namespace mh;

TEST(PathRules, NamesMatchWithoutRegardToCaseAndBackslashesAreAccepted) {
  TempFolder dir;
  dir.write("skin/默认皮肤/An/1.jpg", "x");
  dir.write("DLL/a.so", "x");
  EXPECT_EQ(paths::resolve(dir.path() + "\\SKIN\\默认皮肤\\AN\\1.JPG"), dir.file("skin/默认皮肤/An/1.jpg"));
  EXPECT_EQ(paths::resolve(dir.path() + "/dll"), dir.file("DLL"));
  // A missing tail keeps its spelling, so new files land where they were named.
  EXPECT_EQ(paths::resolve(dir.path() + "/dll/New.txt"), dir.file("DLL/New.txt"));
}

TEST(PathRules, ProgramFolderCanBeSetForTests) {
  TempFolder dir;
  dir.write("set.ini", "");
  paths::setProgramFolder(dir.path() + "/");
  EXPECT_EQ(paths::programFolder(), dir.path());
  EXPECT_EQ(paths::inProgramFolder("Set.ini"), dir.file("set.ini"));
  paths::setProgramFolder(QString());
}
