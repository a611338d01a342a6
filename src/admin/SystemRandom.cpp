// Random numbers from the operating system's random source.
#include "SystemRandom.h"

#include <sodium.h>

#include <stdexcept>

namespace mh::admin {

int SystemRandomBetween(int low, int high) {
  if (sodium_init() < 0) throw std::runtime_error("random source unavailable");
  const auto span = static_cast<uint32_t>(high - low) + 1u;
  return low + static_cast<int>(randombytes_uniform(span));
}

}  // namespace mh::admin
