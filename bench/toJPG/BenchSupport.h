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
  long peakKb = 0;  // the most memory the command and its children held at one moment
  bool ok = false;
};

// Resident kilobytes of pid and every process below it, read from /proc
// (each process's children are listed under its threads).
inline long treeRssKb(pid_t pid) {
  const std::string base = "/proc/" + std::to_string(pid);
  long total = 0;
  {
    std::ifstream status(base + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) total += std::stol(line.substr(6));
  }
  for (const QString& tid : QDir(QString::fromStdString(base + "/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream children(base + "/task/" + tid.toStdString() + "/children");
    pid_t child = 0;
    while (children >> child) total += treeRssKb(child);
  }
  return total;
}

// Runs one command as a child (with extra environment entries); wall time and
// the peak of the summed resident size of its process tree, sampled every few
// milliseconds. (The kernel's own peak is no use here: a spawned child is
// counted with the parent's memory until it starts its program.)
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
      peak = std::max(peak.load(), treeRssKb(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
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

// The fastest of several runs (peak memory of that run).
inline Measure bestOf(int runs, const std::vector<std::string>& cmd, const std::vector<std::string>& extraEnv = {}) {
  Measure best;
  for (int i = 0; i < runs; ++i) {
    const Measure m = runChild(cmd, extraEnv);
    if (!m.ok) return m;
    if (!best.ok || m.seconds < best.seconds) best = m;
  }
  return best;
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

// A shell command line for xargs: each file quoted.
inline std::string quotedList(const QStringList& files) {
  std::string list;
  for (const QString& f : files) list += "'" + f.toStdString() + "'\n";
  return list;
}

// vipsthumbnail over files, run by xargs on `parallel` processes of three
// files each, each process with one libvips thread: the strongest way to
// spread the same work over the same cores with the peer.
inline Measure parallelVipsthumbnail(const QString& vipsthumbnail, const QStringList& files, int parallel,
                                     const std::string& size, const std::string& output) {
  const std::string listFile = (QFileInfo(files.first()).absolutePath() + "/../files.txt").toStdString();
  std::ofstream(listFile) << quotedList(files);
  const std::string script = "xargs -P" + std::to_string(parallel) + " -n3 " + vipsthumbnail.toStdString() +
                             " --size '" + size + "' -o '" + output + "' < '" + listFile + "'";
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
