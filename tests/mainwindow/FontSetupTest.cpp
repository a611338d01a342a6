// The start's font set-up: after it the window's Chinese and Latin texts are drawn pixel for pixel as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "PlatformSetup.h"

using namespace mh;

namespace {

// The text as drawn in font, on a white strip.
QImage Drawn(const QFont& font, const QString& text) {
  QImage image(360, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(2, 28), text);
  return image;
}

}  // namespace

// The font set-up of the start asks for faces by other names than before
// (the default by the face its generic name resolves to, the welcome
// heading by the face installed for 宋体); the window's texts, Chinese and
// Latin, are drawn pixel for pixel as before.
TEST(FontSetupTest, TextsAreDrawnAsBeforeTheSetUp) {
  const QString text = QStringLiteral("墨衡票印通 Moheng Voucher 2026");
  const QFont defaultBefore = QApplication::font();
  const QImage defaultDrawn = Drawn(defaultBefore, text);
  QFont headingBefore(QStringLiteral("宋体"));
  headingBefore.setPointSizeF(10.5);
  headingBefore.setBold(true);

  InstallFontSubstitutes();

  const QFont defaultAfter = QApplication::font();
  EXPECT_EQ(defaultAfter.pointSizeF(), defaultBefore.pointSizeF());
  EXPECT_EQ(QFontInfo(defaultAfter).family().toStdString(), QFontInfo(defaultBefore).family().toStdString());
  EXPECT_TRUE(Drawn(defaultAfter, text) == defaultDrawn);

  if (CjkSubstituteFamily().isEmpty()) GTEST_SKIP() << "no CJK font installed";
  QFont headingAfter(QFont::substitute(QStringLiteral("宋体")));
  headingAfter.setPointSizeF(10.5);
  headingAfter.setBold(true);
  EXPECT_TRUE(Drawn(headingAfter, text) == Drawn(headingBefore, text));
}
