// Text coloured through the palette draws exactly as a style sheet's colour does.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "platform/TextColour.h"

// A label coloured through its palette looks exactly like one coloured by a
// style sheet's "color", Chinese and Latin text alike.
TEST(TextColourTest, DrawsAsTheStyleSheetColourDoes) {
  const QString text = QStringLiteral("墨衡票印通 admin(9) — □ ×");
  for (const QColor& colour : {QColor(40, 60, 110), QColor(250, 60, 90), QColor(12, 146, 187)}) {
    QLabel bySheet(text);
    bySheet.setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    QLabel byPalette(text);
    mh::SetTextColour(byPalette, colour);
    for (QLabel* l : {&bySheet, &byPalette}) l->resize(260, 24);
    const QImage expected = bySheet.grab().toImage();
    const QImage drawn = byPalette.grab().toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(drawn == expected) << colour.name().toStdString();
    // The text is there in the colour asked for.
    bool found = false;
    for (int y = 0; y < drawn.height() && !found; ++y)
      for (int x = 0; x < drawn.width() && !found; ++x) found = drawn.pixelColor(x, y) == colour;
    EXPECT_TRUE(found) << colour.name().toStdString();
  }
}
