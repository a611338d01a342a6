#pragma once
// How the sources of one folder are named on output, asked by OutputNames:
// each source's name on its own, and whether it can give an output at all.
#include <QString>

namespace mh::snapscale {

class OutputNameRules {
 public:
  virtual ~OutputNameRules() = default;
  // The output name a source name would have on its own; "" when that source
  // gets no output.
  virtual QString naturalName(const QString& sourceName) const = 0;
  // Whether a source can give an output at all: asked only for sources whose
  // output names meet, so a file that is no picture takes no name away.
  virtual bool isPicture(const QString& sourceName) const = 0;
};

}  // namespace mh::snapscale
