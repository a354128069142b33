#pragma once
// One shared instance per window class, made on first reference. The main
// window releases them all when it unloads, so that a later reference makes a
// fresh instance whose load handler runs again.
#include "app/form.h"

#include <QPointer>
#include <functional>

namespace Forms {

void registerRelease(std::function<void()> release, std::function<bool(Form*)> forget);
// Releases every shared instance: hidden windows are deleted, separate windows
// that are still on screen stay until the learner closes them.
void releaseAll();
// Deletes the instance behind `form` (or lets it live on while on screen).
void dispose(Form* form);
// A window that lets go of itself: when `form` is the shared instance of its
// class, the reference is cleared (a later one makes a new window) and true is
// returned; deleting the window is the caller's to do.
bool releaseShared(Form* form);

template <class T>
QPointer<T>& slot()
{
    static QPointer<T> instance;
    static const bool registered = [] {
        registerRelease(
            [] {
                Form* f = instance.data();
                instance.clear();
                dispose(f);
            },
            [](Form* f) {
                if (instance.data() != f)
                    return false;
                instance.clear();
                return true;
            });
        return true;
    }();
    (void)registered;
    return instance;
}

// The shared instance, created (not loaded) on first reference.
template <class T>
T* get()
{
    auto& s = slot<T>();
    if (!s)
        s = new T();
    return s.data();
}

// The shared instance, loaded.
template <class T>
T* load()
{
    T* f = get<T>();
    f->Load();
    return f;
}

template <class T>
bool exists()
{
    return !slot<T>().isNull();
}

// Sets the shared reference to nothing (the window's own unload handler does
// this for some windows).
template <class T>
void release()
{
    auto& s = slot<T>();
    Form* f = s.data();
    s.clear();
    dispose(f);
}

} // namespace Forms
