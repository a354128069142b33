#pragma once
// The connect string of a password-protected file:
//   ";DATABASE=<path>;PWD=<password>"
// Keys are matched without regard to case; unknown keys are ignored.
#include <QString>

struct ConnectString {
    QString database;
    QString password;
    bool hasPassword = false;
};

ConnectString parseConnectString(const QString& connect);
