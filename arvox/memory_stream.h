// Byte streams over memory, for data that is already loaded whole: a resource,
// a fuzzer's input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "arvox/byte_stream.h"

namespace arvox {

struct MemorySource final : ByteSource {
  MemorySource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::size_t Read(std::uint8_t* out, std::size_t wanted) override {
    const std::size_t count = std::min(wanted, size - at);
    if (count != 0) std::memcpy(out, data + at, count);
    at += count;
    return count;
  }
  bool Failed() const override { return false; }

  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

struct MemorySink final : ByteSink {
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  std::vector<std::uint8_t> bytes;
};

}  // namespace arvox
