// What the property palette shows of the decoration shapes: a text key and a
// picture per shape code, where each picture is kept among the decoration's
// fourteen shape pictures, and the order of the shape choice list (by kind of
// shape, not by code).
#pragma once

#include <array>
#include <cstdint>

#include "items/DecorationOutlines.h"

namespace drafel {

struct DecorationShapeInfo {
    const char* textKey;      // in the module's bundle
    const char* picturePath;  // in the platform's resources ("tqres" URLs)
    std::int32_t pictureSlot; // index among the decoration's shape pictures
};

inline constexpr std::int32_t kShapePictureCount = 14;

// By shape code 0 to 13.
inline constexpr std::array<DecorationShapeInfo, kShapePictureCount> kDecorationShapes{{
    {"IDS_PROPVAL_SHAPE_NONE_STYLE", "drafel/ShapeNone.png", 0},
    {"IDS_PROPVAL_SHAPE_FILE_STYLE", "drafel/ShapeFile.png", 11},
    {"IDS_PROPVAL_SHAPE_FOLDER_STYLE", "drafel/ShapeFolder.png", 12},
    {"IDS_PROPVAL_SHAPE_ARROWRIGHT_STYLE", "drafel/ShapeArrowRight.png", 1},
    {"IDS_PROPVAL_SHAPE_ARROWLEFT_STYLE", "drafel/ShapeArrowLeft.png", 2},
    {"IDS_PROPVAL_SHAPE_ARROWUP_STYLE", "drafel/ShapeArrowUp.png", 3},
    {"IDS_PROPVAL_SHAPE_ARROWDOWN_STYLE", "drafel/ShapeArrowDown.png", 4},
    {"IDS_PROPVAL_SHAPE_ARROWLEFTRIGHT_STYLE", "drafel/ShapeArrowLeftRight.png", 6},
    {"IDS_PROPVAL_SHAPE_ARROWUPDOWN_STYLE", "drafel/ShapeArrowUpDown.png", 5},
    {"IDS_PROPVAL_SHAPE_BRACKETSVERT_STYLE", "drafel/ShapeBracketsVert.png", 9},
    {"IDS_PROPVAL_SHAPE_DOCUMENT_STYLE", "drafel/ShapeDocument.png", 8},
    {"IDS_PROPVAL_SHAPE_BLOCK_STYLE", "drafel/ShapeBlock.png", 7},
    {"IDS_PROPVAL_SHAPE_BRACKETSHOR_STYLE", "drafel/ShapeBracketsHor.png", 10},
    {"IDS_PROPVAL_SHAPE_ELLIPSE_STYLE", "drafel/ShapeEllipse.png", 13},
}};

// The shape codes in the order the choice list offers them.
inline constexpr std::array<std::int32_t, kShapePictureCount> kShapeChoiceOrder{
    kShapeNone,         kShapeBlock,     kShapeFolder,       kShapeFile,          kShapeDocument,
    kShapeArrowRight,   kShapeArrowLeft, kShapeArrowUp,      kShapeArrowDown,     kShapeArrowUpDown,
    kShapeArrowLeftRight, kShapeBracketsVert, kShapeBracketsHor, kShapeEllipse};

}  // namespace drafel
