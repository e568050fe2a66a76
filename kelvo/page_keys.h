// The keys of a dialog's page control, as in the system's property sheets:
// Ctrl+Tab chooses the next page and Ctrl+Shift+Tab the one before; Alt and
// a tab's mnemonic choose that tab's page, unless a shown control of the
// dialog has the same mnemonic (that control keeps it, as the dialog manager
// gives it). The keys are caught on their way through the modal dialog box's
// message loop, before the dialog manager takes Tab for moving the focus.
#pragma once

void InstallPageKeys();
void RemovePageKeys();
