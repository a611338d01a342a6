// Conversion between Qt text and the GBK code page that every text file of the system (INI files, billcan.txt,
// hlp.txt, logs) is written in.
#include "Gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace mh::gbk {
namespace {

// One iconv conversion descriptor per direction, opened lazily; the program's
// text work runs on the user-interface thread, tests on one thread each.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }
  void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

const Converter& encoder() {
  thread_local Converter c("GBK", "UTF-8");
  return c;
}

const Converter& decoder() {
  thread_local Converter c("UTF-8", "GB18030");
  return c;
}

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
int utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// Runs the converter over input; onBad is called for an unconvertible
// sequence and returns how many input bytes to skip and what to emit.
template <typename OnBad>
QByteArray convert(const Converter& conv, const QByteArray& input, OnBad onBad) {
  QByteArray out;
  if (input.isEmpty()) return out;
  if (!conv.ok()) return input;
  conv.reset();
  std::vector<char> buf(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.constData());
  size_t inLeft = static_cast<size_t>(input.size());
  while (inLeft > 0) {
    char* outPtr = buf.data();
    size_t outLeft = buf.size();
    size_t r = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buf.data(), static_cast<qsizetype>(buf.size() - outLeft));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: replace the offending sequence and go on.
    auto [skip, replacement] = onBad(static_cast<unsigned char>(*in), errno == EINVAL);
    skip = std::min(skip, inLeft);
    in += skip;
    inLeft -= skip;
    out.append(replacement);
    conv.reset();
  }
  return out;
}

}  // namespace

QByteArray encode(const QString& text) {
  return convert(encoder(), text.toUtf8(), [](unsigned char lead, bool) {
    return std::pair<size_t, QByteArray>(utf8Length(lead), QByteArray("?"));
  });
}

QString decode(const QByteArray& bytes) {
  const QByteArray utf8 = convert(decoder(), bytes, [](unsigned char, bool incomplete) {
    return std::pair<size_t, QByteArray>(incomplete ? SIZE_MAX : 1, QByteArray("\xEF\xBF\xBD"));
  });
  return QString::fromUtf8(utf8);
}

QByteArray cutAtCharacter(const QByteArray& bytes, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (bytes.size() <= maxBytes) return bytes;
  int pos = 0;
  while (pos < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    int len = 1;
    if (b >= 0x81 && b <= 0xFE && pos + 1 < bytes.size()) {
      const auto b2 = static_cast<unsigned char>(bytes[pos + 1]);
      len = (b2 >= 0x30 && b2 <= 0x39) ? 4 : 2;  // GB18030 four-byte form
    }
    if (pos + len > maxBytes) break;
    pos += len;
  }
  return bytes.left(pos);
}

}  // namespace mh::gbk
