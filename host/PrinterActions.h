// The session lines that set the system's printer list:
//   printer "Office" [default] [dpi N] [page W H] [offset X Y] [papers ID:NAME ...]
//                    [bins ID:NAME ...] [no-bins] [no-papers] [no-defaults]
//   printers none
// A printer line adds (or replaces) one printer: the sheet in printer pixels, the
// physical offsets of its printable area on each side, its papers and paper sources by
// code and name (names without spaces), and the faults a driver may have (its papers
// cannot be queried, its default records are not available). "printers none" empties
// the list.
#pragma once

#include <string>

#include "SessionLog.h"
#include "SessionScript.h"

namespace host {

// False with the reason for a line it cannot take.
bool performPrinterLine(const SessionAction& action, SessionLog& log, std::string& reason);

}  // namespace host
