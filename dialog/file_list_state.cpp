#include "dialog/file_list_state.h"

namespace {

constexpr char kProperty[] = "PibrelFileLists";

}  // namespace

FileListState& FileLists(HWND dialog) {
  auto* state = static_cast<FileListState*>(GetPropA(dialog, kProperty));
  if (state == nullptr) {
    state = new FileListState;
    SetPropA(dialog, kProperty, state);
  }
  return *state;
}

void ReleaseFileLists(HWND dialog) {
  delete static_cast<FileListState*>(RemovePropA(dialog, kProperty));
}
