// The dialog's answer to the row deletions of the Files page's lists.
#pragma once

#include <windows.h>

// An owner-drawn list tells its owner of every row it deletes, and under Wine
// each of those messages passes through the whole of the dialog's class,
// about 2 µs a row: emptying a list of 10,000 rows took 20 ms and closing the
// dialog as long. The dialog answers them at once instead; nothing in it keeps
// data in the rows to let go of.
void AnswerRowDeletionsAtOnce(HWND dialog);
