#include "kelvo/mnemonic.h"

char UpperCharacter(char typed) {
  char text[1] = {typed};
  CharUpperBuffA(text, 1);
  return text[0];
}

char MnemonicOf(const char* text) {
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at != '&') continue;
    if (at[1] != '&') return UpperCharacter(at[1]);
    ++at;
  }
  return '\0';
}
