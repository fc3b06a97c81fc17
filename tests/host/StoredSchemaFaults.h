// Reading a stored schema back through the model stand-in and naming what no stored
// schema may hold: a line with fewer than two points, or a line end that names an
// item it does not touch.
#pragma once

#include <string>
#include <vector>

namespace storedschema {

// One text per fault, e.g. "line 10 has 0 points"; one fault when the text cannot be
// read as a schema.
std::vector<std::string> faultsOf(const std::string& stored);

}  // namespace storedschema
