// Which bill codes may name a file: only those that stay inside the data folder.
#include <gtest/gtest.h>

#include "common/BillCode.h"

TEST(BillCodeFileNameTest, OnlyCodesThatStayInsideTheDataFolderNameAFile) {
  for (const char* good : {"01-P01", "A-01", "K1-发票"}) EXPECT_TRUE(mh::IsBillCodeSafeForFileName(QString::fromUtf8(good))) << good;
  for (const char* bad : {"", " ", "../01", "01/02", "01\\02", "C:01", "a\tb"}) {
    EXPECT_FALSE(mh::IsBillCodeSafeForFileName(QString::fromUtf8(bad))) << bad;
  }
}
