// The record of one edit: what FH_EDIT was given, what the Files page counts,
// and where the editor's help file lies. The edit dialog keeps a pointer to it
// in its user data.
#pragma once

#include <windows.h>

#include "entry/host_callback.h"

struct EditRecord {
  WORD* placement;           // the host's placement word: 0 Character, 1 Left, 2 Right
  char* hostBuffer;          // tag, NUL, control string, NUL
  WORD bufferSize;           // bytes of hostBuffer
  HostCallback hostCallback;
  SHORT selectedCount;       // members listed as selected for display
  WORD unknownKindSeen;      // 1 when one of them is of no known kind
  char helpPath[kHostPathSize];
};
