#pragma once
// Child processes for tests: the id of one that has ended, and a body run as an ordinary user.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// The id of a process that has ended (a child that exited and was reaped), for tests of what
// the program does with files that such a process left.
inline long DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Runs body in a child process as user and group 65534 when this one is root (root writes past
// permission bits), else as it is; returns what body returned (0..255), or -1 when the child
// did not end normally.
inline int RunAsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
