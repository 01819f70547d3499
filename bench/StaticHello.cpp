// The smallest program a shell can start: linked statically, it prints one line and exits.
// StartBench starts it beside the game, so that the game's start reads against the cost
// of starting any process on the same machine at the same moment.
#include <cstdio>

int main() {
    std::puts("hello, world");
    return 0;
}
