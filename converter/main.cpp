#include "ConverterProgram.h"

int main(int argc, char** argv) {
    return converter::RunConverter(argc, argv);
}
