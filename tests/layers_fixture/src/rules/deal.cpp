#include <SDL/SDL.h>
#include "screens/board.h"
#include "rules/variant.h"
