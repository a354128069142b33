#include "app/forms.h"

#include <vector>

namespace Forms {
namespace {
struct Slot {
    std::function<void()> release;
    std::function<bool(Form*)> forget;
};

std::vector<Slot>& sharedInstances()
{
    static std::vector<Slot> list;
    return list;
}
} // namespace

void registerRelease(std::function<void()> release, std::function<bool(Form*)> forget)
{
    sharedInstances().push_back({std::move(release), std::move(forget)});
}

bool releaseShared(Form* form)
{
    for (auto& s : sharedInstances())
        if (s.forget(form))
            return true;
    return false;
}

void releaseAll()
{
    for (auto& s : sharedInstances())
        s.release();
}

void dispose(Form* form)
{
    if (!form)
        return;
    if (form->kind() == Form::Kind::Separate && form->isVisible()) {
        // Still on screen: it goes when the learner closes it.
        form->setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    form->deleteLater();
}

} // namespace Forms
