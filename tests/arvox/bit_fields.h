// Packed streams written by hand, field by field, most significant bit first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "arvox/codec/bit_writer.h"
#include "arvox/memory_stream.h"

namespace arvox_test {

// Each field is a bit count and a value.
inline std::vector<std::uint8_t> Bits(
    std::initializer_list<std::pair<unsigned, std::uint32_t>> fields) {
  arvox::MemorySink sink;
  arvox::BitWriter out(sink, UINT32_MAX);
  for (auto [count, value] : fields) out.Put(count, value);
  out.Finish();
  return sink.bytes;
}

}  // namespace arvox_test
