// The heap the program starts on.
#include "StartupHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace mh {

namespace {

// Large enough for everything start-up allocates, so the heap does not grow
// past the part marked for large pages.
constexpr int kStartupPad = 48 << 20;
// Pictures and other large blocks come from the heap instead of mappings of
// their own, which would be touched page by page. It is the largest size
// glibc's own sliding threshold reaches in a program that frees large
// blocks, so it stays for the whole run.
constexpr int kMmapThreshold = 32 << 20;
// glibc's default, set again once start-up is over.
constexpr int kDefaultPad = 128 << 10;

}  // namespace

void StartupHeap::reserveWithLargePages() {
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  // The helper threads of start-up allocate from this heap too: a heap of
  // their own would be touched page by page again. (glibc fixes the number
  // of heaps with the first thread, so this holds for the whole run; the
  // program's few threads hardly contend for it.)
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_TOP_PAD, kStartupPad);
  // One block larger than all the heap's free space makes it grow, by the
  // pad, now. (volatile: a compiler may drop a malloc that is freed unused.)
  const struct mallinfo2 before = ::mallinfo2();
  void* volatile grow = std::malloc(before.fordblks + (64 << 10));
  std::free(grow);
  const struct mallinfo2 after = ::mallinfo2();
  const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0));
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // The heap is one piece ending at the break; what is already in use is
  // marked along with the reserve.
  const uintptr_t from = (end - after.arena + page - 1) & ~(page - 1);
  // Without transparent huge pages (or where the kernel refuses) this does
  // nothing, and the heap is an ordinary one.
  if (end > from) ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

void StartupHeap::settle() { ::mallopt(M_TOP_PAD, kDefaultPad); }

}  // namespace mh
