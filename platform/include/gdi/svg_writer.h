// Writes display lists of the recording drawing interface as SVG documents, the
// way the drawing would look on the device. The same list gives the same bytes.
//
// Coordinates are the device pixels of the list (mapping already applied), one
// SVG unit a pixel; a stroke of one pixel runs through pixel centres, so that
// rectangles and lines cover whole pixels as on the device.
//
// Raster operations. SVG has no bitwise operations, so each of the sixteen ways
// of combining a paint P with the destination D is written as one to three
// passes of the shape with a blend mode: D ^ P as `mix-blend-mode: difference`
// with P, NOT D as difference with white, D & P as multiply, D | P as screen, and
// the others from those (NOT P & D, for instance, is an inversion, a screen with
// P and another inversion). They equal the bitwise results wherever the colour
// channels are 0 or 255 (inverting, drawing black or white on anything, masks),
// and come close elsewhere. ROP2 modes act on pens and brushes of lines and shapes;
// patBlt, bitBlt and stretchBlt take the ternary codes (ones that mix the brush
// with the source are drawn as if the brush were white); text, fillRect, frameRect and
// setPixel copy, as on the device.
//
// Pens: width (one pixel for cosmetic pens), colour, dashes for PS_DASH, PS_DOT,
// PS_DASHDOT, PS_DASHDOTDOT, PS_ALTERNATE and PS_USERSTYLE, with the gaps of a
// cosmetic styled pen in the background colour when the background mode is
// OPAQUE; PS_NULL draws nothing. Brushes: solid, hatched (an 8 x 8 pattern from the
// brush origin, its gaps in the background colour when OPAQUE), pattern brushes
// from their bitmap (monochrome bits 0 in the text colour, 1 in the background
// colour), null. Text: the selected font's face, size, weight, slant, underline
// and strike-out in the text colour, each character placed at its advance of the
// deterministic metrics (gdi/text_metrics.h), so that the shown width is the
// measured one. Clip regions clip; blits show the drawing of the source bitmap as
// it was at the time of the copy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gdi/recording_gdi.h"

namespace platform {

struct SvgCanvas {
    LONG width = 0;
    LONG height = 0;
    // What lies under the drawing; none leaves it transparent.
    std::optional<COLORREF> background = RGB(255, 255, 255);
};

class PIXAN_GDI_API SvgWriter {
  public:
    // The interface whose objects and bitmaps the lists refer to.
    explicit SvgWriter(const RecordingGdi& gdi) : gdi_(gdi) {}

    std::string write(const std::vector<GdiCall>& calls, const SvgCanvas& canvas) const;
    // A live context's list on a white canvas of its surface's size; empty for
    // an unknown handle.
    std::string writeContext(pixan::_VDC dc) const;
    // One page of a print job, on a white sheet of the printable area.
    std::string writePage(const GdiPrintJob& job, std::size_t page) const;
    // A bitmap: its pixels and what was drawn into it.
    std::string writeBitmap(pixan::HBITMAP bitmap) const;

  private:
    const RecordingGdi& gdi_;
};

}  // namespace platform
