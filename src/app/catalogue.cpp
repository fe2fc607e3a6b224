// Stand-in until this module lands.
#include "app/catalogue.h"

const std::vector<CatalogueEntry>& catalogue() { static std::vector<CatalogueEntry> c; return c; }
