/*
 * Holds one DPI value for the whole program and scales the scroller thickness by it.
 */
#include "pelta/metrics.h"

#include "win/muldiv.h"

namespace pelta {
namespace {

constexpr int kDefaultDpi = 96;
constexpr int kScrollerThicknessAt96 = 17;

int& contextDpi() {
    static int dpi = kDefaultDpi;
    return dpi;
}

}  // namespace

int getContextDPI() { return contextDpi(); }

void setContextDPI(int dpi) {
    // Zero and negative values are ignored, so the earlier DPI stays.
    if (dpi >= 1) contextDpi() = dpi;
}

int TqMulDiv(int number, int numerator, int denominator) { return MulDiv(number, numerator, denominator); }

// Gives 17 at 96 DPI and 34 at 192.
int scrollerThickness() { return MulDiv(kScrollerThicknessAt96, getContextDPI(), kDefaultDpi); }

}  // namespace pelta
