// Resources of the module that owns a dialog, found by number or through the
// module's name table.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct ResourceBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// The bytes of resource `id` of `type`; empty when the module lacks it.
ResourceBytes LoadModuleResource(HINSTANCE module, WORD id, WORD type);

// The id that the module's name table binds to `name` for `type`; 0 when none.
WORD NamedResourceId(HINSTANCE module, const char* name, WORD type);
