// A style sheet put off until its widget shows: it looks as if set from the start; a shown one gets it at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>

#include "platform/StyleSheetWhenShown.h"

namespace {

const QString kTipSheet = QStringLiteral("QListWidget { background: rgb(255, 255, 225); color: blue; }");

}  // namespace

// A hidden widget gets its sheet when it shows, and its first picture is the
// one it would have had with the sheet from the start.
TEST(StyleSheetWhenShownTest, AHiddenWidgetShowsWithItsSheet) {
  QWidget window;
  window.resize(300, 200);
  auto* withSheet = new QListWidget(&window);
  auto* deferred = new QListWidget(&window);
  for (QListWidget* list : {withSheet, deferred}) {
    list->addItems({QStringLiteral("张三"), QStringLiteral("1234.50")});
    list->setGeometry(0, 0, 120, 80);
    list->hide();
  }
  withSheet->setStyleSheet(kTipSheet);
  mh::SetStyleSheetWhenShown(*deferred, QStringLiteral("QListWidget { color: red; }"));
  mh::SetStyleSheetWhenShown(*deferred, kTipSheet);  // the later sheet wins
  window.show();
  EXPECT_TRUE(deferred->styleSheet().isEmpty());

  withSheet->show();
  deferred->show();
  EXPECT_EQ(deferred->styleSheet(), kTipSheet);
  const QImage expected = withSheet->grab().toImage();
  EXPECT_TRUE(deferred->grab().toImage() == expected);
  EXPECT_EQ(expected.pixelColor(60, 70), QColor(255, 255, 225));

  // Hidden and shown again: the sheet stays as it is.
  deferred->hide();
  deferred->show();
  EXPECT_EQ(deferred->styleSheet(), kTipSheet);
}

TEST(StyleSheetWhenShownTest, AShownWidgetGetsItsSheetAtOnce) {
  QLabel label(QStringLiteral("墨衡"));
  label.show();
  mh::SetStyleSheetWhenShown(label, QStringLiteral("color: blue;"));
  EXPECT_EQ(label.styleSheet(), QStringLiteral("color: blue;"));
}
