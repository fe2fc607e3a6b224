// Stand-in until this module lands.
#include "menus/credits.h"

void showCredits() {}
