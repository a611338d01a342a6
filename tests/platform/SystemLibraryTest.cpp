// System libraries opened on first use: a missing library or function is named in the failure, never a crash.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

#include "platform/SystemLibrary.h"

using namespace mh;

// A library or function that is not there gives a message naming the
// library, never a crash, and nothing is resolved from it.
TEST(SystemLibrary, AMissingLibraryOrFunctionIsNamedInTheFailure) {
  SystemLibrary absent("libmh-no-such-library.so.7");
  double (*cosine)(double) = &std::cos;
  absent.resolve(cosine, "cos");
  EXPECT_EQ(cosine, nullptr);
  EXPECT_TRUE(absent.failure().startsWith(QStringLiteral("无法载入程序库 libmh-no-such-library.so.7：")))
      << absent.failure().toStdString();
  EXPECT_EQ(absent.failure(), QStringLiteral("无法载入程序库 libmh-no-such-library.so.7："
                                            "系统中找不到库文件 libmh-no-such-library.so.7（没有安装这个库）"));

  SystemLibrary present("libm.so.6");
  void (*missing)() = nullptr;
  present.resolve(missing, "mh_no_such_function");
  double (*cosine2)(double) = nullptr;
  present.resolve(cosine2, "cos");
  EXPECT_EQ(missing, nullptr);
  ASSERT_NE(cosine2, nullptr);
  EXPECT_EQ(cosine2(0.0), 1.0);
  EXPECT_TRUE(present.failure().startsWith(QStringLiteral("无法载入程序库 libm.so.6：")));
  EXPECT_TRUE(present.failure().contains(QStringLiteral("mh_no_such_function"))) << present.failure().toStdString();

  // No word of the loader's English is left: only the names are ASCII.
  for (QString rest : {absent.failure(), present.failure()}) {
    for (const char* name : {"libmh-no-such-library.so.7", "libm.so.6", "mh_no_such_function"})
      rest.remove(QLatin1String(name));
    EXPECT_FALSE(rest.contains(QRegularExpression("[A-Za-z]"))) << rest.toStdString();
  }
}
