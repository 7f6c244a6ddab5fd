#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Runs a program with stdout on a pipe and stderr in a file, in workingDirectory when one is
// given; kills it on destruction if still running. With writableStdin its standard input is a
// pipe too, open until CloseStdin or destruction.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& stderrFile,
                 const std::filesystem::path& workingDirectory = {}, bool writableStdin = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of stdout without its newline; nothing at end of output or after timeoutMs.
    std::optional<std::string> ReadLine(int timeoutMs);
    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }
    bool WriteStdin(const std::string& text);
    void CloseStdin();
    // Exit code, or -1 if the process died of a signal or has not ended within timeoutMs.
    int Wait(int timeoutMs);

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    int stdin_ = -1;
    std::string buffered_;
    bool reaped_ = false;
};

// Runs a program to completion; returns its exit code and fills output with stderr.
int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, std::string& stderrText);
