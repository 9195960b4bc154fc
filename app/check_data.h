// `glyphward --check-data [--assets-dir DIR]`: loads every data table and configuration asset
// and checks the ids they name, prints what it checked, and exits 0, or lists every problem and exits 1.
#pragma once

namespace app {

// The exit code when the command line asks for the data check; -1 when it does not.
int RunDataCheckIfAsked(int argc, char** argv);

}  // namespace app
