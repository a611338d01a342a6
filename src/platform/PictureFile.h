#pragma once
// Reading a picture file into an image.
#include <QImage>
#include <QString>

namespace mh {

// The picture in path; a null image when the file is missing or cannot be
// read. A missing file is told at once: Qt's image reader would first try
// the name with every picture type's ending added, loading all its plug-ins.
QImage ReadPictureFile(const QString& path);

}  // namespace mh
