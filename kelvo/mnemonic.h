// The mnemonic of a control's or a tab's text: the character after a single
// "&" ("&&" stands for the "&" itself), as the dialog manager reads it.
#pragma once

#include <windows.h>

// The mnemonic in capitals, or 0 for a text without one.
char MnemonicOf(const char* text);

// A typed character in capitals, to compare with a mnemonic.
char UpperCharacter(char typed);
