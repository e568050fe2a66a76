// The output of the LZ77 decoders: a 64 KiB ring that holds the window of
// every method (the farthest match reaches 64 KiB back) and hands the sink
// large writes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "arvox/byte_stream.h"

namespace arvox {

struct OutputWindow {
  static constexpr unsigned kRingSize = 1u << 16;

  explicit OutputWindow(ByteSink& sink) : out(sink) {
    // Matches that reach before the start read spaces, as LZH decoders agree.
    std::memset(ring, ' ', kRingSize);
  }

  ByteSink& out;
  std::uint8_t ring[kRingSize];
  unsigned pos = 0;
  bool writeFailed = false;
};

// Hands the full ring to the sink and starts it over.
inline void WrapWindow(OutputWindow& w) {
  if (w.pos < OutputWindow::kRingSize) return;
  if (!w.writeFailed && !w.out.Write(w.ring, OutputWindow::kRingSize)) w.writeFailed = true;
  w.pos = 0;
}

inline void Emit(OutputWindow& w, std::uint8_t byte) {
  w.ring[w.pos++] = byte;
  WrapWindow(w);
}

// Copies `length` bytes from `distance` (1 to 64 Ki) back, in runs that wrap
// neither the source nor the target. A run that overlaps its own source
// repeats it: each step copies all that is known, doubling the length.
inline void CopyMatch(OutputWindow& w, unsigned distance, unsigned length) {
  constexpr unsigned kRing = OutputWindow::kRingSize;
  unsigned from = (w.pos - distance) & (kRing - 1);
  while (length > 0) {
    unsigned run = std::min({length, kRing - w.pos, kRing - from});
    std::uint8_t* to = w.ring + w.pos;
    const std::uint8_t* source = w.ring + from;
    if (to > source && to - source < static_cast<std::ptrdiff_t>(run)) {
      auto period = static_cast<unsigned>(to - source);
      for (unsigned done = 0; done < run;) {
        unsigned step = std::min(done + period, run - done);
        std::memcpy(to + done, source, step);
        done += step;
      }
    } else {
      std::memmove(to, source, run);
    }
    length -= run;
    from = (from + run) & (kRing - 1);
    w.pos += run;
    WrapWindow(w);
  }
}

// At the end: hands what the ring holds beyond its last full turn to the
// sink; false when any write was refused.
inline bool FlushWindow(OutputWindow& w) {
  if (w.writeFailed) return false;
  if (w.pos > 0 && !w.out.Write(w.ring, w.pos)) w.writeFailed = true;
  return !w.writeFailed;
}

}  // namespace arvox
