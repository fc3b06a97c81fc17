// Writes what a loaded module registered with the process and its services.
#pragma once

#include <ostream>

#include "process/process.h"

namespace host {

void writeRegistrations(std::ostream& out, TIKO_Process& process);

}  // namespace host
