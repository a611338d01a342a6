#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The sonames an ELF executable names as NEEDED, from its dynamic section
// and the string table that section links to.
std::vector<std::string> neededLibraries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto at = [&file](size_t offset, size_t size) -> const char* {
    return offset <= file.size() && size <= file.size() - offset ? file.data() + offset : nullptr;
  };
  Elf64_Ehdr header;
  const char* h = at(0, sizeof header);
  if (!h || std::memcmp(h, ELFMAG, SELFMAG) != 0 || h[EI_CLASS] != ELFCLASS64) return {};
  std::memcpy(&header, h, sizeof header);
  auto section = [&](size_t index, Elf64_Shdr& out) {
    const char* s = at(header.e_shoff + index * sizeof(Elf64_Shdr), sizeof(Elf64_Shdr));
    if (s) std::memcpy(&out, s, sizeof out);
    return s != nullptr;
  };
  std::vector<std::string> needed;
  for (size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr dynamic, strings;
    if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC || !section(dynamic.sh_link, strings)) continue;
    for (size_t e = 0; e + sizeof(Elf64_Dyn) <= dynamic.sh_size; e += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      const char* d = at(dynamic.sh_offset + e, sizeof entry);
      if (!d) break;
      std::memcpy(&entry, d, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size) continue;
      const char* name = at(strings.sh_offset + entry.d_un.d_val, 1);
      if (name) needed.emplace_back(name, strnlen(name, strings.sh_size - entry.d_un.d_val));
    }
  }
  return needed;
}

}  // namespace

// The libraries that only the spreadsheet import and export and the digests
// of backups need are opened when first used: the main program's start must
// not load them (nor what they pull in: libcrypto, libbz2, libminizip).
TEST(MainProgramLibraries, RareCommandsLibrariesAreNotLoadedAtStart) {
  const std::vector<std::string> needed = neededLibraries(MH_MAIN_PROGRAM);
  ASSERT_NE(std::find(needed.begin(), needed.end(), "libQt6Widgets.so.6"), needed.end())
      << "the dynamic section of " << MH_MAIN_PROGRAM << " was not read";
  for (const char* lazy :
       {"libzip.so", "libfreexl.so", "libxlsxwriter.so", "libminizip.so", "libbz2.so", "libcrypto.so"}) {
    for (const std::string& soname : needed) EXPECT_NE(soname.rfind(lazy, 0), 0u) << soname << " is linked";
  }
}
