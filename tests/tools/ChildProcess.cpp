/*
 * Starts a program with fork and execv and lets a test talk to it through pipes while its stderr
 * goes to a file. Everything the child needs is prepared before the fork; afterwards each side
 * closes the pipe ends it does not use, so that end of file can be seen. ReadLine turns the stdout
 * pipe into lines through a buffer kept between calls, and Wait collects the exit status and
 * records that in reaped_, which the destructor checks before killing. RunToEnd strings these
 * together for programs that simply run and finish.
 */
#include "ChildProcess.h"

#include "TempDir.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& stderrFile,
                           const std::filesystem::path& workingDirectory, bool writableStdin) {
    int pipeEnds[2];
    int inputEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0 || (writableStdin && pipe(inputEnds) != 0)) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Pointers are taken only once argv is complete, since growing it could move the strings they
    // point into.
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    const std::string errPath = stderrFile.string();
    const std::string folder = workingDirectory.string();
    // Taken before the fork so the child can tell whether its parent died before the death signal
    // was set up.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test killed on its timeout runs no destructor: the child goes with it rather than
        // running on, orphaned, for the rest of the machine's day.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // Comes after the open above, so a relative stderrFile is resolved against the parent's
        // folder, a relative program against the new one.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        if (writableStdin) {
            dup2(inputEnds[0], STDIN_FILENO);
            close(inputEnds[0]);
            close(inputEnds[1]);
        }
        execv(program.c_str(), pointers.data());
        // Reached only if execv failed; the caller sees this as exit code 127 from Wait, not as an
        // exception.
        _exit(127);
    }
    // While the parent held this write end, ReadLine would never see end of output.
    close(pipeEnds[1]);
    stdout_ = pipeEnds[0];
    if (writableStdin) {
        close(inputEnds[0]);
        stdin_ = inputEnds[1];
    }
    if (pid_ < 0) {
        close(stdout_);
        throw std::runtime_error("fork failed");
    }
}

ChildProcess::~ChildProcess() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) {
        close(stdout_);
    }
    CloseStdin();
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // After reading "a\nb\nc" this returns "a", the next call returns "b" without touching the
    // pipe, and "c" stays buffered until its newline arrives.
    while (buffered_.find('\n') == std::string::npos) {
        // Recomputed on each pass, so the timeout covers the whole line and not each read.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd watch{stdout_, POLLIN, 0};
        if (left <= 0 || poll(&watch, 1, static_cast<int>(left)) <= 0) {
            return std::nullopt;
        }
        char chunk[256];
        const ssize_t got = read(stdout_, chunk, sizeof(chunk));
        if (got <= 0) {
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = buffered_.find('\n');
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

void ChildProcess::Signal(int signal) const { kill(pid_, signal); }

bool ChildProcess::WriteStdin(const std::string& text) {
    return stdin_ >= 0 && write(stdin_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ChildProcess::CloseStdin() {
    if (stdin_ >= 0) {
        close(stdin_);
        // Makes a second call, such as the destructor's, do nothing.
        stdin_ = -1;
    }
}

int ChildProcess::Wait(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

int RunToEnd(const std::string& program, const std::vector<std::string>& arguments, std::string& stderrText) {
    // Declared before child, so the child is gone before its stderr folder is removed.
    TempDir scratch;
    ChildProcess child(program, arguments, scratch / "stderr.txt");
    // Draining stdout keeps the child from blocking on a full pipe.
    while (child.ReadLine(60'000)) {
    }
    const int code = child.Wait(60'000);
    stderrText = ReadBytes(scratch / "stderr.txt");
    return code;
}
