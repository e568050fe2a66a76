// What the Files page's lists keep between refills, held in the dialog's
// window: the baggage file's directory as last walked, the order of list
// 1008, and the rows list 1008 shows. Nothing here is used before the
// directory is proven current.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "dialog/directory_snapshot.h"

struct FileListState {
  DirectorySnapshot directory;
  // The entries in list 1008's order, for the directory of `orderGeneration`.
  std::vector<std::uint32_t> order;
  std::uint32_t orderGeneration = 0;
  // The rows of list 1008 as places in `order`, for `rowsGeneration`.
  std::vector<std::uint32_t> selectedRows;
  std::uint32_t rowsGeneration = 0;
};

// The dialog's state, made on first use.
FileListState& FileLists(HWND dialog);

// At the dialog's end.
void ReleaseFileLists(HWND dialog);
