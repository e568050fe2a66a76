// FH_EDIT timed as the host meets it: the built PBRED.DLL beside the
// benchmark, called on a control string over the scripted host's baggage.
#pragma once

#include <windows.h>

#include <string>

#include "entry/fh_edit.h"
#include "tests/support/script_host.h"

namespace bench {

struct EditTimes {
  double firstPaint;   // ms from the call to the dialog on screen, every window drawn
  double afterCancel;  // ms from Cancel to the call's return
};

// Loads PBRED.DLL from the benchmark's own folder; null when it cannot.
FhEditEntry LoadEditor();

// One edit of `control` (the stored string after the tag), ended by Cancel as
// soon as the dialog is drawn; the dialog's owner is a window of the probe's.
// False when the dialog was never drawn.
bool TimeEdit(FhEditEntry edit, ScriptHost& host, const std::string& control, EditTimes& times);

}  // namespace bench
