// The translated corpus programs, each a routine the test starts on the headless run time.
#pragma once

#include <string>
#include <vector>

#include "process/startup.h"

struct CorpusCase {
    std::string name;  // NAME of NAME.bas and NAME.expect
    process::Routine routine;
};

const std::vector<CorpusCase>& corpus_cases();
