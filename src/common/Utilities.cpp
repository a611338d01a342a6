#include "Utilities.h"

#include <random>

namespace mh {

int RandomBetween(int low, int high) {
  // Seeded once per run: re-seeding from the clock at every call would hand
  // out the same number to calls made within one clock tick.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(low, high);
  return pick(generator);
}

void SwapLong(qint32& a, qint32& b) { std::swap(a, b); }

void QuickSortPairs(QVector<qint32>& keys, QVector<qint32>& values, int low, int high) {
  // Recurse into the smaller part and loop over the larger, so an already
  // sorted list cannot exhaust the stack.
  while (low < high) {
    int store = low;
    for (int i = low; i < high; ++i) {
      if (keys[i] < keys[high]) {
        SwapLong(keys[i], keys[store]);
        SwapLong(values[i], values[store]);
        ++store;
      }
    }
    SwapLong(keys[store], keys[high]);
    SwapLong(values[store], values[high]);
    if (store - low < high - store) {
      QuickSortPairs(keys, values, low, store - 1);
      low = store + 1;
    } else {
      QuickSortPairs(keys, values, store + 1, high);
      high = store - 1;
    }
  }
}

}  // namespace mh
