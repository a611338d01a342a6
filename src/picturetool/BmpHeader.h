#pragma once
// The header of a Windows bitmap file, read without decoding its pixels: the
// picture tool checks a BMP's size and completeness here, as it checks every
// other format's header, before the decoder reads it.
#include <QtGlobal>

namespace mh::snapscale {

struct BmpHeader {
  enum class Verdict {
    NotBmp,   // no "BM" file header
    Damaged,  // a BMP whose header makes no sense or whose pixel data ends early
    Usable,
  };
  Verdict verdict = Verdict::NotBmp;
  int width = 0;
  int height = 0;  // rows, whichever way they are stored
  int bitsPerPixel = 0;

  // Reads the header of the open regular file fd (from its start, leaving its
  // offset alone). Uncompressed pixel data must lie wholly inside the file;
  // run-length coded data must reach its end-of-picture mark before the
  // file ends, so a cut-off file is never decoded with an invented rest.
  static BmpHeader read(int fd);
};

}  // namespace mh::snapscale
