#pragma once
// Standard input, output and error as the game expects them. A launcher or service manager
// may start the game with some of them closed; the first files the game opens would then
// take their numbers, and race lines or warnings would land in the data folder's lock
// file or the log. Opening /dev/null onto each closed one, before any other file, keeps
// those files the game's own.
namespace app {

class StandardDescriptors {
public:
    StandardDescriptors() = delete;

    // Opens /dev/null onto whichever of descriptors 0, 1 and 2 is closed.
    static void openClosedOnes();
};

} // namespace app
