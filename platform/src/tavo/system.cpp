/*
 * Holds one process-wide version code, which starts at 10.
 */
#include "tavo/system.h"

namespace tavo {
namespace {
int versionCode = 10;
}
int detect_win_ver() { return versionCode; }
void set_win_ver(int code) { versionCode = code; }
}  // namespace tavo
