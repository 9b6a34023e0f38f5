// The generated programs as routines the test starts on the headless run time; CMake
// writes the table (expression_routines.cpp in the build).
#pragma once

#include <string>
#include <vector>

#include "process/startup.h"

namespace differential {

struct ExpressionRoutine {
    std::string name;  // NAME of NAME.bas and NAME.cases
    process::Routine routine;
};

const std::vector<ExpressionRoutine>& expression_routines();
process::Routine division_by_zero_routine();

}  // namespace differential
