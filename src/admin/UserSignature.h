#pragma once
// An operator's electronic-signature picture, as printing and the print
// preview draw it into signature blocks.
#include <QImage>
#include <QString>

namespace mh {
class PictureBox;
}

namespace mh::admin {

// The operator's signature picture at its stored pixel size. Returns false
// (and a null image) when there is no such operator or he has no picture.
// The name is looked up exactly as passed. A database failure throws
// mh::dao::Error for the caller to report.
bool LoadUserSignature(const QString& operatorName, QImage& picture);

// The same into a picture box (the main window's hidden signature box): its
// drawing is cleared first; on true the signature is its picture, on false
// its picture is left as it was.
bool LoadUserSignature(const QString& operatorName, PictureBox& box);

}  // namespace mh::admin
