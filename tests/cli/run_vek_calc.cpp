// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_vek_calc.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace vek::testing {

namespace fs = std::filesystem;

// Reads in binary, so CR LF and non-UTF-8 bytes come back exactly as written; a file that cannot
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary too, so no newline is translated; the temporary stream is flushed and closed at the end
// of the statement, before the caller uses the file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

Scratch::Scratch() {
    // mkdtemp replaces the six trailing X in place, so the pattern must be a writable buffer; the
    // folder it creates is new and open to its owner only.
    std::string pattern = (fs::temp_directory_path() / "vek-calc-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
}

Scratch::~Scratch() {
    // remove_all is recursive, so every file a test wrote into the folder goes with it.
    fs::remove_all(dir_);
}

namespace {

// Runs `program` with `args` (its name first) and `environment`, `input` on standard input.
Outcome Spawn(const char* program, std::vector<std::string> args,
              std::vector<std::string> environment, const fs::path& input) {
    Scratch scratch;
    const std::string outPath = scratch / "stdout";
    const std::string errPath = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With no input file the child keeps the test's own standard input.
    if (!input.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn takes writable char pointers ended by a null; args and environment are taken by
    // value, so data() is writable and lives until the spawn returns.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    Outcome outcome;
    // status stays -1 when the spawn fails or the child ends by a signal; waitpid returns only
    // after the child exits, so both files are complete when read back.
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int waitStatus = 0;
        waitpid(pid, &waitStatus, 0);
        if (WIFEXITED(waitStatus)) outcome.status = WEXITSTATUS(waitStatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
}

}  // namespace

Outcome RunVekCalc(const std::vector<std::string>& args, std::vector<std::string> environment,
                   const fs::path& input) {
    std::vector<std::string> argv = {VEK_CALC_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(VEK_CALC_PATH, std::move(argv), std::move(environment), input);
}

Outcome RunCommandLine(const std::string& line, std::vector<std::string> environment) {
    // The child gets only the variables given, so PATH is built here with VEK_CALC_PATH's folder
    // first, and the shell finds vek-calc by name.
    environment.push_back("PATH=" + fs::path(VEK_CALC_PATH).parent_path().string() +
                          ":/usr/bin:/bin");
    return Spawn("/bin/sh", {"sh", "-c", line}, std::move(environment), {});
}

}  // namespace vek::testing
