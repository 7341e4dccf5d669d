// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The key prompt at a real terminal: vestrano-cli runs in a pseudo-terminal as a shell's job (its
// own process group, in the terminal's foreground), while the test types at the terminal, sends
// it signals and reads its modes, as `stty` would.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// How long a step may take before it counts as never coming: far beyond what any machine needs,
// so that only a program that hangs fails, not one on a slow or busy machine.
constexpr std::chrono::milliseconds Patience = 60s;

// vestrano-cli started on a fresh pseudo-terminal by a small job-control shell: a session leader
// that owns the terminal, puts the program in a process group of its own in the foreground, and
// ends with the program's status (128 + N when signal N ended it), as a shell reports it.
class TerminalJob {
public:
    TerminalJob(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::string& standardInput) {
        int terminal = -1;
        if (openpty(&m_master, &terminal, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        m_terminal = terminal;
        int pidPipe[2];
        if (pipe(pidPipe) != 0)
            throw std::runtime_error("pipe failed");

        m_shell = fork();
        if (m_shell == 0) {
            setsid();
            ioctl(terminal, TIOCSCTTY, 0);
            const pid_t program = fork();
            if (program == 0) {
                setpgid(0, 0);
                std::signal(SIGTTOU, SIG_IGN);
                tcsetpgrp(terminal, getpid());
                std::signal(SIGTTOU, SIG_DFL);
                const rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                if (chdir(folder.c_str()) != 0)
                    _exit(126);
                const int input = standardInput.empty()
                                      ? terminal
                                      : open(standardInput.c_str(), O_RDONLY | O_CLOEXEC);
                dup2(input, STDIN_FILENO);
                dup2(terminal, STDOUT_FILENO);
                dup2(terminal, STDERR_FILENO);
                std::vector<char*> argv{const_cast<char*>(VESTRANO_CLI)};
                for (const std::string& argument : arguments)
                    argv.push_back(const_cast<char*>(argument.c_str()));
                argv.push_back(nullptr);
                execv(VESTRANO_CLI, argv.data());
                _exit(127);
            }
            setpgid(program, program);
            tcsetpgrp(terminal, program);
            (void)!write(pidPipe[1], &program, sizeof program);
            int status = 0;
            waitpid(program, &status, 0);
            _exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
        }
        close(pidPipe[1]);
        if (read(pidPipe[0], &m_program, sizeof m_program) != sizeof m_program)
            throw std::runtime_error("the job did not start");
        close(pidPipe[0]);
    }
    TerminalJob(const TerminalJob&) = delete;
    TerminalJob& operator=(const TerminalJob&) = delete;
    ~TerminalJob() {
        if (m_shell > 0) {
            kill(m_program, SIGKILL);
            waitpid(m_shell, nullptr, 0);
        }
        close(m_master);
        close(m_terminal);
    }

    pid_t program() const { return m_program; }

    void type(std::string_view keys) const {
        ASSERT_EQ(write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    /// What the terminal shows, read until `text` appears (or the time runs out); all of it is
    /// kept in shown().
    bool waitToShow(std::string_view text, std::chrono::milliseconds patience = Patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (m_shown.find(text) != std::string::npos)
                return true;
            pollfd ready{m_master, POLLIN, 0};
            if (poll(&ready, 1, 100) == 1) {
                char chunk[256];
                const ssize_t count = read(m_master, chunk, sizeof chunk);
                if (count <= 0)
                    return false;
                m_shown.append(chunk, static_cast<std::size_t>(count));
            } else if (std::chrono::steady_clock::now() > end) {
                return false;
            }
        }
    }
    const std::string& shown() const { return m_shown; }

    bool echoes() const {
        termios modes{};
        tcgetattr(m_terminal, &modes);
        return (modes.c_lflag & ECHO) != 0;
    }

    void setEcho(bool on) const {
        termios modes{};
        tcgetattr(m_terminal, &modes);
        modes.c_lflag = on ? modes.c_lflag | ECHO : modes.c_lflag & ~static_cast<tcflag_t>(ECHO);
        tcsetattr(m_terminal, TCSANOW, &modes);
    }

    /// Waits until the terminal's echo is `on`; false if it never comes.
    bool waitForEcho(bool on) const {
        const auto end = std::chrono::steady_clock::now() + Patience;
        while (echoes() != on) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    /// The program's state letter in /proc: 'T' while stopped.
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(m_program) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
    }

    bool waitForState(char wanted) const {
        const auto end = std::chrono::steady_clock::now() + Patience;
        while (state() != wanted) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    /// The status the shell reports; -1 if the job does not end in time.
    int status() {
        const auto end = std::chrono::steady_clock::now() + Patience;
        int status = 0;
        while (waitpid(m_shell, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return -1;
            std::this_thread::sleep_for(10ms);
        }
        m_shell = 0;
        // Takes in what the program showed last.
        waitToShow(std::string_view("\0", 1), 0ms);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_master = -1;
    int m_terminal = -1;
    pid_t m_shell = 0;
    pid_t m_program = 0;
    std::string m_shown;
};

class Prompt : public ::testing::Test {
protected:
    TempFolder folder;

    void SetUp() override {
        folder.write("in.txt", "Prima riga\r\nseconda \xe8\r\n");
        folder.write("key", "chi\xe2\x82\xac\n"); // "chi€"
        const std::string reference = "cd '" + folder.path().string() +
                                      "' && '" VESTRANO_CLI
                                      "' encode --salt 9 --key-file key in.txt reference.cod";
        ASSERT_EQ(std::system(reference.c_str()), 0);
    }

    std::string read(const std::string& name) const { return TempFolder::read(folder / name); }

    // After a stop and SIGCONT: the prompt comes again without echo, and the key typed there
    // saves the same file as the key file does.
    void answerThePromptShownAgain(TerminalJob& job) const {
        ASSERT_TRUE(job.waitToShow("Chiave: \r\nChiave: ")) << job.shown();
        EXPECT_TRUE(job.waitForEcho(false));
        job.type("chi\xe2\x82\xac\n");
        EXPECT_EQ(job.status(), 0) << job.shown();
        EXPECT_EQ(job.shown(), "Chiave: \r\nChiave: \r\n");
        EXPECT_TRUE(job.echoes());
        EXPECT_EQ(read("out.cod"), read("reference.cod"));
    }
};

} // namespace

TEST_F(Prompt,
       reads_the_key_from_the_terminal_without_echo_while_the_text_comes_on_standard_input) {
    TerminalJob job(folder.path(), {"encode", "--salt", "9", "-", "out.cod"},
                    (folder / "in.txt").string());
    ASSERT_TRUE(job.waitToShow("Chiave: ")) << job.shown();
    EXPECT_TRUE(job.waitForEcho(false));
    job.type("chi\xe2\x82\xac\n");
    EXPECT_EQ(job.status(), 0) << job.shown();
    EXPECT_EQ(job.shown(), "Chiave: \r\n");
    EXPECT_TRUE(job.echoes());
    EXPECT_EQ(read("out.cod"), read("reference.cod"));
}

TEST_F(Prompt, asks_for_the_key_before_text_typed_at_the_terminal) {
    TerminalJob job(folder.path(), {"encode", "--salt", "9", "-", "out.cod"}, "");
    ASSERT_TRUE(job.waitToShow("Chiave: ")) << job.shown();
    job.type("chi\xe2\x82\xac\n");
    ASSERT_TRUE(job.waitForEcho(true));
    // Ctrl-D ends the text at the terminal.
    job.type("Prima riga\nseconda \xe8\n\x04");
    EXPECT_EQ(job.status(), 0) << job.shown();
    EXPECT_EQ(read("out.cod"), read("reference.cod"));
}

TEST_F(Prompt, a_signal_at_the_prompt_ends_the_program_as_usual_with_the_echo_back_on) {
    struct Case {
        const char* name;
        const char* keys; // typed at the terminal, or else...
        int signal;       // ...sent by another process
        int status;
    };
    const Case cases[] = {
        {"Ctrl-C", "\x03", 0, 128 + SIGINT},
        {"Ctrl-\\", "\x1c", 0, 128 + SIGQUIT},
        {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
    };
    for (const Case& c : cases) {
        folder.write("out.cod", "previous");
        TerminalJob job(folder.path(), {"encode", "in.txt", "out.cod"}, "");
        ASSERT_TRUE(job.waitToShow("Chiave: ")) << c.name << ": " << job.shown();
        ASSERT_TRUE(job.waitForEcho(false)) << c.name;
        job.type("ch");
        if (c.signal)
            kill(job.program(), c.signal);
        else
            job.type(c.keys);
        EXPECT_EQ(job.status(), c.status) << c.name;
        EXPECT_TRUE(job.echoes()) << c.name;
        EXPECT_EQ(read("out.cod"), "previous") << c.name;
    }
}

TEST_F(Prompt, a_stop_restores_the_terminal_and_the_prompt_starts_again_without_echo) {
    TerminalJob job(folder.path(), {"encode", "--salt", "9", "in.txt", "out.cod"}, "");
    ASSERT_TRUE(job.waitToShow("Chiave: ")) << job.shown();
    ASSERT_TRUE(job.waitForEcho(false));

    job.type("\x1a"); // Ctrl-Z
    ASSERT_TRUE(job.waitForState('T'));
    EXPECT_TRUE(job.echoes());

    // As `fg` does: the job is in the foreground already, so it is continued.
    kill(job.program(), SIGCONT);
    answerThePromptShownAgain(job);
}

TEST_F(Prompt, a_stop_from_outside_leaves_echo_off_once_continued) {
    // SIGSTOP cannot be caught, so the terminal keeps its modes while the program is stopped; a
    // shell may turn echo on meanwhile. Once continued, the program turns it off again.
    TerminalJob job(folder.path(), {"encode", "--salt", "9", "in.txt", "out.cod"}, "");
    ASSERT_TRUE(job.waitToShow("Chiave: ")) << job.shown();
    ASSERT_TRUE(job.waitForEcho(false));
    kill(job.program(), SIGSTOP);
    ASSERT_TRUE(job.waitForState('T'));
    job.setEcho(true);
    kill(job.program(), SIGCONT);
    answerThePromptShownAgain(job);
}
