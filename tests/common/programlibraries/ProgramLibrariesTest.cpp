// The main program's start: the libraries only the spreadsheet commands and the digests need are neither linked
// nor mapped until first used.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The libraries that only the spreadsheet import and export and the digests
// need, and those they pull in.
const char* const kOpenedOnFirstUse[] = {"libzip.so", "libxlsxwriter.so", "libminizip.so", "libbz2.so",
                                         "libcrypto.so"};

// A piece of the file, "" when the file is shorter.
std::string piece(std::ifstream& in, uint64_t offset, uint64_t size) {
  std::string bytes(size, '\0');
  in.clear();
  in.seekg(std::streamoff(offset));
  if (!in.read(bytes.data(), std::streamsize(size))) return {};
  return bytes;
}

template <typename T>
bool readAt(std::ifstream& in, uint64_t offset, T& out) {
  const std::string bytes = piece(in, offset, sizeof out);
  if (bytes.size() != sizeof out) return false;
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&out));
  return true;
}

// The sonames an ELF executable names as NEEDED, from its dynamic section
// and the string table that section links to.
std::vector<std::string> neededLibraries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Elf64_Ehdr header;
  if (!readAt(in, 0, header) || std::string(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  std::vector<std::string> needed;
  for (uint64_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr dynamic, strings;
    if (!readAt(in, header.e_shoff + i * sizeof(Elf64_Shdr), dynamic) || dynamic.sh_type != SHT_DYNAMIC ||
        !readAt(in, header.e_shoff + dynamic.sh_link * sizeof(Elf64_Shdr), strings))
      continue;
    const std::string table = piece(in, strings.sh_offset, strings.sh_size);
    for (uint64_t e = 0; e + sizeof(Elf64_Dyn) <= dynamic.sh_size; e += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      if (!readAt(in, dynamic.sh_offset + e, entry) || entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < table.size())
        needed.emplace_back(table.c_str() + entry.d_un.d_val);
    }
  }
  return needed;
}

// Every library the dynamic loader maps before main() starts, as it lists
// them when asked to trace instead of run.
std::string librariesMappedAtStart(const std::string& path) {
  FILE* trace = ::popen(("LD_TRACE_LOADED_OBJECTS=1 '" + path + "'").c_str(), "r");
  if (!trace) return {};
  std::string listing;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, trace)) > 0;) listing.append(buffer, n);
  ::pclose(trace);
  return listing;
}

}  // namespace

// Those libraries are opened when a command first needs them: the main
// program neither names them nor maps them (through anything it links) when
// it starts.
TEST(MainProgramLibraries, RareCommandsLibrariesAreNotLoadedAtStart) {
  const std::vector<std::string> needed = neededLibraries(MH_MAIN_PROGRAM);
  ASSERT_NE(std::find(needed.begin(), needed.end(), "libQt6Widgets.so.6"), needed.end())
      << "the dynamic section of " << MH_MAIN_PROGRAM << " was not read";
  for (const char* lazy : kOpenedOnFirstUse)
    for (const std::string& soname : needed) EXPECT_NE(soname.rfind(lazy, 0), 0u) << soname << " is linked";

  const std::string mapped = librariesMappedAtStart(MH_MAIN_PROGRAM);
  ASSERT_NE(mapped.find("libQt6Widgets.so.6 =>"), std::string::npos) << mapped;
  for (const char* lazy : kOpenedOnFirstUse)
    EXPECT_EQ(mapped.find(std::string("\t") + lazy), std::string::npos) << lazy << " is mapped at start:\n" << mapped;
}
