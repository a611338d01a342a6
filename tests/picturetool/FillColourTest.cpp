// The picture tool's stored fill colours: a system colour number reads as the palette role it stands for.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "FillColour.h"

using namespace mh::snapscale;

// A stored system colour (top bit set, the classic index in the low byte)
// reads as the palette role it stands for; an index the tool does not know
// reads as the button face.
TEST(FillColour, SystemColoursReadAsTheirPaletteRoles) {
  const QPalette before = QGuiApplication::palette();
  QPalette palette = before;
  const struct {
    QPalette::ColorRole role;
    QColor colour;
  } roles[] = {{QPalette::Base, QColor(1, 2, 3)},      {QPalette::Text, QColor(4, 5, 6)},
               {QPalette::Highlight, QColor(7, 8, 9)}, {QPalette::HighlightedText, QColor(10, 11, 12)},
               {QPalette::Button, QColor(13, 14, 15)}, {QPalette::ButtonText, QColor(16, 17, 18)}};
  for (const auto& r : roles) palette.setColor(QPalette::Active, r.role, r.colour);
  QGuiApplication::setPalette(palette);

  const struct {
    quint32 number;
    QColor expected;
  } cases[] = {{0x80000005u, QColor(1, 2, 3)},    {0x80000008u, QColor(4, 5, 6)},  {0x8000000Du, QColor(7, 8, 9)},
               {0x8000000Eu, QColor(10, 11, 12)}, {0x8000000Fu, QColor(13, 14, 15)}, {0x80000012u, QColor(16, 17, 18)},
               {0x80000063u, QColor(13, 14, 15)}};
  for (const auto& c : cases)
    EXPECT_EQ(FillColour::toColor(qint32(c.number)), c.expected) << std::hex << c.number;
  QGuiApplication::setPalette(before);
}
