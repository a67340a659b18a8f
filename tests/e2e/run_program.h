// Runs the built game headless in a child process with the given switches
// (after "--headless"); returns its exit status, 128 + the signal when one
// ended it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

inline int RunHeadlessGame(const std::vector<std::string>& switches) {
    const std::string exe = std::string(PARKGAME_BINARY_DIR) + "/app/parkgame";
    std::vector<const char*> argv = {exe.c_str(), "--headless"};
    for (const std::string& s : switches) argv.push_back(s.c_str());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(exe.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
