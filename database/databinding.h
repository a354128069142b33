#pragma once
// What the data control needs of a bound box, so that the cursor logic stays
// free of widgets (the compiler and the tests link it without Qt Widgets).
#include <QString>

class QObject;

class DataBinding {
public:
    virtual ~DataBinding() = default;
    // The field shown; empty means the box is not bound and is left alone.
    virtual QString dataField() const = 0;
    virtual void showFieldValue(const QString& value) = 0;
    // The box as a QObject: its objectName orders the refresh, and its
    // destruction unbinds it.
    virtual QObject* bindingObject() = 0;
};
