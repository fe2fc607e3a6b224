// The notice page and the intro.
#pragma once

void showNoticePage();
void playIntro();
