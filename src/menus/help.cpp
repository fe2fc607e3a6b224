// Stand-in until this module lands.
#include "menus/help.h"

void showHelp() {}
