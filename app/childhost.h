#pragma once
// The window that holds the child windows (the main window), as they see it:
// they know it by this, not by its class.
class Form;
class QWidget;

class ChildHost {
public:
    // Places a child window inside the host.
    virtual void adoptChild(Form* form) = 0;
    // The area the children stand in.
    virtual QWidget* childArea() const = 0;

protected:
    ~ChildHost() = default;
};

namespace childhost_detail {
inline ChildHost* current = nullptr;
}

// The program's host: null before the main window exists and after it goes.
inline ChildHost* childHost() { return childhost_detail::current; }
inline void setChildHost(ChildHost* host) { childhost_detail::current = host; }
