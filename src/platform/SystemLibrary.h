#pragma once
// A shared library of the system opened by its soname when a command first
// needs it, instead of at every start of the program: libraries that only
// rare commands use (spreadsheets, digests) then cost the start nothing.
//
// The library stays loaded for the rest of the process (it is never
// closed): the function tables filled from it are kept in function-local
// statics, built once and read by any thread afterwards.
#include <QString>
#include <type_traits>

namespace mh {

class SystemLibrary {
 public:
  // Opens the library (every symbol bound now, none made visible to
  // libraries loaded later). A library that cannot be opened leaves
  // failure() set and resolves nothing.
  explicit SystemLibrary(const char* soname);
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // Why the library or one of the functions asked for is unusable,
  // "无法载入程序库 libzip.so.4：系统中找不到库文件 libzip.so.4（…）", the
  // cause in Chinese; "" while all is well.
  const QString& failure() const { return failure_; }

  // The function called name, or nullptr (failure() then says which).
  template <typename Function>
  void resolve(Function*& target, const char* name) {
    target = reinterpret_cast<Function*>(address(name));
  }

 private:
  void* address(const char* name);

  QString soname_;
  void* handle_ = nullptr;
  QString failure_;
};

}  // namespace mh

// Fills table.field with the library's function of that name; the field must
// have the type of the function as its header declares it, so every call
// through the table is checked against the real signature.
#define MH_RESOLVE(library, table, field, function)                                     \
  do {                                                                                  \
    static_assert(std::is_same_v<decltype((table).field), decltype(&::function)>,       \
                  "the table's field " #field " does not have the type of " #function); \
    (library).resolve((table).field, #function);                                        \
  } while (false)
