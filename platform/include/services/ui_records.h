// Records handed to the user-interface service: the file dialog request and the
// options of an exception report.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orsa/string.h"
#include "tavo/text.h"

struct FileDialogFilter {
    orsa::BasicString description;
    orsa::BasicString mask;
};

struct FileDialogParams {
    std::uint32_t structVersion = 1;
    std::uint32_t flags = 0;
    std::vector<FileDialogFilter> filters;
    orsa::BasicString defaultExtension;
    std::uint32_t filterIndex = 0;
    orsa::BasicString initialDirectory;
    orsa::BasicString initialPath;
    std::vector<orsa::BasicString> chosenFiles;  // the first entry is the chosen file
    orsa::BasicString customFilter;
    orsa::BasicString title;
    std::vector<std::uint32_t> helpIds;
    std::vector<orsa::BasicString> extraTexts;

    explicit FileDialogParams(std::uint32_t dialogFlags) : flags(dialogFlags) {}
};

// The options the module's catch handlers pass with a caught exception.
struct ExceptionReportOptions {
    std::uint32_t kind = 0;
    std::optional<tavo::FormattedString> caption;
    std::optional<tavo::FormattedString> details;
    bool showDialog = true;
};
