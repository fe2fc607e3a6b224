// Stand-in until this module lands.
#include "menus/options.h"

void showOptions() {}
void showGeneralSettings() {}
void showSoundSettings() {}
void showSaveSettings() {}
