// The drawing shortcuts (kept rendered texts, the prepared background, the
// library-exact image blends) change nothing on screen. Setting the
// environment variable BANKORA_REFERENCE_DRAWING=1 turns them all off, so a
// test can run the same game both ways and compare every picture.
#pragma once

bool referenceDrawing();
