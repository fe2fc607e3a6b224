// Stand-in until this module lands.
#include "menus/menu_list.h"

void drawMenuItems(const char* const*, int) {}
bool drawMenuMarker(MenuList&) { return false; }
