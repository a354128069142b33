#include "app/twips.h"

#include <QGuiApplication>
#include <QScreen>

double screenDpi()
{
    if (auto* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInch();
    return 96.0;
}
