#pragma once
// An operator's electronic-signature picture, as printing and the print
// preview draw it into signature blocks.
#include <QImage>
#include <QString>

namespace mh::admin {

// The operator's signature picture at its stored pixel size. Returns false
// (and a null image) when there is no such operator or he has no picture.
// The name is looked up exactly as passed. A database failure throws
// mh::dao::Error for the caller to report.
bool LoadUserSignature(const QString& operatorName, QImage& picture);

}  // namespace mh::admin
