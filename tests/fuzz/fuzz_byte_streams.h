// Memory streams for the codec fuzz targets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "arvox/byte_stream.h"

struct MemorySource final : arvox::ByteSource {
  MemorySource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::size_t Read(std::uint8_t* out, std::size_t want) override {
    std::size_t n = std::min(want, size - at);
    std::memcpy(out, data + at, n);
    at += n;
    return n;
  }
  bool Failed() const override { return false; }
  const std::uint8_t* data;
  std::size_t size, at = 0;
};

struct MemorySink final : arvox::ByteSink {
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  std::vector<std::uint8_t> bytes;
};
