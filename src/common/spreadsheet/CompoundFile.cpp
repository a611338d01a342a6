// A compound document (the container of .xls workbooks, and of .xlsx workbooks once a password encrypts them), read
// for its directory and its streams.
#include "CompoundFile.h"

#include <vector>

namespace mh {

namespace {

constexpr quint32 kLastSector = 0xFFFFFFFA;  // numbers from here on mark ends and free sectors

quint16 u16(const QByteArray& b, qsizetype at) {
  return at + 2 <= b.size() ? quint16(uchar(b[at]) | uchar(b[at + 1]) << 8) : 0;
}
quint32 u32(const QByteArray& b, qsizetype at) { return at + 4 <= b.size() ? u16(b, at) | quint32(u16(b, at + 2)) << 16 : 0; }

// The sectors (or small blocks) one chain has passed: a chain may pass each
// of the count there are once.
class ChainWalk {
 public:
  explicit ChainWalk(quint32 count) : seen_(count, false) {}
  // False when the chain reaches past the last one or comes back to one.
  bool pass(quint32 at) {
    if (at >= seen_.size() || seen_[at]) return false;
    seen_[at] = true;
    return true;
  }

 private:
  std::vector<bool> seen_;
};

}  // namespace

bool CompoundFile::open() {
  if (!file_.open(QIODevice::ReadOnly)) return false;
  header_ = file_.read(512);
  if (header_.size() < 512 || header_.left(8) != QByteArray::fromHex("d0cf11e0a1b11ae1")) return false;
  shift_ = u16(header_, 0x1E);
  if (shift_ != 9 && shift_ != 12) return false;
  for (int i = 0; i < 109; ++i)
    if (const quint32 s = u32(header_, 0x4C + 4 * i); s < kLastSector) fatSectors_ << s;
  quint32 difat = u32(header_, 0x44);
  ChainWalk walk(sectorCount());
  while (difat < kLastSector) {
    if (!walk.pass(difat)) return false;
    const QByteArray sector = read(difat);
    if (sector.isEmpty()) return false;
    for (qsizetype at = 0; at + 4 < sector.size(); at += 4)
      if (const quint32 s = u32(sector, at); s < kLastSector) fatSectors_ << s;
    difat = u32(sector, sector.size() - 4);
  }
  // The sector table cannot have more sectors than the file.
  return quint32(fatSectors_.size()) <= sectorCount();
}

QVector<CompoundFile::Entry> CompoundFile::entries() {
  QVector<Entry> out;
  quint32 sector = u32(header_, 0x30);
  ChainWalk walk(sectorCount());
  while (sector < kLastSector) {
    if (!walk.pass(sector)) return {};
    const QByteArray bytes = read(sector);
    if (bytes.isEmpty()) return {};
    for (qsizetype at = 0; at + 128 <= bytes.size(); at += 128) {
      // A name holds at most 31 characters and its closing NUL, in the
      // entry's first 64 bytes; a longer one is damage.
      const int nameBytes = u16(bytes, at + 0x40);
      if (nameBytes > 64 || nameBytes % 2 != 0) return {};
      if (nameBytes < 2) continue;
      Entry e;
      e.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + at), nameBytes / 2 - 1);
      e.start = u32(bytes, at + 0x74);
      e.size = u32(bytes, at + 0x78);
      out << e;
    }
    sector = next(sector);
  }
  return out;
}

quint32 CompoundFile::smallStreamCutOff() const { return u32(header_, 0x38); }

QByteArray CompoundFile::head(const Entry& stream, const Entry& root) {
  if (stream.size >= u32(header_, 0x38)) return read(stream.start).left(stream.size);
  // Small streams lie in 64-byte blocks inside the root entry's stream.
  const qint64 offset = qint64(stream.start) * 64;
  quint32 sector = root.start;
  ChainWalk walk(sectorCount());
  for (qint64 skip = offset >> shift_; skip > 0 && sector < kLastSector; --skip) {
    if (!walk.pass(sector)) return {};
    sector = next(sector);
  }
  if (sector >= kLastSector) return {};
  return read(sector).mid(offset & ((qint64(1) << shift_) - 1), 64).left(stream.size);
}

QByteArray CompoundFile::stream(const Entry& stream, const Entry& root, qint64 limit) {
  if (stream.size > limit) return {};
  if (stream.size >= u32(header_, 0x38)) return chain(stream.start, stream.size);
  // Small streams lie in 64-byte blocks inside the root entry's stream,
  // chained by the small-block table.
  const QByteArray blocks = chain(root.start, std::min<qint64>(root.size, qint64(64) << 20));
  const QByteArray table = chain(u32(header_, 0x3C), qint64(u32(header_, 0x40)) << shift_);
  QByteArray out;
  quint32 block = stream.start;
  ChainWalk walk(quint32(blocks.size() / 64));
  while (out.size() < qint64(stream.size)) {
    if (block >= kLastSector || !walk.pass(block)) return {};
    out += blocks.mid(qint64(block) * 64, 64);
    block = u32(table, qint64(block) * 4);
  }
  return out.left(stream.size);
}

QByteArray CompoundFile::chain(quint32 start, qint64 size) {
  // A chain holds no more than the file: a longer size is damage, found
  // before anything is read.
  if (size > qint64(sectorCount()) << shift_) return {};
  QByteArray out;
  quint32 sector = start;
  ChainWalk walk(sectorCount());
  while (out.size() < size && sector < kLastSector) {
    if (!walk.pass(sector)) return {};
    const QByteArray bytes = read(sector);
    if (bytes.isEmpty()) return {};
    out += bytes;
    sector = next(sector);
  }
  return out.size() >= size ? out.left(size) : QByteArray();
}

QByteArray CompoundFile::read(quint32 sector) {
  // A sector past the file's end (a number the file gives, up to
  // 0xFFFFFFF9) is damage: nothing to read, and no seek far past the end.
  if (sector >= sectorCount()) return {};
  if (!file_.seek((qint64(sector) + 1) << shift_)) return {};
  const QByteArray bytes = file_.read(qint64(1) << shift_);
  return bytes.size() == (qint64(1) << shift_) ? bytes : QByteArray();
}

quint32 CompoundFile::sectorCount() const {
  const qint64 sectors = (file_.size() >> shift_) - 1;
  return sectors > 0 ? quint32(std::min<qint64>(sectors, kLastSector)) : 0;
}

quint32 CompoundFile::next(quint32 sector) {
  const quint32 perSector = quint32(1) << (shift_ - 2);
  const quint32 index = sector / perSector;
  if (index >= quint32(fatSectors_.size())) return kLastSector;
  if (index != cachedIndex_) {
    cached_ = read(fatSectors_[index]);
    cachedIndex_ = index;
  }
  return cached_.isEmpty() ? kLastSector : u32(cached_, (sector % perSector) * 4);
}

}  // namespace mh
