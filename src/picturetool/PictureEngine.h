#pragma once
// The picture tool's engine: reads a picture's size, resizes a picture into a
// box of a given size (stretched, or letterboxed with a fill colour), and
// saves the result as JPEG, PNG, GIF or BMP.
//
// Pictures are turned upright by their EXIF orientation before anything else,
// so every size below is that of the picture as a viewer shows it.
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <memory>

#include "BmpDecoder.h"
#include "FillColourNumber.h"
#include "ResizeGeometry.h"

namespace mh::snapscale {

// What the hidden work box holds after a drawing: the resized pixels, kept in
// memory, and the colour the box was cleared to.
class ResizedPicture {
 public:
  ResizedPicture();
  ~ResizedPicture();
  ResizedPicture(const ResizedPicture&);
  ResizedPicture& operator=(const ResizedPicture&);

  bool isNull() const;
  int width() const;
  int height() const;

  // The pixels themselves are the engine's business.
  struct Pixels;
  explicit ResizedPicture(std::shared_ptr<Pixels> pixels) : pixels_(std::move(pixels)) {}
  const Pixels* pixels() const { return pixels_.get(); }

 private:
  std::shared_ptr<Pixels> pixels_;
};

// Why a file cannot be read as a picture.
enum class PictureProblem {
  None,
  Missing,      // nothing at that path
  NotAFile,     // a folder, a pipe, a device or a link to one
  Unreadable,   // there, but the user may not read it (its rights or its folder's)
  NotAPicture,  // no picture the library reads, or a damaged header
  TooLarge,     // more pixels than the limit in force
};

// What a file's header says, read without decoding any pixels.
struct PictureCheck {
  PictureProblem problem = PictureProblem::Missing;
  QSize size;          // upright pixel size when the header could be read
  qint64 pixels = 0;   // width x height as stored
  bool ok() const { return problem == PictureProblem::None; }
};

// The program that runs the tool makes one and hands it to whatever reads or
// draws pictures. Its reading functions are safe to call from any thread
// once start() has run; the pixel limit is set before any work starts.
class PictureEngine {
 public:
  // bmpDecoder: who decodes BMP files (see BmpDecoder.h); without one a BMP
  // file whose header is sound still cannot be drawn. systemColours: how a
  // system fill colour reads (see FillColourNumber); without one it is fixed.
  explicit PictureEngine(BmpDecoder bmpDecoder = nullptr, FillColourNumber::SystemColours systemColours = nullptr);

  // Starts the picture library once per process; false when it cannot start.
  static bool start();

  // Pictures with more pixels than this are refused from their header, before
  // anything is decoded: a file of a few bytes can claim billions of pixels
  // and would otherwise take gigabytes of memory and minutes.
  static constexpr qint64 kDefaultPixelLimit = 100'000'000;
  // The limit of the settings file (ToolSettings::pixelLimit); a limit that
  // is no positive number gives the default.
  void setPixelLimit(qint64 pixels);
  qint64 pixelLimit() const { return pixelLimit_; }

  // The header of a file: its upright size, or why it is no usable picture.
  // Never waits on a pipe or a device.
  PictureCheck check(const QString& file) const;
  // The same, and a JPEG whose end marker is missing (cut off while copied
  // or downloaded) counts as no picture, as its conversion would fail: what
  // the file list marks. Reads the header and the last bytes of the file only.
  PictureCheck checkForList(const QString& file) const;

  // Upright pixel size of a picture file; an invalid size when the file is no
  // picture, cannot be read or is above the pixel limit.
  QSize pictureSize(const QString& file) const;

  // Draws the picture into a box of width x height: letterboxed into the box
  // with fillColour (a colour number, see FillColour) in the bands when
  // fillEdges is set, stretched over it otherwise. A null picture when the
  // file is no picture, is damaged or cut short (pixel data missing), is
  // above the pixel limit, or the box size is not usable.
  ResizedPicture resizeToBox(const QString& file, int width, int height, bool fillEdges, qint32 fillColour) const;

  // The same for the size modes of the batch conversion. Modes 1 and 3 keep
  // the picture's own proportions and always stretch; modes 2 and 4 letterbox
  // when fillEdges is set.
  ResizedPicture resizeByBatchMode(const QString& file, const BatchSizeMode& mode, bool fillEdges,
                                   qint32 fillColour) const;
  // The same with the fill colour already looked up; safe to call from any
  // thread once start() has run.
  ResizedPicture resizeByBatchMode(const QString& file, const BatchSizeMode& mode, bool fillEdges, QRgb fill) const;

  // Writes the picture to path in format ("" or "JPG" for JPEG, "PNG", "GIF",
  // "BMP", any case) at the JPEG quality held by qualityText. A file already
  // at path is removed first, so afterwards a file exists exactly when this
  // save succeeded. A failure to write the file shows the engine's error box;
  // a picture the encoder refuses leaves no file and shows nothing. Returns
  // true when the file was written.
  static bool savePictureAs(const ResizedPicture& picture, const QString& path, const QString& format,
                            const QString& qualityText);

  // The file contents of the picture in format; empty when the encoder
  // refuses. Safe to call from any thread.
  static QByteArray encode(const ResizedPicture& picture, const QString& format, const QString& qualityText);

  // The second half of savePictureAs: removes what lies at path, then writes
  // bytes there (nothing when bytes is empty). True when written; a file
  // that cannot be written shows the engine's error box.
  static bool saveEncoded(const QByteArray& bytes, const QString& path);

  // The same without any box: what happened, and for a write failure why.
  enum class SaveStatus { Written, NothingToWrite, WriteFailed };
  static SaveStatus writeEncoded(const QByteArray& bytes, const QString& path, QString* why = nullptr);

  // The picture scaled to fit inside maxWidth x maxHeight with its own
  // proportions, for previews; null when the file is no picture or damaged.
  // Safe to call from any thread.
  ResizedPicture fittedPicture(const QString& file, int maxWidth, int maxHeight) const;

  // The two below make images to show and live apart (PictureImages.cpp):
  // the unattended program converts without the graphical libraries.
  // The resized pixels as an image to show (8-bit RGB, or ARGB with alpha).
  static QImage toImage(const ResizedPicture& picture);
  // fittedPicture as an image to show; safe to call from any thread.
  QImage fitted(const QString& file, int maxWidth, int maxHeight) const;

  // How many threads work on one picture; returns the number before. A batch
  // that works on several pictures at once wants one each.
  static int setThreadsPerPicture(int threads);

  // The quality handed to the JPEG encoder: the number in text rounded and
  // kept within 1 to 100; 85 when the text is no number.
  static int qualityForEncoder(const QString& text);

  // The RGB of a fill colour number, system colours read as this engine was told.
  QRgb fillRgb(qint32 fillColour) const;

 private:
  BmpDecoder bmpDecoder_ = nullptr;
  FillColourNumber::SystemColours systemColours_ = nullptr;
  qint64 pixelLimit_ = kDefaultPixelLimit;
};

}  // namespace mh::snapscale
