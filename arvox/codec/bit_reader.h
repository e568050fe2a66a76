// Reads a bit stream most significant bit first from at most `size` bytes of
// a source, through a fixed buffer. Past the end it reads zero bits and
// remembers that it did, so that a decoder can tell data that runs short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arvox/byte_stream.h"
#include "arvox/codec/codec_status.h"

namespace arvox {

class BitReader {
 public:
  enum class State { ok, pastData, pastSource };

  BitReader(ByteSource& source, std::uint64_t size) : source_(source), remaining_(size) {}

  // The next `count` bits (at most 32) without consuming them.
  std::uint32_t Peek(unsigned count) {
    if (available_ < count) Refill();
    return static_cast<std::uint32_t>(bits_ >> (64 - count));
  }

  void Skip(unsigned count) {
    bits_ <<= count;
    available_ -= count;
  }

  std::uint32_t Get(unsigned count) {
    if (count == 0) return 0;
    std::uint32_t value = Peek(count);
    Skip(count);
    return value;
  }

  // Whether the bits consumed so far all came from the data, and if not,
  // whether the stated size or the source itself fell short.
  State state() const {
    if (available_ >= padding_ * 8) return State::ok;
    return sourceShort_ ? State::pastSource : State::pastData;
  }

 private:
  void Refill() {
    if (end_ - next_ < 8) return RefillByBytes();
    // Whole bytes that fit, taken in one step.
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word = word << 8 | next_[i];
    unsigned bytes = (63 - available_) >> 3;
    word >>= 64 - bytes * 8;
    bits_ |= word << (64 - available_ - bytes * 8);
    next_ += bytes;
    available_ += bytes * 8;
  }

  // Near the end of the buffer: a byte at a time, filling the buffer again.
  // Out of line, so that the step above is inlined where symbols are read.
  void RefillByBytes();
  void Fill();

  ByteSource& source_;
  std::uint64_t remaining_;
  bool sourceShort_ = false;
  std::uint64_t bits_ = 0;
  unsigned available_ = 0;
  std::uint32_t padding_ = 0;
  std::uint8_t buffer_[4096];
  const std::uint8_t* next_ = buffer_;
  const std::uint8_t* end_ = buffer_;
};

// Whether the bits read so far lay within the data, as a decoder's answer.
inline CodecStatus BitStatus(const BitReader& bits) {
  switch (bits.state()) {
    case BitReader::State::ok: return CodecStatus::ok;
    case BitReader::State::pastData: return CodecStatus::corrupt;
    case BitReader::State::pastSource: return CodecStatus::readError;
  }
  return CodecStatus::corrupt;
}

}  // namespace arvox
