// Stand-in until this module lands.
#include "menus/pause_menu.h"

void showPauseMenu() {}
