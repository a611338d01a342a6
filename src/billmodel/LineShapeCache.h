#pragma once
// What the block texts drawn so far have taught about one block font: the
// glyph, advance and line ascent of each character the text routine laid
// out on its own, and the neighbouring characters it has seen laid out side
// by side exactly as those single shapes put one after the other (no kerning,
// no ligature, no other glyph between them).
//
// Advances and ascents are in 64ths of a layout unit, the text layout's own
// fixed-point steps, so sums of them are exact.
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QVector>

namespace mh {

class LineShapeCache {
 public:
  struct Character {
    int font = 0;         // index into fonts()
    quint32 glyph = 0;    // glyph index in that font
    qint32 advance = 0;   // 1/64 layout units
    qint32 ascent = 0;    // the ascent and descent of a line holding only
    qint32 descent = 0;   // this character
    // How far the glyph's ink may reach past its advance, rounded up with
    // room for the pixel rounding of the glyph's metrics; 0 = never.
    qint32 overhang = 0;
  };

  // The kind of text a pair was seen in: the scripts around them decide how
  // the shaper treats digits and punctuation, so a pair seen in one kind of
  // text says nothing of another.
  enum Context : quint8 { Plain = 0, WithIdeographs = 1, WithLetters = 2 };

  // nullptr when c has not been laid out on its own.
  const Character* character(char16_t c) const {
    auto it = characters_.constFind(c);
    return it == characters_.cend() ? nullptr : &*it;
  }
  void addCharacter(char16_t c, const QRawFont& font, Character shape);

  // a followed by b (0 = the start or end of the text) was seen side by side.
  bool hasPair(int context, char16_t a, char16_t b) const { return pairs_.contains(pairKey(context, a, b)); }
  void addPair(int context, char16_t a, char16_t b) { pairs_.insert(pairKey(context, a, b)); }

  const QRawFont& font(int index) const { return fonts_[index]; }

 private:
  static quint64 pairKey(int context, char16_t a, char16_t b) {
    return (quint64(context) << 32) | (quint64(a) << 16) | quint64(b);
  }

  QVector<QRawFont> fonts_;
  QHash<char16_t, Character> characters_;
  QSet<quint64> pairs_;
};

}  // namespace mh
