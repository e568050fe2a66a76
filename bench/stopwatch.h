// Milliseconds since Start, from the performance counter.
#pragma once

#include <windows.h>

namespace bench {

class Stopwatch {
 public:
  Stopwatch() { QueryPerformanceFrequency(&frequency_); Start(); }
  void Start() { QueryPerformanceCounter(&start_); }
  double Milliseconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

}  // namespace bench
