// Stand-in until this module lands.
#include "app/assets.h"

Assets assets;
NumberWords numberWords;
void loadAssets() {}
void freeAssets() {}
