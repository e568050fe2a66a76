// Ctrl+Tab chooses the next page of a dialog's page control and Ctrl+Shift+Tab
// the one before, as in the system's property sheets. The keys are caught on
// their way through the modal dialog box's message loop, before the dialog
// manager takes Tab for moving the focus.
#pragma once

void InstallPageKeys();
void RemovePageKeys();
