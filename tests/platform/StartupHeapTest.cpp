// The start's heap: large blocks come from the heap marked for large pages, each half in a fresh process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/StartupHeap.h"

namespace mh {
namespace {

// The kernel's flags of the mapping that holds address, from /proc/self/smaps
// ("hg": marked for huge pages); empty when no mapping holds it.
QByteArray MappingFlags(uintptr_t address) {
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly)) return {};
  bool inside = false;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    // A mapping's first line starts "from-to perms ..."; its details are
    // "Name: value" lines.
    const int space = line.indexOf(' ');
    const int dash = line.left(space).indexOf('-');
    if (dash > 0 && !line.left(space).contains(':')) {
      const uintptr_t from = line.left(dash).toULongLong(nullptr, 16);
      const uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
      inside = from <= address && address < to;
    } else if (inside && line.startsWith("VmFlags:")) {
      return line.mid(8).trimmed();
    }
  }
  return {};
}

bool Marked(const void* block) {
  return MappingFlags(reinterpret_cast<uintptr_t>(block)).split(' ').contains("hg");
}

// Each half runs in a process of its own, started afresh for it: a forked
// child would inherit the heap of the tests that ran before, and glibc raises
// its threshold for mappings of their own each time a test frees a large
// block, after which a block of this size comes from the heap in any case.
void InAFreshProcess() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// The heap's set-up belongs at the start of a process, before anything else
// allocated.
TEST(StartupHeap, LargeBlocksOfTheStartComeFromTheHeapMarkedForLargePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's heap, whose set-up this observes";
#endif
  const bool thp = [] {
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return mode.open(QIODevice::ReadOnly) && !mode.readAll().contains("[never]");
  }();
  if (!thp) GTEST_SKIP() << "this kernel has no transparent huge pages";
  InAFreshProcess();
  EXPECT_EXIT(
      {
        StartupHeap::reserveWithLargePages();
        // A decoded picture's size: without the set-up glibc maps it on its own.
        char* picture = static_cast<char*>(std::malloc(1460 << 10));
        std::memset(picture, 1, 1460 << 10);
        const bool fromHeap = reinterpret_cast<uintptr_t>(picture) < reinterpret_cast<uintptr_t>(::sbrk(0));
        const bool marked = Marked(picture);
        StartupHeap::settle();
        std::free(picture);
        std::_Exit(fromHeap && marked ? 0 : 1 + (fromHeap ? 0 : 2) + (marked ? 0 : 4));
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StartupHeap, WithoutTheSetUpALargeBlockIsAMappingOfItsOwn) {
  // The control: the same block in an ordinary process is not in the heap.
  InAFreshProcess();
  EXPECT_EXIT(
      {
        char* picture = static_cast<char*>(std::malloc(1460 << 10));
        std::memset(picture, 1, 1460 << 10);
        const bool fromHeap = reinterpret_cast<uintptr_t>(picture) < reinterpret_cast<uintptr_t>(::sbrk(0));
        std::_Exit(fromHeap || Marked(picture) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mh
