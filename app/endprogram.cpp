#include "app/endprogram.h"

#include <cstdio>
#include <unistd.h>

namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void setEndProgramHook(std::function<void()> h)
{
    hook() = std::move(h);
}

void EndProgram(int status)
{
    if (hook()) {
        hook()();
        return;
    }
    std::fflush(nullptr);
    ::_exit(status);
}
