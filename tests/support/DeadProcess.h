#pragma once
// The id of a process that has ended (a child that exited and was reaped), for tests of what
// the editor does with files that such a process left.
#include <sys/wait.h>
#include <unistd.h>

inline long DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}
