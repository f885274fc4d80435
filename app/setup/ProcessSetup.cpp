/*
 * Sets SIGXFSZ to be ignored, for the process as a whole.
 */
#include "app/setup/ProcessSetup.h"

#include <csignal>

namespace app {

void setUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace app
