#pragma once
// The record types of a BIFF8 workbook stream that the .xls readers look at,
// and the little-endian reading of its fields, kept in one place so that the
// password check, the length check and the cell reader agree on them.

#include <QtGlobal>

namespace mh::biff {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEndOfFile = 0x000A;
constexpr quint16 kFilePass = 0x002F;  // the workbook's rest is encrypted
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kDimension = 0x0200;
constexpr quint16 kExtendedFormat = 0x00E0;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kRString = 0x00D6;  // a text with formatting runs (Excel 5.0/95)

inline quint16 u16(const char* p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
inline quint32 u32(const char* p) { return u16(p) | quint32(u16(p + 2)) << 16; }

}  // namespace mh::biff
