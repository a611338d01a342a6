#pragma once
// What the picture tool's benchmarks share: generated photos, and running
// commands as children with their wall time and peak memory.
#include <vips/vips8>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace benchsupport {

using Clock = std::chrono::steady_clock;

struct Measure {
  double seconds = 0;
  long peakKb = 0;  // the most memory the command and its children held at one moment (summed PSS)
  bool ok = false;
};

// Proportional set size in kilobytes of pid and every process below it, read
// from /proc (each process's children are listed under its threads). PSS
// counts a page shared by n processes as 1/n in each, so libraries that eight
// processes share are counted once in the sum, not eight times as with RSS.
inline long treePssKb(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  long total = 0;
  {
    std::ifstream rollup(base + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
      if (line.rfind("Pss:", 0) == 0) total += std::stol(line.substr(4));
  }
  for (const QString& tid : QDir(QString::fromStdString(base + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream children(base + "/task/" + tid.toStdString() + "/children");
    pid_t child = 0;
    while (children >> child) total += treePssKb(child);
  }
  return total;
}

// Runs one command as a child (with extra environment entries); wall time and
// the peak of the summed PSS of its process tree, sampled every few
// milliseconds. (The kernel's own peak is no use here: it is per process, and
// a spawned child is counted with the parent's memory until it starts its
// program.)
inline Measure runChild(const std::vector<std::string>& cmd, const std::vector<std::string>& extraEnv = {}) {
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& e : extraEnv) envStore.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& a : cmd) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  Measure m;
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return m;
  std::atomic<bool> done{false};
  std::atomic<long> peak{0};
  std::thread sampler([&] {
    while (!done) {
      peak = std::max(peak.load(), treePssKb(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  int status = 0;
  waitpid(pid, &status, 0);
  m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  done = true;
  sampler.join();
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  m.peakKb = peak.load();
  return m;
}

// The median time of several runs and the largest peak among them; failed
// when any run failed.
inline Measure medianOf(const std::vector<Measure>& runs) {
  Measure m;
  if (runs.empty()) return m;
  std::vector<double> seconds;
  for (const Measure& r : runs) {
    if (!r.ok) return r;
    seconds.push_back(r.seconds);
    m.peakKb = std::max(m.peakKb, r.peakKb);
  }
  std::sort(seconds.begin(), seconds.end());
  const size_t n = seconds.size();
  m.seconds = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
  m.ok = true;
  return m;
}

// Photo-like content: smooth colour fields with fine noise, which JPEG
// decoders find about as hard as a real camera picture. A few distinct
// photos, copied up to count.
inline QStringList makePhotos(const QString& folder, int count, int width = 4000, int height = 3000) {
  QDir().mkpath(folder);
  const int distinct = std::min(count, 5);
  auto name = [&](int i) { return QStringLiteral("%1/photo_%2.jpg").arg(folder).arg(i, 3, 10, QChar('0')); };
  for (int i = 0; i < distinct; ++i) {
    vips::VImage noise = vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 18)->set("seed", i));
    vips::VImage x = vips::VImage::xyz(width, height);
    vips::VImage base = (x[0] * (255.0 / width))
                            .bandjoin(x[1] * (255.0 / height))
                            .bandjoin((x[0] + x[1]) * (128.0 / (width + height)) + 40 * i);
    vips::VImage photo = (base + noise.gaussblur(1.2))
                             .cast(VIPS_FORMAT_UCHAR)
                             .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    photo.jpegsave(name(i).toUtf8().constData(), vips::VImage::option()->set("Q", 92));
  }
  for (int i = distinct; i < count; ++i) QFile::copy(name(i % distinct), name(i));
  QStringList files;
  for (int i = 0; i < count; ++i) files << name(i);
  // Warm the file cache so that no tool pays for the first read.
  for (const QString& f : files) {
    QFile in(f);
    in.open(QIODevice::ReadOnly);
    in.readAll();
  }
  return files;
}

// A word quoted for sh.
inline std::string shellQuoted(const std::string& word) {
  std::string q = "'";
  for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// files dealt out over `parts` lists whose lengths differ by at most one.
inline std::vector<QStringList> evenSplit(const QStringList& files, int parts) {
  std::vector<QStringList> lists(size_t(std::max(1, std::min<int>(parts, int(files.size())))));
  for (qsizetype i = 0; i < files.size(); ++i) lists[size_t(i) % lists.size()] << files[i];
  return lists;
}

// vipsthumbnail over files the way its best users spread a folder over the
// cores: one process per core, each given an equal share of the files (the
// shares differ by at most one file), each with one libvips thread, all
// started at once and waited for:
//   vipsthumbnail --size S -o O <share 1> & ... vipsthumbnail ... <share n> & wait
// With photos of one size every process ends at about the same moment, and
// start-up is paid once per core, not once per file.
inline Measure balancedVipsthumbnail(const QString& vipsthumbnail, const QStringList& files, int cores,
                                     const std::string& size, const std::string& output) {
  std::string script;
  for (const QStringList& share : evenSplit(files, cores)) {
    script += shellQuoted(vipsthumbnail.toStdString()) + " --size " + shellQuoted(size) + " -o " + shellQuoted(output);
    for (const QString& f : share) script += " " + shellQuoted(f.toStdString());
    script += " &\n";
  }
  script += "wait\n";
  return runChild({"sh", "-c", script}, {"VIPS_CONCURRENCY=1"});
}

inline void print(const char* name, const Measure& m, int count) {
  if (!m.ok) {
    std::printf("%-28s failed or not run\n", name);
    return;
  }
  std::printf("%-28s %7.3f s  %8.2f photos/s  peak %7.1f MB\n", name, m.seconds, count / m.seconds, m.peakKb / 1024.0);
}

}  // namespace benchsupport
