#pragma once
// The help dialog's version-notes page: a picture naming the product, its
// version and what this version does.
#include <QImage>
#include <QSize>

namespace mh {

QImage DrawVersionNotes(const QSize& size);

}  // namespace mh
