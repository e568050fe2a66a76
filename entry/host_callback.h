// The host's callback: how the editor lists and changes the project's baggage,
// finds its owner window and runs the host's macro editor.
#pragma once

#include <windows.h>

#include <cstddef>

enum HostCommand : WORD {
  HOST_BAGGAGE_FIRST = 3,
  HOST_BAGGAGE_NEXT = 4,
  HOST_BAGGAGE_PATH = 6,
  HOST_BAGGAGE_ADD = 7,
  HOST_BAGGAGE_REMOVE = 8,
  HOST_PARENT_WINDOW = 9,
  HOST_MACRO_EDITOR = 38,
};

// Name and path areas handed to the host hold 143 characters and a NUL.
constexpr std::size_t kHostPathSize = 144;

typedef LONG(CALLBACK* HostCallback)(WORD command, void* buffer, LONG argument);

// The block of HOST_MACRO_EDITOR; its 8-byte layout is what the host reads.
#pragma pack(push, 2)
struct MacroEditorBlock {
  WORD blockSize;  // 8
  WORD maxLength;  // buffer size - 70
  char* text;      // buffer-size bytes holding the current macro
};
#pragma pack(pop)
static_assert(sizeof(MacroEditorBlock) == 8);
static_assert(offsetof(MacroEditorBlock, maxLength) == 2);
static_assert(offsetof(MacroEditorBlock, text) == 4);
