// Where the game reads its data and keeps the player's files.
//
// A folder bankora/ in the working directory wins: the data comes from it
// and the settings, score tables and gamepad mappings are kept in it, as on
// the console and in the build folder. Otherwise an installed game reads its
// data from share/bankora/ beside its own install prefix (read only) and
// keeps the player's files in $XDG_DATA_HOME/bankora/ (by default
// ~/.local/share/bankora/), made when missing.
#pragma once

#include <string>

namespace store {

struct Locations {
  std::string data;   // the data directory ("bankora" or an absolute path)
  std::string saves;  // where the player's files go
};

// What the choice depends on, gathered from the machine by findLocations().
struct LocationFacts {
  bool localFolder = false;   // the working directory holds a folder bankora/
  std::string installedData;  // the installed data directory, "" when there is none
  std::string xdgDataHome;    // $XDG_DATA_HOME as it is (maybe empty or relative)
  std::string home;           // $HOME, or the account's home directory
};

// The choice itself. Only an absolute $XDG_DATA_HOME counts (a relative one
// is ignored, as the XDG rules say), then an absolute home; with neither, the
// saves stay in bankora/ under the working directory.
Locations chooseLocations(const LocationFacts& facts);

// Looks at the machine (the working directory, where the program itself
// lives, the environment), chooses and keeps the locations, and makes the
// save directory (mode 0700) when it is missing and not bankora/ itself.
void findLocations();

const Locations& locations();
// A file of the data directory ("gfx/hand.png") and of the save directory.
std::string dataFile(const std::string& relative);
std::string saveFile(const std::string& name);

}  // namespace store
