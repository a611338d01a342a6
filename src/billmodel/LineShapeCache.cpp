// What the block texts drawn so far have taught about one block font: each character's glyph, advance and
// ascent, and which neighbours lay out exactly as their single shapes side by side.
#include "LineShapeCache.h"

namespace mh {

void LineShapeCache::addCharacter(char16_t c, const QRawFont& font, Character shape) {
  shape.font = int(fonts_.indexOf(font));
  if (shape.font < 0) {
    shape.font = int(fonts_.size());
    fonts_.append(font);
  }
  characters_.insert(c, shape);
}

}  // namespace mh
