// What the base library knows of the system it runs on.
#pragma once

#define TAVO_SYSTEM_API __attribute__((visibility("default")))

namespace tavo {

// The platform's code of the system version: 0 to 3 are the oldest systems, whose
// cosmetic pens draw dashes at width 1; newer systems have higher codes.
TAVO_SYSTEM_API int detect_win_ver();
// Sets the code that detect_win_ver reports (the host's setting; 10 by default).
TAVO_SYSTEM_API void set_win_ver(int code);

}  // namespace tavo
