#pragma once
// The help key: F1 in any window of the program opens the help viewer at the
// current help location, as the platform's help did.

// Sets the help location to the user guide's first page and makes F1 work.
void initHelp();
// Makes F1 open the help viewer in every window; only the first call acts.
void installHelpKey();
// Queues an F1 press for the active window, without waiting for it.
void pressHelpKey();
