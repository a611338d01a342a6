// Emptying a folder without leaving its file system: whatever the place
// lookup puts on another file system (another device, or a mount of the same
// one) keeps everything beneath it, and what stayed is named.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "TempFolder.h"
#include "common/OneFileSystemRemoval.h"
#include "platform/FileDescriptor.h"

using namespace mh;

namespace {

ino_t InodeOf(int folder, const char* name) {
  struct stat st {};
  return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH)) == 0 ? st.st_ino : 0;
}

// The real lookup, except that the folder with inode mounted is told as
// another device or as the root of a mount of the same one.
OneFileSystemRemoval::PlaceOf FakeMount(ino_t mounted, bool sameDevice) {
  return [mounted, sameDevice](int folder, const char* name) {
    std::optional<OneFileSystemRemoval::Place> place = OneFileSystemRemoval::placeOf(folder, name);
    if (place && InodeOf(folder, name) == mounted) {
      if (sameDevice)
        place->mountRoot = true;
      else
        ++place->device;
    }
    return place;
  };
}

}  // namespace

TEST(OneFileSystemRemovalTest, NothingMountedInsideIsTouchedAndWhatStaysIsNamed) {
  for (const bool sameDevice : {false, true}) {
    SCOPED_TRACE(sameDevice ? "a bind mount of the same file system" : "another device");
    TempFolder dir;
    dir.write("set/copy.bak", "half written");
    dir.write("set/deep/more/part", "x");
    dir.write("set/keep", "mark");
    dir.write("set/mnt/precious.txt", "someone else's");
    dir.write("set/mnt/sub/also.txt", "theirs too");
    dir.write("outside/target.txt", "reached through a link");
    ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("set/link")));
    const FileDescriptor set(::open(QFile::encodeName(dir.file("set")).constData(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(set.valid());
    const dev_t device = OneFileSystemRemoval::placeOf(set.get(), "")->device;

    OneFileSystemRemoval removal(device, FakeMount(InodeOf(set.get(), "mnt"), sameDevice));
    EXPECT_FALSE(removal.empty(set.get(), "keep"));
    EXPECT_EQ(QDir(dir.file("set")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"keep", "mnt"}));
    EXPECT_EQ(dir.read("set/mnt/precious.txt"), "someone else's");
    EXPECT_EQ(dir.read("set/mnt/sub/also.txt"), "theirs too");
    EXPECT_EQ(dir.read("outside/target.txt"), "reached through a link");
    EXPECT_EQ(removal.left(), "mnt");
    EXPECT_TRUE(removal.leftOnAnotherFileSystem());
    EXPECT_EQ(removal.why(), "位于另一个文件系统");

    // A folder that is itself mounted is not entered at all.
    const FileDescriptor parent(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY));
    OneFileSystemRemoval mountedSet(device, FakeMount(InodeOf(parent.get(), "set"), sameDevice));
    EXPECT_FALSE(mountedSet.remove(parent.get(), "set"));
    EXPECT_EQ(mountedSet.left(), "set");
    EXPECT_EQ(dir.read("set/keep"), "mark");

    // On one file system everything goes, a link without what it names.
    EXPECT_TRUE(OneFileSystemRemoval(device).remove(parent.get(), "set"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("set")));
    EXPECT_EQ(dir.read("outside/target.txt"), "reached through a link");
  }
}
