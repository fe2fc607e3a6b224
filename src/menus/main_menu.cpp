// Stand-in until this module lands.
#include "menus/main_menu.h"

void showMainMenu() {}
