// A program that links the platform's widget library shows the desktop's
// dialogs unless a test installs others, even when it calls nothing of that
// library itself (the library's link options take its dialogs in).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "platform/Dialogs.h"

TEST(DesktopDialogs, AreTheDefaultOfAProgramLinkingTheWidgetLibrary) {
  EXPECT_EQ(mh::Dialogs::installed(), nullptr);
  const std::string backend = typeid(mh::Dialogs::instance()).name();
  EXPECT_NE(backend.find("QtDialogs"), std::string::npos) << backend;
}
