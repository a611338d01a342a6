// The picture tool against vipsthumbnail, each as child processes so wall
// time and memory are measured the same way (memory as the peak of the summed
// PSS of the process tree, sampled):
// - the batch: generated 4000 x 3000 JPEG photos to 800 x 600 JPEG at quality
//   85, against vipsthumbnail spread over the cores as its best users run it:
//   one process per core with an equal share of the files and one libvips
//   thread each (see balancedVipsthumbnail), which is the same work on the
//   same cores;
// - ImageMagick's /usr/bin/convert, when installed (by that path only, never
//   whatever `convert` comes first on the PATH), run the same way on the
//   cores: `xargs -P<cores> -I{}` (one file per process, a new one started as
//   soon as one ends) with one thread each (MAGICK_THREAD_LIMIT=1)
//   and the JPEG size hint `-define jpeg:size=1600x1200`, so its decoder
//   shrinks while it reads as libvips does;
// - the logo call of the main program: snapscale "<photo>" /q85/w80/h54/r0
//   against vipsthumbnail -s 80x54! on the same photo, one process at a
//   time, alternated, the median of 7 each. vipsthumbnail runs as installed (it
//   loads libvips' modules at start); snapscale loads them only for a file
//   no built-in loader reads. With VIPSHOME pointed at a folder without
//   modules vipsthumbnail is about 15 % faster than as installed.
// None of the peers is part of the product; a missing one is skipped.
// The last line is the logo ratio; the batch ratios stand above it.
//
// usage: picturetool_batch_bench [number of photos, default 50]
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <QThread>

#include "BatchConverter.h"
#include "BatchFileList.h"
#include "BenchRounds.h"
#include "BenchSupport.h"

namespace {

using namespace mh::snapscale;
using namespace benchsupport;

// The child side of our own measurement: one batch over the folder.
int runOurBatch(const QString& folder) {
  const ConversionSettings settings;  // JPG, quality 85, no fill: the tool's defaults
  BatchSizeMode mode;
  mode.mode = BatchSizeMode::WidthHeight;
  mode.width = QStringLiteral("800");
  mode.height = QStringLiteral("600");
  const PictureEngine engine;  // photos only: no BMP decoder wanted
  const auto out = BatchConverter::run(engine, folder, BatchFileList::fromFolder(folder, QStringLiteral("*.jpg"), true),
                                       mode, settings);
  return out.converted == out.ticked ? 0 : 1;
}

void ratio(const char* what, const Measure& ours, const Measure& peer, double goal, bool memory = false) {
  if (!ours.ok || !peer.ok) return;
  const double r = memory ? double(ours.peakKb) / double(peer.peakKb) : ours.seconds / peer.seconds;
  std::printf("%-44s %.2fx (goal <= %.2f)%s\n", what, r, goal, r <= goal ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") {
    QCoreApplication app(argc, argv);
    return runOurBatch(QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication app(argc, argv);
  if (VIPS_INIT(argv[0])) return 1;
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const int cores = std::max(1, QThread::idealThreadCount());

  QTemporaryDir work;
  const QString photos = work.path() + "/photos";
  std::printf("generating %d photos of 4000 x 3000 ...\n", count);
  const QStringList files = makePhotos(photos, count);

  // The tool and its peer take turns, three runs each, the order swapped
  // every round, and the median of each counts: on a shared machine a load
  // that comes and goes then falls on both alike.
  const QString vipsthumbnail = QStandardPaths::findExecutable("vipsthumbnail");
  if (vipsthumbnail.isEmpty()) std::printf("vipsthumbnail not installed: comparison skipped\n");
  const QString thumbOut = work.path() + "/vt";
  QDir().mkpath(thumbOut);
  const std::string pattern = (thumbOut + "/%s.jpg[Q=85,subsample_mode=on,strip]").toStdString();
  std::printf("%s\n", bench::LoadAverageText().constData());
  std::vector<Measure> ourRuns, thumbRuns;
  for (int i = 0; i < 3; ++i) {
    const auto runOurs = [&] { ourRuns.push_back(runChild({argv[0], "--child", photos.toStdString()})); };
    if (i % 2 == 0) runOurs();
    if (!vipsthumbnail.isEmpty())
      thumbRuns.push_back(balancedVipsthumbnail(vipsthumbnail, files, cores, "800x600!", pattern));
    if (i % 2 == 1) runOurs();
  }
  const Measure ours = medianOf(ourRuns);
  Measure thumb = medianOf(thumbRuns);
  if (thumb.ok && QDir(thumbOut).entryList(QDir::Files).size() != files.size()) thumb.ok = false;

  Measure magick;
  const std::string convert = "/usr/bin/convert";
  if (QFileInfo(QString::fromStdString(convert)).isExecutable()) {
    const QString out = work.path() + "/im";
    QDir().mkpath(out);
    std::string list;
    for (const QString& f : files) list += QFileInfo(f).fileName().toStdString() + "\n";
    const std::string listFile = (work.path() + "/im-files.txt").toStdString();
    std::ofstream(listFile) << list;
    const std::string script = "cd " + shellQuoted(photos.toStdString()) + " && xargs -P" + std::to_string(cores) +
                               " -I{} " + convert + " -define jpeg:size=1600x1200 {} -resize 800x600! -quality 85 -strip " +
                               shellQuoted(out.toStdString()) + "/{} < " + shellQuoted(listFile);
    magick = runChild({"sh", "-c", script}, {"MAGICK_THREAD_LIMIT=1"});
    if (QDir(out).entryList(QDir::Files).size() != files.size()) magick.ok = false;
  } else {
    std::printf("/usr/bin/convert not installed: ImageMagick skipped\n");
  }

  // The logo call: one photo to 80 x 54, the tool started as the main program
  // starts it (without a screen here), in a folder of pictures as the skin
  // folder the main program converts in (not beside the other peers' lists).
  std::vector<Measure> logoRuns, logoPeerRuns;
  const QString skin = work.path() + "/skin";
  QDir().mkpath(skin);
  const QString logoFile = skin + "/CORP_LOGO_new.jpg";
  QFile::copy(files.first(), logoFile);
  const std::vector<std::string> logoCmd{MH_SNAPSCALE_EXE, "\"" + logoFile.toStdString() + "\"", "/q85/w80/h54/r0"};
  const std::vector<std::string> logoPeerCmd{vipsthumbnail.toStdString(), "-s", "80x54!", "-o",
                                             (skin + "/%s_vt.jpg[Q=85,strip]").toStdString(),
                                             logoFile.toStdString()};
  for (int i = 0; i < 7; ++i) {
    const auto runLogo = [&] { logoRuns.push_back(runChild(logoCmd, {"QT_QPA_PLATFORM=offscreen"})); };
    if (i % 2 == 0) runLogo();
    if (!vipsthumbnail.isEmpty()) logoPeerRuns.push_back(runChild(logoPeerCmd));
    if (i % 2 == 1) runLogo();
  }
  const Measure logo = medianOf(logoRuns), logoPeer = medianOf(logoPeerRuns);
  std::printf("%s\n", bench::LoadAverageText().constData());

  std::printf("\n%d photos 4000 x 3000 JPEG -> 800 x 600 JPEG quality 85, %d cores\n", count, cores);
  print("snapscale batch", ours, count);
  print("vipsthumbnail, even split", thumb, count);
  print("convert, xargs -P cores", magick, count);
  std::printf("\nlogo call, one photo -> 80 x 54\n");
  print("snapscale /q85/w80/h54/r0", logo, 1);
  print("vipsthumbnail -s 80x54!", logoPeer, 1);
  std::printf("\n");
  ratio("batch time vs balanced vipsthumbnail:", ours, thumb, 1.0);
  ratio("batch memory (PSS) vs balanced vipsthumbnail:", ours, thumb, 1.0, true);
  ratio("logo call time vs vipsthumbnail:", logo, logoPeer, 1.1);
  return 0;
}
