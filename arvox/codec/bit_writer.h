// Writes a bit stream most significant bit first into a sink, through a fixed
// buffer, and stops before the written size would reach a limit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arvox/byte_stream.h"

namespace arvox {

class BitWriter {
 public:
  enum class State { ok, writeError, limitReached };

  BitWriter(ByteSink& sink, std::uint32_t limit) : sink_(sink), limit_(limit) {}

  // Appends the low `count` bits of `value` (count at most 32).
  void Put(unsigned count, std::uint32_t value) {
    bits_ = bits_ << count | (value & ((std::uint64_t{1} << count) - 1));
    pending_ += count;
    if (pending_ >= 32) {
      pending_ -= 32;
      auto word = static_cast<std::uint32_t>(bits_ >> pending_);
      for (int shift = 24; shift >= 0; shift -= 8) buffer_[used_++] = static_cast<std::uint8_t>(word >> shift);
      if (used_ > sizeof buffer_ - 4) Drain();
    }
  }

  // Pads the last byte with zero bits and writes out everything.
  void Finish() {
    while (pending_ >= 8) {
      pending_ -= 8;
      buffer_[used_++] = static_cast<std::uint8_t>(bits_ >> pending_);
    }
    if (pending_ > 0) {
      buffer_[used_++] = static_cast<std::uint8_t>(bits_ << (8 - pending_));
      pending_ = 0;
    }
    Drain();
  }

  State state() const { return state_; }
  std::uint32_t written() const { return written_; }

 private:
  void Drain() {
    if (state_ == State::ok) {
      if (std::uint64_t{written_} + used_ >= limit_)
        state_ = State::limitReached;
      else if (used_ > 0 && !sink_.Write(buffer_, used_))
        state_ = State::writeError;
      else
        written_ += static_cast<std::uint32_t>(used_);
    }
    used_ = 0;
  }

  ByteSink& sink_;
  std::uint32_t limit_;
  std::uint32_t written_ = 0;
  State state_ = State::ok;
  std::uint64_t bits_ = 0;
  unsigned pending_ = 0;
  std::size_t used_ = 0;
  std::uint8_t buffer_[4096];
};

}  // namespace arvox
