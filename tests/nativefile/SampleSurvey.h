#pragma once
// A whole data-logger file as a gauge sends it, for the tests of the programs
// that fetch one (LinearSurveyWithBlocks in ZenFileBuilder.h): readings, an
// A-scan block and, last, a B-scan block whose samples end the file.
#include <string>

std::string LinearSurveyBytes();
