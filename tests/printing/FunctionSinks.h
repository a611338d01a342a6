#pragma once
// Sinks opened by a function, for tests that keep the sinks they hand out.
#include <functional>
#include <memory>

#include "printing/SheetSinkFactory.h"

namespace printtest {

class FunctionSinks : public mh::printing::SheetSinkFactory {
 public:
  using Open = std::function<std::unique_ptr<mh::printing::SheetSink>(const mh::printing::SheetSetup&)>;
  explicit FunctionSinks(Open open) : open_(std::move(open)) {}
  std::unique_ptr<mh::printing::SheetSink> open(const mh::printing::SheetSetup& setup) const override {
    return open_(setup);
  }

 private:
  Open open_;
};

}  // namespace printtest
