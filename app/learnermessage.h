#pragma once
// Telling the learner that something is wrong, in a box of its own.
#include <QString>

class QWidget;

// The language to tell the learner in: the interface language once chosen,
// the system's language before that.
int messageLanguage();

// Shows the text without stopping the learner: the window behind stays usable.
// The same text already on screen is brought forward rather than shown twice.
void tellLearner(QWidget* near, const QString& text);

// After saving a setting: a save that failed is told once, until a later
// save succeeds again; a successful one says nothing.
void reportSettingsSave(QWidget* near, bool saved);

// Shows the text and returns when the learner has closed it; for the moments
// just before the program has to end.
void tellLearnerAndWait(const QString& text);

// What to tell the learner when the sealed course file `fileName` would not
// open: the key file when no key can be read from it, else the file itself.
QString courseFileProblemText(const QString& fileName);
