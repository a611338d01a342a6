// The picture buffer of the record on screen: one row per photo box, telling where the picture the box shows comes
// from and whether the user chose a new one.
#include "PhotoBuffer.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/DaoError.h"

namespace mh {

void PhotoBuffer::reset(const BillTemplate& tpl) {
  rows.clear();
  for (int k = 1; k <= tpl.photoBoxCount(); ++k) {
    const int i = tpl.blockOfPhotoIndex(k);
    if (i == 0) continue;  // a hidden box: its block left the photo mode
    PhotoBufferRow row;
    row.billCode = tpl.code;
    row.recordNo = QString::fromUtf8(kNewRecordNumber);
    row.block = i;
    row.box = k;
    row.photoId = tpl.block(i).photoId();
    rows.append(row);
  }
}

void PhotoBuffer::follow(const BillTemplate& tpl, qint64 recordId) {
  QVector<PhotoBufferRow> old = rows;
  reset(tpl);
  for (PhotoBufferRow& row : rows) {
    const auto kept = std::find_if(old.begin(), old.end(), [&](const PhotoBufferRow& o) {
      return !o.cancelled && o.block == row.block && o.photoId == row.photoId;
    });
    if (kept == old.end()) {
      if (recordId != 0) row.recordNo = QString::number(recordId);
      continue;
    }
    const int box = row.box;
    row = *kept;
    row.box = box;
    old.erase(kept);
  }
  for (PhotoBufferRow& gone : old) {
    gone.box = 0;
    rows.append(gone);
  }
}

void PhotoBuffer::showRecord(qint64 recordId, const QMap<int, QByteArray>& pictures) {
  for (PhotoBufferRow& row : rows) {
    row.recordNo = QString::number(recordId);
    row.stored = pictures.value(row.block);
    row.fileName = row.stored.isEmpty() ? QString() : QString::fromUtf8(kKeepStoredPicture);
  }
}

void PhotoBuffer::startNewRecord() {
  for (PhotoBufferRow& row : rows) {
    row.recordNo = QString::fromUtf8(kNewRecordNumber);
    row.stored.clear();
    row.fileName.clear();
  }
}

int PhotoBuffer::rowOfBox(int k) const {
  if (k <= 0) return -1;
  for (int r = 0; r < rows.size(); ++r)
    if (rows[r].boxNumber() == k) return r;
  return -1;
}

QByteArray PhotoBuffer::pictureOfBox(int k) const {
  const int r = rowOfBox(k);
  if (r < 0) return {};
  const PhotoBufferRow& row = rows[r];
  if (row.fileName == QString::fromUtf8(kKeepStoredPicture)) return row.stored;
  if (row.fileName.isEmpty()) return {};
  QFile file(row.fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PhotoBuffer::choose(int k, const QString& path) {
  fileChosenThisRun = true;
  const int r = rowOfBox(k);
  if (r < 0) return false;
  rows[r].fileName = path;
  return true;
}

void PhotoBuffer::markHidden(const std::function<bool(int box)>& shown) {
  for (int r = int(rows.size()) - 1; r >= 0; --r) {
    PhotoBufferRow& row = rows[r];
    if (row.cancelled) {
      row.fileName.clear();
    } else if (!shown(row.box)) {
      row.cancelled = true;
      row.fileName.clear();
    }
  }
}

// A removed box's row is no box of the bill any more.
bool PhotoBuffer::listed(const PhotoBufferRow& row) { return !row.removed; }

bool PhotoBuffer::hasRowsToConfirm() const { return std::any_of(rows.begin(), rows.end(), listed); }

QVector<int> PhotoBuffer::rowsToConfirm() const {
  QVector<int> shown;
  for (int r = 0; r < rows.size(); ++r)
    if (listed(rows[r])) shown.append(r);
  return shown;
}

QString PhotoBuffer::confirmationText() const {
  QString text = QStringLiteral("已选择图片或照片：");
  for (const PhotoBufferRow& row : rows) {
    if (!listed(row)) continue;
    text += QStringLiteral("\r\n字块") + QString::number(row.block) + QStringLiteral(" 第") +
            (row.cancelled ? QString::fromUtf8(kCancelledPicture) : QString::number(row.box)) +
            QStringLiteral("图片：") +
            (row.fileName.isEmpty() ? QStringLiteral("（无）") : QDir::toNativeSeparators(row.fileName));
  }
  return text;
}

QVector<PhotoChange> PhotoBuffer::changes() const {
  QVector<PhotoChange> out;
  // The pictures of hidden boxes go first: a block that left the photo mode
  // and took it again has both its hidden box's row and its new box's, and
  // the picture chosen for the new box must outlast the removal.
  // A removed box's row is passed over: its picture went with the save
  // that removed it.
  QVector<PhotoBufferRow> ordered;
  for (const PhotoBufferRow& row : rows)
    if (row.cancelled && !row.removed) ordered.append(row);
  for (const PhotoBufferRow& row : rows)
    if (!row.cancelled) ordered.append(row);
  for (const PhotoBufferRow& row : ordered) {
    PhotoChange change;
    change.block = row.block;
    change.box = row.boxNumber();
    change.photoId = row.photoId;
    if (row.fileName == QString::fromUtf8(kKeepStoredPicture)) continue;  // the stored picture stays
    if (row.fileName.isEmpty()) {
      change.action = PhotoChange::Action::Remove;
    } else {
      QFile file(row.fileName);
      if (!file.open(QIODevice::ReadOnly))
        throw dao::Error(QStringLiteral("无法读取图片文件") + QDir::toNativeSeparators(row.fileName));
      change.bytes = file.readAll();
    }
    out.append(change);
  }
  return out;
}

QVector<PhotoChange> PhotoBuffer::storedPicturesShown(bool changesKept) const {
  QVector<PhotoChange> out;
  for (const PhotoBufferRow& row : rows) {
    if (row.cancelled || row.stored.isEmpty()) continue;
    if (changesKept && row.fileName != QString::fromUtf8(kKeepStoredPicture)) continue;
    PhotoChange copy;
    copy.block = row.block;
    copy.box = row.box;
    copy.photoId = row.photoId;
    copy.bytes = row.stored;
    out.append(copy);
  }
  return out;
}

void PhotoBuffer::cancelledBoxesRemoved() {
  for (PhotoBufferRow& row : rows)
    if (row.cancelled) row.removed = true;
}

}  // namespace mh
