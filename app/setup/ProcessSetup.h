#pragma once
// What the game's processes (the game and the headless runner) set up before anything else.

namespace app {

// A file-size limit on the process (`ulimit -f`) would otherwise end it with SIGXFSZ at the
// first write past the limit; ignored, that write fails instead and the settings store reports
// it as it does for a full disk.
void setUpProcess();

}  // namespace app
