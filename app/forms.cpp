#include "app/forms.h"

#include <vector>

namespace Forms {
namespace {
std::vector<std::function<void()>>& releasers()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void registerRelease(std::function<void()> release)
{
    releasers().push_back(std::move(release));
}

void releaseAll()
{
    for (auto& r : releasers())
        r();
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
