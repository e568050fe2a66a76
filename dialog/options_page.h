// The Options page: the palette and colour lists, the owner-drawn colour
// items, and the rule that a transparent colour and a button border exclude
// each other.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controldata/graphic_options.h"

// Fills the palette list 1012 with its six entries and the colour list 1014
// with the 17 colour items, values 0 to 16.
void FillOptionLists(HWND dialog);

// Shows the numbers, the flag boxes, the palette entry and the colour item
// of options; the lists must be filled.
void ShowOptions(HWND dialog, const controldata::GraphicOptions& options);

// Checks the radio button of placement (0 Character, 1 Left, 2 Right); any
// other value leaves all three clear.
void ShowPlacement(HWND dialog, WORD placement);

// The checked placement button's value: 0, 1, or else 2.
WORD ChosenPlacement(HWND dialog);

// The flags of the checked flag boxes.
uint16_t CheckedFlags(HWND dialog);

// The colour list's current item value; 0 (none) without one.
int ChosenColourIndex(HWND dialog);

// Border box 1022 enabled only while no colour (entry 0 or nothing) is
// chosen; colour list 1014 enabled only while the border box is unchecked.
void EnableBorderByColour(HWND dialog);
void EnableColourByBorder(HWND dialog);

void DrawColourItem(const DRAWITEMSTRUCT& item);

// The colour list's change and any command of the border box.
bool OnOptionsCommand(HWND dialog, WORD id, WORD code);
