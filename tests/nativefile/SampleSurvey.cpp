/*
 * Copies the bytes of LinearSurveyWithBlocks into a string.
 */
#include "SampleSurvey.h"

#include "ZenFileBuilder.h"

std::string LinearSurveyBytes() {
    const ZenFileBuilder file = LinearSurveyWithBlocks();
    return std::string(file.Bytes().begin(), file.Bytes().end());
}
