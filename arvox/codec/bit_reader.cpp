#include "arvox/codec/bit_reader.h"

namespace arvox {

void BitReader::RefillByBytes() {
  while (available_ <= 56) {
    if (next_ == end_) Fill();
    std::uint64_t byte = 0;
    if (next_ < end_)
      byte = *next_++;
    else
      ++padding_;
    bits_ |= byte << (56 - available_);
    available_ += 8;
  }
}

void BitReader::Fill() {
  next_ = end_ = buffer_;
  if (remaining_ == 0 || sourceShort_) return;
  std::size_t want = remaining_ < sizeof buffer_ ? static_cast<std::size_t>(remaining_) : sizeof buffer_;
  std::size_t got = 0;
  while (got < want) {
    std::size_t n = source_.Read(buffer_ + got, want - got);
    if (n == 0 || n > want - got || source_.Failed()) break;
    got += n;
  }
  if (got < want) sourceShort_ = true;
  remaining_ -= got;
  end_ = buffer_ + got;
}

}  // namespace arvox
