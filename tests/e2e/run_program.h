// Runs the built game in a child process: headless, or in a real window
// under the virtual X server of scripts/xvfb-smoke.sh.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs argv; its standard output goes to outFile when one is named.
// Returns the exit status, 128 + the signal when one ended it.
inline int RunProgramWaiting(const std::vector<std::string>& args, const std::string& outFile = {}) {
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!outFile.empty()) {
            const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
            close(fd);
        }
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string GameExe() { return std::string(PARKGAME_BINARY_DIR) + "/app/parkgame"; }

// The game headless with the given switches (after "--headless").
inline int RunHeadlessGame(const std::vector<std::string>& switches) {
    std::vector<std::string> args = {GameExe(), "--headless"};
    args.insert(args.end(), switches.begin(), switches.end());
    return RunProgramWaiting(args);
}

// The game in a real window with the given switches; 77 when there is no
// virtual X server to be had (the caller skips).  What the game printed
// goes to *out.
inline int RunWindowedGame(const std::vector<std::string>& switches, std::string* out = nullptr) {
    std::vector<std::string> args = {std::string(PARKGAME_SOURCE_DIR) + "/scripts/xvfb-smoke.sh", GameExe()};
    args.insert(args.end(), switches.begin(), switches.end());
    const std::string outFile = "window_run.out";
    const int rc = RunProgramWaiting(args, outFile);
    if (out) {
        std::ifstream in(outFile, std::ios::binary);
        *out = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return rc;
}
