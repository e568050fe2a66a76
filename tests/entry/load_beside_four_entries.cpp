// Loads PBRED.DLL beside an ARVOX.DLL with only ordinals 2, 11, 12 and 13, in
// a process where no other ARVOX.DLL is loaded first. Wine loads a module
// whose imports are missing and stubs them; Windows refuses it. So besides
// loading it, every entry PBRED.DLL imports from ARVOX.DLL must be there.
// Exits 0 when all is well.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Folder() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
  const std::string path(self, length);
  return path.substr(0, path.rfind('\\') + 1);
}

template <typename T>
const T* At(HMODULE module, DWORD offset) {
  return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module) + offset);
}

// The first import from ARVOX.DLL that it does not export, or "".
std::string MissingImport(HMODULE pbred, HMODULE arvox) {
  const auto* nt = At<IMAGE_NT_HEADERS>(pbred, At<IMAGE_DOS_HEADER>(pbred, 0)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(pbred, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (lstrcmpiA(At<char>(pbred, entry->Name), "ARVOX.DLL") != 0) continue;
    for (auto* thunk = At<IMAGE_THUNK_DATA>(pbred, entry->OriginalFirstThunk);
         thunk->u1.AddressOfData != 0; ++thunk) {
      if (!IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) return "an entry by name";
      const WORD ordinal = static_cast<WORD>(IMAGE_ORDINAL(thunk->u1.Ordinal));
      if (GetProcAddress(arvox, MAKEINTRESOURCEA(ordinal)) == nullptr)
        return "ordinal " + std::to_string(ordinal);
    }
  }
  return "";
}

}  // namespace

int main() {
  const std::string folder = Folder();
  HMODULE pbred = LoadLibraryA((folder + "PBRED.DLL").c_str());
  if (pbred == nullptr || GetProcAddress(pbred, "FH_EDIT") == nullptr) {
    std::printf("PBRED.DLL does not load with FH_EDIT: error %lu\n", GetLastError());
    return 1;
  }
  HMODULE arvox = GetModuleHandleA("ARVOX.DLL");
  char arvoxPath[MAX_PATH] = "";
  GetModuleFileNameA(arvox, arvoxPath, sizeof arvoxPath);
  if (lstrcmpiA(arvoxPath, (folder + "ARVOX.DLL").c_str()) != 0) {
    std::printf("PBRED.DLL took another ARVOX.DLL: %s\n", arvoxPath);
    return 1;
  }
  const std::string missing = MissingImport(pbred, arvox);
  if (!missing.empty()) {
    std::printf("PBRED.DLL imports %s from ARVOX.DLL, which it lacks\n", missing.c_str());
    return 1;
  }
  FreeLibrary(pbred);
  return 0;
}
