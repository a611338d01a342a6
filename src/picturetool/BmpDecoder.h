#pragma once
// Decoding the pixels of a BMP file. libvips reads no BMP from a descriptor,
// so the engine hands BMP files to a decoder of the graphical libraries; the
// unattended program, which starts without them, loads one from the windowed
// part when it first meets a BMP file.
#include <QByteArray>

namespace mh::snapscale {

// What a decoder hands back: rows top-down without padding, 3 bytes a pixel
// (red, green, blue) or 4 when the picture has alpha (not premultiplied).
struct BmpPixels {
  int width = 0;
  int height = 0;
  int bands = 0;
  QByteArray bytes;
};

// Decodes the BMP file open as fd, read from its start; false when it cannot.
// Called only after the header passed BmpHeader's check; safe to call from
// any thread.
using BmpDecoder = bool (*)(int fd, BmpPixels* out);

// Name of the windowed part's entry point that is such a decoder.
inline constexpr const char* kDecodeBmpName = "mh_snapscale_decode_bmp";

}  // namespace mh::snapscale
