// A figure taken many times: its median, the time nine of ten stay within
// and, where it is timed, the processor time of one.
#pragma once

#include <algorithm>
#include <vector>

namespace figures {

struct Spread {
  double median = -1, ninth_tenth = -1, processor = -1;
  int count = 0;
};

// The spread of `values`; `processor_total` is the processor time of them all.
inline Spread spread_of(std::vector<double> values, double processor_total = -1) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.count = static_cast<int>(values.size());
  s.median = values[values.size() / 2];
  s.ninth_tenth = values[std::min(values.size() - 1, (values.size() * 9 + 9) / 10 - 1)];
  if (processor_total >= 0) s.processor = processor_total / static_cast<double>(values.size());
  return s;
}

}  // namespace figures
