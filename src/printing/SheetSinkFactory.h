#pragma once
// Where the sheets of one print call go: a sink opened for each call (the
// installed printers in the program, a PDF or pictures in tests and
// benchmarks).
#include <memory>

#include "SheetSink.h"

namespace mh::printing {

class SheetSinkFactory {
 public:
  virtual ~SheetSinkFactory() = default;
  virtual std::unique_ptr<SheetSink> open(const SheetSetup& setup) const = 0;
};

}  // namespace mh::printing
