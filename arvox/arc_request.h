// The parameter block of every ARVOX.DLL request, 90 bytes laid out as the
// editor fills it. Pointers are 32-bit: this block exists only on Win32.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arvox {

#pragma pack(push, 1)
struct ArcRequest {
  std::uint32_t blockSize;   // 90
  std::uint16_t ownerWindow;  // the owner's window handle, low word
  const char* archivePath;
  const char* memberName;    // a member's name or a file's path
  std::uint32_t reserved14;  // 0
  std::uint32_t value18;     // 512 from the editor; the library reads neither
  std::uint8_t reserved22[18];
  std::uint16_t value40;     // 1 from the editor; not read
  std::uint8_t reserved42[48];
};
#pragma pack(pop)

static_assert(sizeof(void*) == 4, "the request block holds 32-bit pointers");
static_assert(sizeof(ArcRequest) == 90);
static_assert(offsetof(ArcRequest, ownerWindow) == 4);
static_assert(offsetof(ArcRequest, archivePath) == 6);
static_assert(offsetof(ArcRequest, memberName) == 10);
static_assert(offsetof(ArcRequest, reserved14) == 14);
static_assert(offsetof(ArcRequest, value18) == 18);
static_assert(offsetof(ArcRequest, reserved22) == 22);
static_assert(offsetof(ArcRequest, value40) == 40);
static_assert(offsetof(ArcRequest, reserved42) == 42);

constexpr std::uint32_t kArcRequestSize = sizeof(ArcRequest);

}  // namespace arvox
