// The host's macro editor: a small dialog on the text area of a
// HOST_MACRO_EDITOR block.
#pragma once

#include <windows.h>

#include "entry/host_callback.h"

namespace pbhost {

// The block's maximum when it fits an area of areaSize bytes with its NUL,
// else 0 (a buffer smaller than the editor's margin wraps it round).
WORD MacroLimit(const MacroEditorBlock& block, WORD areaSize);

// Shows the dialog owned by owner; on OK writes the text into the block's
// area of areaSize bytes and answers 1. Cancel or a malformed block answer 0.
LONG RunMacroEditor(HWND owner, MacroEditorBlock* block, WORD areaSize);

}  // namespace pbhost
