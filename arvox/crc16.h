// CRC-16 as LZH stores it for member data: the reflected polynomial 0xA001,
// starting at 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arvox {

std::uint16_t Crc16Update(std::uint16_t crc, const std::uint8_t* data,
                          std::size_t size);

}  // namespace arvox
