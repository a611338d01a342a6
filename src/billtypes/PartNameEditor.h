#pragma once
// The six part names of a multi-part bill while the part-name editor is
// shown: the caller fills and enables the boxes and presets the result; each
// of the three buttons settles the result the caller reads afterwards.
#include <QString>
#include <QStringList>
#include <array>

namespace mh::billtypes {

inline constexpr int kMaxParts = 6;

// The proposed name of part k (1..6): "第" + 壹..陆 + "联 " (with the blank).
QString ProposedPartName(int k);

class PartNameEditor {
 public:
  std::array<QString, kMaxParts> texts;  // Txt(0..5)
  std::array<bool, kMaxParts> enabled{};  // a box in use is enabled
  QString result;                         // names joined by CR LF, "" = single part

  // Every box emptied and disabled, the result emptied.
  void reset();
  // The first n boxes hold the proposed names and are enabled.
  void propose(int parts);
  // Boxes take the stored names (joined by CR LF), one per box, enabled; the
  // result is preset to the stored value.
  void presetStored(const QString& stored);
  // Number of enabled boxes from the first.
  int partsInUse() const;

  // "确定修改": the first box, then each following enabled box up to the
  // first disabled one, joined by CR LF, taken as typed.
  void confirm();
  // "改为无联次".
  void makeSinglePart() { result.clear(); }
  // "不改变": the preset stays.
  void keep() {}

  // The box that Enter in box i moves to, -1 when it stays.
  int nextBoxAfter(int i) const;
};

// The names of a stored PartNames value (CR LF separated); empty for "".
QStringList SplitPartNames(const QString& stored);

}  // namespace mh::billtypes
