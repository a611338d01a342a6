#pragma once
// Small pictures made on the spot for the picture tool's tests.
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "FillColour.h"
#include "PictureEngine.h"
#include "QtBmpDecoder.h"
#include "ShellOpener.h"
#include "TempFolder.h"
#include "ToolTitles.h"
#include "platform/ScriptedDialogs.h"

namespace testpics {

// A picture with a colour gradient and a dark diagonal, so encoders have
// something real to compress.
inline QImage gradient(int w, int h, bool alpha = false) {
  QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgba(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x + y) % 256,
                               alpha ? 0 : 255));
  if (!alpha) {
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, 0, w, h);
  }
  return img;
}

inline bool write(const QString& path, int w, int h, const char* format = "JPG", bool alpha = false) {
  return gradient(w, h, alpha).save(path, format, 90);
}

inline QSize sizeOf(const QString& path) { return QImageReader(path).size(); }

inline QByteArray head(const QString& path, int n) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.read(n);
}

// A GIF of 29 bytes whose header claims 65535 x 65535 pixels: decoding it
// would take 16 GB.
inline QByteArray gifBomb() {
  QByteArray gif("GIF89a");
  gif += QByteArray::fromHex("ffffffff000000");        // screen 65535 x 65535, no palette
  gif += QByteArray::fromHex("2c00000000ffffffff00");  // one image of that size
  gif += QByteArray::fromHex("02024c0100");            // LZW data: clear code, end
  gif += ';';
  return gif;
}

// A Windows bitmap file written byte by byte: the 40-byte info header with
// width, height (negative: rows top-down), bits a pixel and compression (0
// none, 1 run-length 8 bits), then the palette (4 bytes a colour: blue,
// green, red, 0) and the pixel data as given.
inline QByteArray bmpFile(qint32 width, qint32 height, quint16 bits, quint32 compression, const QByteArray& palette,
                          const QByteArray& data) {
  auto le = [](quint32 v, int n) {
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i) b[i] = char(v >> (8 * i));
    return b;
  };
  const quint32 offset = 14 + 40 + quint32(palette.size());
  QByteArray f("BM");
  f += le(offset + quint32(data.size()), 4) + le(0, 4) + le(offset, 4);
  f += le(40, 4) + le(quint32(width), 4) + le(quint32(height), 4) + le(1, 2) + le(bits, 2) + le(compression, 4);
  f += le(quint32(data.size()), 4) + le(2835, 4) + le(2835, 4) + le(quint32(palette.size() / 4), 4) + le(0, 4);
  return f + palette + data;
}

inline quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= quint8(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header (with valid checksums) claims width x height RGB
// pixels, followed by a few compressed zero rows.
inline QByteArray pngClaiming(quint32 width, quint32 height) {
  auto be32 = [](quint32 v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
    return b;
  };
  auto chunk = [&](const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    return be32(quint32(data.size())) + body + be32(crc32(body));
  };
  const QByteArray ihdr = be32(width) + be32(height) + QByteArray::fromHex("0802000000");
  return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", ihdr) +
         chunk("IDAT", qCompress(QByteArray(4096, 0)).mid(4)) + chunk("IEND", {});
}

// A small real JPEG whose frame header is changed to claim width x height.
inline QByteArray jpegClaiming(int width, int height) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  gradient(16, 16).save(&buffer, "JPG", 90);
  const qsizetype sof = jpeg.indexOf(QByteArray::fromHex("ffc0"));
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width);
  return jpeg;
}

// An engine as the windowed program makes it: BMP files decoded with Qt,
// system fill colours read from the palette. Each test makes its own.
inline mh::snapscale::PictureEngine windowEngine() {
  return mh::snapscale::PictureEngine(&mh::snapscale::DecodeBmpWithQt, &mh::snapscale::FillColour::systemColour);
}

// A batch folder named with blanks and Chinese in a scratch folder, scripted
// boxes, and a shell whose "open" requests are recorded instead of run.
class BatchFolderTest : public ::testing::Test {
 protected:
  explicit BatchFolderTest(QString folderName) : folderName_(std::move(folderName)) {}
  void SetUp() override {
    mh::snapscale::ShellOpener::setHandler([this](const QString& p) {
      opened << p;
      return true;
    });
    QDir().mkpath(folder());
  }
  void TearDown() override { mh::snapscale::ShellOpener::setHandler({}); }
  QString folder() const { return dir.path() + "/" + folderName_; }
  QString in(const QString& name) const { return folder() + "/" + name; }

  mh::snapscale::PictureEngine engine = windowEngine();
  TempFolder dir;
  mh::DialogScript script;
  QStringList opened;

 private:
  QString folderName_;
};

}  // namespace testpics
