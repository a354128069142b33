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

void EndProgram()
{
    if (hook()) {
        hook()();
        return;
    }
    std::fflush(nullptr);
    ::_exit(0);
}
