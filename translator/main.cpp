// basc: the BASIC translator's command line.
#include <iostream>

#include "translator/driver.h"
#include "translator/layout.h"

int main(int argc, char** argv) {
    // Arguments after the program name go to run_basc. The layout file is expected beside the
    // executable, and colour depends on descriptor 2, standard error.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string layout = basc::executable_folder() + "/" + basc::LayoutFileName;
    return basc::run_basc(args, layout, std::cout, std::cerr, basc::wants_colour(2));
}
