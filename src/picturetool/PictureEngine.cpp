// libvips (through glib) must come before any Qt header.
#include <vips/vips8>

#include <gmodule.h>

#include "PictureEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <vector>

#include "BmpHeader.h"
#include "BmpWriter.h"
#include "FillColourNumber.h"
#include "PicturePixels.h"
#include "WholeFileWriter.h"
#include "platform/Dialogs.h"
#include "platform/SystemErrorText.h"

namespace mh::snapscale {

using vips::VImage;
using vips::VSource;

ResizedPicture::ResizedPicture() = default;
ResizedPicture::~ResizedPicture() = default;
ResizedPicture::ResizedPicture(const ResizedPicture&) = default;
ResizedPicture& ResizedPicture::operator=(const ResizedPicture&) = default;
bool ResizedPicture::isNull() const { return !pixels_; }
int ResizedPicture::width() const { return pixels_ ? pixels_->image.width() : 0; }
int ResizedPicture::height() const { return pixels_ ? pixels_->image.height() : 0; }

namespace {

// libvips is started once for the whole process; this is what its start
// decided, owned here and nowhere else.
struct LibraryStart {
  std::once_flag startOnce;
  bool started = false;
  // The folder of libvips' loadable modules (ImageMagick for BMP and the
  // rarer formats, HEIF, JPEG XL, PDF, slide scans); empty when none.
  QString moduleFolder;
  std::once_flag modulesOnce;
};

LibraryStart& libraryStart() {
  static LibraryStart state;
  return state;
}

// Loads libvips' modules the first time a file is met that the built-in
// loaders (JPEG, PNG, GIF, WebP, TIFF ...) cannot read. Starting without them
// spares every run the loading of their large libraries, which costs more
// than converting a photo for a logo.
void loadModulesOnce() {
  std::call_once(libraryStart().modulesOnce, [] {
    const QString folder = libraryStart().moduleFolder;
    if (folder.isEmpty() || !g_module_supported()) return;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
      GModule* module = g_module_open(QFile::encodeName(folder + QLatin1Char('/') + name).constData(),
                                      G_MODULE_BIND_LAZY);
      if (module) g_module_make_resident(module);
    }
  });
}

// The loader libvips picks for a source, loading the modules first when no
// built-in loader takes it.
const char* loaderFor(VipsSource* source) {
  if (const char* loader = vips_foreign_find_load_source(source)) return loader;
  vips_error_clear();
  loadModulesOnce();
  return vips_foreign_find_load_source(source);
}

// A picture file opened by its descriptor. Handing libvips a descriptor
// instead of the name keeps it from reading load options out of file names
// that contain "[...]". The file is opened without waiting (a pipe named
// ".jpg" would otherwise block until someone writes to it) and taken only
// when it is a regular file.
class OpenPicture {
 public:
  explicit OpenPicture(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT || errno == ENOTDIR) problem_ = PictureProblem::Missing;
      else if (errno == EACCES || errno == EPERM) problem_ = PictureProblem::Unreadable;
      else problem_ = PictureProblem::NotAFile;
      return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      problem_ = PictureProblem::NotAFile;
      return;
    }
    try {
      source_ = VSource::new_from_descriptor(fd_);
      problem_ = PictureProblem::None;
    } catch (const vips::VError&) {
      vips_error_clear();
      problem_ = PictureProblem::NotAPicture;
    }
  }
  ~OpenPicture() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenPicture(const OpenPicture&) = delete;
  OpenPicture& operator=(const OpenPicture&) = delete;

  bool isOpen() const { return problem_ == PictureProblem::None; }
  PictureProblem problem() const { return problem_; }
  int descriptor() const { return fd_; }
  const VSource& source() const { return source_; }

 private:
  int fd_ = -1;
  PictureProblem problem_ = PictureProblem::Missing;
  VSource source_{nullptr, vips::NOSTEAL};
};

std::vector<double> backgroundFor(const VImage& image, QRgb c) {
  std::vector<double> bg{double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
  if (image.bands() == 4) bg.push_back(255.0);
  return bg;
}

// Into 8-bit sRGB with 3 bands, or 4 when the picture has alpha.
VImage toDisplayPixels(VImage image) {
  if (image.interpretation() != VIPS_INTERPRETATION_sRGB) image = image.colourspace(VIPS_INTERPRETATION_sRGB);
  if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR);
  if (image.bands() > 4) image = image.extract_band(0, VImage::option()->set("n", 4));
  return image;
}

// What the file's header says: stored size, whether the EXIF orientation
// turns it by a quarter, and how the loader can shrink while it decodes.
struct Probe {
  enum class ShrinkOnLoad { None, Jpeg, Webp };
  int width = 0, height = 0;  // as stored
  bool swap = false;
  bool bmp = false;  // decoded by the BMP decoder, not by libvips
  BmpDecoder bmpDecoder = nullptr;
  ShrinkOnLoad shrink = ShrinkOnLoad::None;
};

// The loader classes libvips names for pictures read from a source.
Probe::ShrinkOnLoad shrinkOnLoadOf(const char* loader) {
  const QByteArray name(loader);
  if (name.startsWith("VipsForeignLoadJpeg")) return Probe::ShrinkOnLoad::Jpeg;
  if (name.startsWith("VipsForeignLoadWebp")) return Probe::ShrinkOnLoad::Webp;
  return Probe::ShrinkOnLoad::None;
}

struct ProbeResult {
  std::optional<Probe> info;  // set exactly when the file is a usable picture
  PictureCheck check;
};

// What a sound header says: the upright size, and whether the pixel limit
// lets the picture through.
ProbeResult judged(const Probe& p, qint64 pixelLimit) {
  ProbeResult r;
  r.check.size = p.swap ? QSize(p.height, p.width) : QSize(p.width, p.height);
  r.check.pixels = qint64(p.width) * qint64(p.height);
  if (r.check.pixels > pixelLimit) {
    r.check.problem = PictureProblem::TooLarge;
    return r;
  }
  r.check.problem = PictureProblem::None;
  r.info = p;
  return r;
}

// Reads the header only: no pixel is decoded, so a picture that claims an
// absurd size costs nothing before it is refused.
ProbeResult probe(const QString& file, qint64 pixelLimit, BmpDecoder bmpDecoder) {
  ProbeResult r;
  OpenPicture picture(file);
  if (!picture.isOpen()) {
    r.check.problem = picture.problem();
    return r;
  }
  r.check.problem = PictureProblem::NotAPicture;
  // A BMP's header is read here: libvips has no loader that takes one from
  // a descriptor, and looking for one would load all of its modules.
  if (const BmpHeader bmp = BmpHeader::read(picture.descriptor()); bmp.verdict != BmpHeader::Verdict::NotBmp) {
    if (bmp.verdict == BmpHeader::Verdict::Damaged) return r;
    Probe p;
    p.width = bmp.width;
    p.height = bmp.height;
    p.bmp = true;
    p.bmpDecoder = bmpDecoder;
    return judged(p, pixelLimit);
  }
  try {
    const char* loader = loaderFor(picture.source().get_source());
    if (!loader) {
      vips_error_clear();
      return r;
    }
    const VImage header = VImage::new_from_source(picture.source(), "");
    Probe p;
    p.width = header.width();
    p.height = header.height();
    p.swap = vips_image_get_orientation_swap(header.get_image());
    p.shrink = shrinkOnLoadOf(loader);
    if (p.width <= 0 || p.height <= 0) return r;
    return judged(p, pixelLimit);
  } catch (const vips::VError&) {
    vips_error_clear();
    return r;
  }
}

// Whether a JPEG file still has its end marker. The decoder reports a cut-off
// file only from the thread that reads its last rows, which a threaded
// pipeline does not always pass on; the marker settles it. Entropy-coded
// data never holds the bytes FF D9, so finding them near the end means the
// file was not cut off (trailing bytes after it, as some cameras write, are
// allowed).
bool jpegHasEnd(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const qint64 tail = std::min<qint64>(in.size(), 64 * 1024);
  in.seek(in.size() - tail);
  return in.read(tail).contains(QByteArray("\xFF\xD9", 2));
}

// The JPEG decoder's warnings that lose no pixel: stray bytes between two
// segments, as some cameras and editors write them. Any other warning (a
// segment whose data ends early, a lost restart marker, a bad code) means
// part of the picture would come out grey.
bool onlyHarmlessJpegWarnings(const char* what) {
  const QString text = QString::fromUtf8(what);
  if (!text.contains(QLatin1String("extraneous bytes before marker"))) return false;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (line.contains(QLatin1String("Corrupt JPEG data")) && !line.contains(QLatin1String("extraneous bytes")))
      return false;
  return true;
}

// A BMP file's pixels, decoded into pixels: the image reads them from there,
// so pixels must outlive every use of it.
VImage bmpImage(const OpenPicture& picture, const Probe& probe, BmpPixels& pixels) {
  const BmpDecoder decode = probe.bmpDecoder;
  if (!decode || !decode(picture.descriptor(), &pixels)) throw vips::VError("BMP not decoded");
  // The decoder must agree with the header that was checked.
  if (pixels.width != probe.width || pixels.height != probe.height || (pixels.bands != 3 && pixels.bands != 4) ||
      pixels.bytes.size() != qsizetype(pixels.width) * pixels.height * pixels.bands)
    throw vips::VError("BMP decoded to another size");
  return VImage::new_from_memory(pixels.bytes.data(), size_t(pixels.bytes.size()), pixels.width, pixels.height,
                                 pixels.bands, VIPS_FORMAT_UCHAR)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The whole picture scaled to exactly width x height of its upright form.
// A JPEG decodes at 1/2, 1/4 or 1/8 of its size and a WebP at any scale when
// the target is small enough, as libvips' own thumbnailer does; that is most
// of the speed and almost all of the memory. At least a factor of two is
// left to the scaler, so edges stay as clean as from a full decode. The
// decode runs here, with a cut-off or damaged file failing instead of coming
// out grey.
VImage scaledTo(const QString& file, const Probe& probe, int width, int height, VipsFailOn failOn) {
  const int tw = probe.swap ? height : width;
  const int th = probe.swap ? width : height;
  auto options = VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", failOn);
  const double factor = std::min(double(probe.width) / tw, double(probe.height) / th);
  if (probe.shrink == Probe::ShrinkOnLoad::Jpeg) {
    options->set("shrink", factor >= 16 ? 8 : factor >= 8 ? 4 : factor >= 4 ? 2 : 1);
  } else if (probe.shrink == Probe::ShrinkOnLoad::Webp && factor >= 4) {
    options->set("scale", 2.0 / factor);
  }
  OpenPicture picture(file);
  if (!picture.isOpen()) throw vips::VError("cannot open");
  BmpPixels bmp;
  VImage image = probe.bmp ? bmpImage(picture, probe, bmp) : VImage::new_from_source(picture.source(), "", options);
  const bool alpha = image.has_alpha();
  if (alpha) image = image.premultiply();
  if (image.width() != tw || image.height() != th)
    image = image.resize(double(tw) / image.width(), VImage::option()->set("vscale", double(th) / image.height()));
  if (alpha) image = image.unpremultiply();
  if (image.width() != tw || image.height() != th)  // the scaler may land a pixel off
    image = image.embed(0, 0, tw, th, VImage::option()->set("extend", VIPS_EXTEND_COPY));
  image = toDisplayPixels(image).copy_memory();
  return probe.swap || image.get_typeof(VIPS_META_ORIENTATION) ? image.autorot() : image;
}

// A JPEG is decoded strictly: the decoder only warns about a segment whose
// data ends early and fills the rest grey. Stray bytes between segments are
// the one warning that is let through, by decoding once more.
VImage decodedTo(const QString& file, const Probe& probe, int width, int height) {
  if (probe.shrink != Probe::ShrinkOnLoad::Jpeg) return scaledTo(file, probe, width, height, VIPS_FAIL_ON_TRUNCATED);
  if (!jpegHasEnd(file)) throw vips::VError("cut-off JPEG");
  try {
    return scaledTo(file, probe, width, height, VIPS_FAIL_ON_WARNING);
  } catch (const vips::VError& e) {
    if (!onlyHarmlessJpegWarnings(e.what())) throw;
    vips_error_clear();
    return scaledTo(file, probe, width, height, VIPS_FAIL_ON_TRUNCATED);
  }
}

ResizedPicture draw(const QString& file, const std::optional<Probe>& info, int boxWidth, int boxHeight,
                    bool letterbox, QRgb fill) {
  ResizedPicture none;
  if (!ResizeGeometry::sideFits(boxWidth) || !ResizeGeometry::sideFits(boxHeight)) return none;
  if (!info) return none;
  const QSize source = info->swap ? QSize(info->height, info->width) : QSize(info->width, info->height);
  try {
    VImage image;
    if (letterbox) {
      const Placement p = ResizeGeometry::letterbox(source.width(), source.height(), boxWidth, boxHeight);
      const int x = int(p.x), y = int(p.y);
      const int w = int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(p.width), 1, boxWidth - x));
      const int h = int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(p.height), 1, boxHeight - y));
      image = decodedTo(file, *info, w, h);
      image = image.embed(x, y, boxWidth, boxHeight,
                          VImage::option()
                              ->set("extend", VIPS_EXTEND_BACKGROUND)
                              ->set("background", backgroundFor(image, fill)));
    } else {
      image = decodedTo(file, *info, boxWidth, boxHeight);
    }
    auto pixels = std::make_shared<ResizedPicture::Pixels>();
    pixels->image = letterbox ? image.copy_memory() : image;
    pixels->fill = fill;
    return ResizedPicture(std::move(pixels));
  } catch (const vips::VError&) {
    vips_error_clear();
    return none;
  }
}

QByteArray takeBlob(VipsBlob* blob) {
  size_t length = 0;
  const void* data = vips_area_get_data(reinterpret_cast<VipsArea*>(blob), &length, nullptr, nullptr, nullptr);
  QByteArray bytes(static_cast<const char*>(data), qsizetype(length));
  vips_area_unref(reinterpret_cast<VipsArea*>(blob));
  return bytes;
}

VImage withoutAlpha(const ResizedPicture::Pixels& pixels) {
  if (pixels.image.bands() != 4) return pixels.image;
  const QRgb c = pixels.fill;
  return pixels.image.flatten(
      VImage::option()->set("background", std::vector<double>{double(qRed(c)), double(qGreen(c)), double(qBlue(c))}));
}

// Encoded bytes of the picture; empty when the encoder refuses.
QByteArray encodeAs(const ResizedPicture::Pixels& pixels, const QString& format, int quality) {
  try {
    if (format == QLatin1String("PNG")) return takeBlob(pixels.image.pngsave_buffer());
    if (format == QLatin1String("GIF")) return takeBlob(pixels.image.gifsave_buffer());
    if (format == QLatin1String("BMP")) {
      // libvips has no BMP writer: the classic 24-bit file.
      const VImage rgb = withoutAlpha(pixels);
      size_t size = 0;
      void* data = rgb.write_to_memory(&size);
      if (!data) return {};
      const QByteArray bytes = BmpWriter::rgb24(static_cast<const uchar*>(data), rgb.width(), rgb.height());
      g_free(data);
      return bytes;
    }
    // JPEG: chroma kept at 4:2:0 at every quality, as photo tools of this
    // kind always did, so files stay as small as users expect.
    return takeBlob(withoutAlpha(pixels).jpegsave_buffer(VImage::option()
                                                             ->set("Q", quality)
                                                             ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON)
                                                             ->set("strip", true)));
  } catch (const vips::VError&) {
    vips_error_clear();
    return {};
  }
}

void showSaveError(int number, const QString& description) {
  dialogs().message(QStringLiteral("在保存图片的过程中发生错误：\r\n\r\n错误号： %1\r\n错误描述： %2").arg(number).arg(description),
                    QStringLiteral("错误"), Dialogs::Icon::Information);
}

}  // namespace

PictureEngine::PictureEngine(BmpDecoder bmpDecoder, FillColourNumber::SystemColours systemColours)
    : bmpDecoder_(bmpDecoder), systemColours_(systemColours) {}

bool PictureEngine::start() {
  LibraryStart& state = libraryStart();
  std::call_once(state.startOnce, [&state] {
    // Where libvips would load its modules from: its home's lib folder when
    // one is set, else the folder of the library itself. libvips is then
    // started with a home that has none, and they are loaded when first
    // needed. (Asking libvips for its folder here would not do: it keeps its
    // first answer and would load the modules at start after all.)
    const QByteArray home = qgetenv("VIPSHOME");
    const bool hadHome = qEnvironmentVariableIsSet("VIPSHOME");
    QString libdir;
    Dl_info library{};
    if (hadHome)
      libdir = QFile::decodeName(home) + QStringLiteral("/lib");
    else if (::dladdr(reinterpret_cast<void*>(&vips_init), &library) && library.dli_fname)
      libdir = QFileInfo(QFile::decodeName(library.dli_fname)).canonicalPath();
    if (!libdir.isEmpty()) {
      state.moduleFolder =
          libdir + QStringLiteral("/vips-modules-%1.%2").arg(VIPS_MAJOR_VERSION).arg(VIPS_MINOR_VERSION);
      if (!QFileInfo(state.moduleFolder).isDir()) state.moduleFolder.clear();
    }
    if (!state.moduleFolder.isEmpty()) qputenv("VIPSHOME", "/nonexistent/snapscale-modules-on-demand");
    state.started = vips_init("snapscale") == 0;
    // Programs the tool starts (a viewer for the report) see the home as it was.
    if (hadHome)
      qputenv("VIPSHOME", home);
    else
      qunsetenv("VIPSHOME");
    // Every load is made from a fresh descriptor; a cached operation could
    // hand back pixels of an earlier file that had the same descriptor.
    if (state.started) vips_cache_set_max(0);
    // One libvips worker per picture: a decoder's failure met by one of
    // several workers was sometimes lost, and a damaged JPEG came out partly
    // grey. A JPEG is decoded row after row in any case; where speed counts
    // the tool works on several pictures at once (the batch).
    if (state.started) vips_concurrency_set(1);
  });
  return state.started;
}

void PictureEngine::setPixelLimit(qint64 pixels) { pixelLimit_ = pixels > 0 ? pixels : kDefaultPixelLimit; }

PictureCheck PictureEngine::check(const QString& file) const {
  if (!start()) return {PictureProblem::NotAPicture, {}, 0};
  return probe(file, pixelLimit_, bmpDecoder_).check;
}

PictureCheck PictureEngine::checkForList(const QString& file) const {
  if (!start()) return {PictureProblem::NotAPicture, {}, 0};
  ProbeResult r = probe(file, pixelLimit_, bmpDecoder_);
  if (r.info && r.info->shrink == Probe::ShrinkOnLoad::Jpeg && !jpegHasEnd(file))
    r.check.problem = PictureProblem::NotAPicture;
  return r.check;
}

QRgb PictureEngine::fillRgb(qint32 fillColour) const { return FillColourNumber::toRgb(fillColour, systemColours_); }

QSize PictureEngine::pictureSize(const QString& file) const {
  const PictureCheck c = check(file);
  return c.ok() ? c.size : QSize();
}

ResizedPicture PictureEngine::resizeToBox(const QString& file, int width, int height, bool fillEdges,
                                          qint32 fillColour) const {
  if (!start()) return {};
  return draw(file, probe(file, pixelLimit_, bmpDecoder_).info, width, height, fillEdges, fillRgb(fillColour));
}

ResizedPicture PictureEngine::resizeByBatchMode(const QString& file, const BatchSizeMode& mode, bool fillEdges,
                                                qint32 fillColour) const {
  return resizeByBatchMode(file, mode, fillEdges, fillRgb(fillColour));
}

ResizedPicture PictureEngine::resizeByBatchMode(const QString& file, const BatchSizeMode& mode, bool fillEdges,
                                                QRgb fill) const {
  if (!start()) return {};
  const auto info = probe(file, pixelLimit_, bmpDecoder_).info;
  if (!info) return {};
  const QSize source = info->swap ? QSize(info->height, info->width) : QSize(info->width, info->height);
  const auto plan = ResizeGeometry::batchBox(mode, source.width(), source.height());
  if (!plan) return {};
  return draw(file, info, plan->width, plan->height, fillEdges && plan->letterboxAllowed, fill);
}

bool PictureEngine::savePictureAs(const ResizedPicture& picture, const QString& path, const QString& format,
                                  const QString& qualityText) {
  return saveEncoded(encode(picture, format, qualityText), path);
}

QByteArray PictureEngine::encode(const ResizedPicture& picture, const QString& format, const QString& qualityText) {
  if (picture.isNull()) return {};
  const QString word = format.isEmpty() ? QStringLiteral("JPG") : format.toUpper();
  return encodeAs(*picture.pixels(), word, qualityForEncoder(qualityText));
}

bool PictureEngine::saveEncoded(const QByteArray& bytes, const QString& path) {
  QString why;
  const SaveStatus status = writeEncoded(bytes, path, &why);
  if (status == SaveStatus::WriteFailed) showSaveError(2, why);
  return status == SaveStatus::Written;
}

PictureEngine::SaveStatus PictureEngine::writeEncoded(const QByteArray& bytes, const QString& path, QString* why) {
  // Whatever lies at path now is not this save's work: it goes first, so a
  // caller that waits for the file never takes an old one for the new one.
  if (QFile::exists(path) && !QFile::remove(path)) {
    if (why) *why = QStringLiteral("无法替换已有的文件：") + path;
    return SaveStatus::WriteFailed;
  }
  if (bytes.isEmpty()) return SaveStatus::NothingToWrite;
  const int error = WholeFileWriter::writeWhole(bytes, path);
  if (error != 0) {
    if (why) *why = SystemErrorText(error) + QStringLiteral("：") + path;
    return SaveStatus::WriteFailed;
  }
  return SaveStatus::Written;
}

ResizedPicture PictureEngine::fittedPicture(const QString& file, int maxWidth, int maxHeight) const {
  if (!start() || maxWidth < 1 || maxHeight < 1) return {};
  const auto info = probe(file, pixelLimit_, bmpDecoder_).info;
  if (!info) return {};
  const QSize source = info->swap ? QSize(info->height, info->width) : QSize(info->width, info->height);
  const QSize box = source.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  try {
    auto pixels = std::make_shared<ResizedPicture::Pixels>();
    pixels->image = decodedTo(file, *info, box.width(), box.height());
    pixels->fill = qRgb(255, 255, 255);
    return ResizedPicture(std::move(pixels));
  } catch (const vips::VError&) {
    vips_error_clear();
    return {};
  }
}

int PictureEngine::setThreadsPerPicture(int threads) {
  if (!start()) return 0;
  const int before = vips_concurrency_get();
  vips_concurrency_set(threads);
  return before;
}

int PictureEngine::qualityForEncoder(const QString& text) {
  const auto n = ResizeGeometry::parseNumber(text);
  if (!n) return 85;
  return int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(*n), 1, 100));
}

}  // namespace mh::snapscale
