// The box-opening scene.
#pragma once

#include <cstdint>

void openBox(uint8_t k);
