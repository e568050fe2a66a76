#include "kelvo/module_resources.h"

#include "kelvo/name_table.h"
#include "kelvo/kelvo_protocol.h"

ResourceBytes LoadModuleResource(HINSTANCE module, WORD id, WORD type) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return {};
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

WORD NamedResourceId(HINSTANCE module, const char* name, WORD type) {
  const ResourceBytes table = LoadModuleResource(module, IDR_NAME_TABLE, RT_NAME_TABLE);
  if (table.data == nullptr) return 0;
  return kelvo::FindNamedResource(table.data, table.size, name, type);
}
