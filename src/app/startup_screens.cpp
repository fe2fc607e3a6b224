// Stand-in until this module lands.
#include "app/startup_screens.h"

void showNoticePage() {}
void playIntro() {}
