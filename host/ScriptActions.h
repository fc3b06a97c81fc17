// The session's "script" lines: the field's members read, set and called by name
// through the control's script context, as a form's script would, with every script
// error written to the log with its text and categories.
#pragma once

#include <string>

#include "SessionScript.h"

struct IUnknown;

namespace host {

class SessionLog;

// "script get NAME", "script set NAME VALUE", "script call NAME [ARGUMENT]". A value
// is true or false, a number, a "quoted text", output=N or print-dialog=N (values of
// the two enumerations). False with `reason` for a line the host cannot carry out
// (no script context, an unknown member, a value it cannot read).
bool performScript(IUnknown* control, const SessionAction& action, SessionLog& log, std::string& reason);

}  // namespace host
