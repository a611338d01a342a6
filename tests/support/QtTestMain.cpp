// GoogleTest entry point for tests that need a Qt application object. The
// platform plugin defaults to "offscreen" so no test needs a display, and a
// box shown by a test that scripted no answers gets the double's default
// answer instead of waiting for a click that never comes.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ScriptedDialogs.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  mh::ScriptedDialogs::installNew();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
