// crystalroad: the game in a window, or headless when there is no display.
#include "app/Program.h"
#include "app/StandardDescriptors.h"

#include <iostream>

int main(int argc, char** argv) {
    app::StandardDescriptors::openClosedOnes(); // before any file is opened
    // The process ends with the run: its memory goes back to the system whole.
    return app::Program::run(argc, argv, std::cout, std::cerr, app::Program::WorldEnd::leftToExit);
}
