// parkgame: picks the backend, reads the few switches, runs the game.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "parkgame: the game shell is not built yet\n");
    return 1;
}
