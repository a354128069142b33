#pragma once
// Finds out whether the narrator really works on this machine: the character
// file loads, the French voice makes sound, a sound output exists.
#include "narrator/installverdict.h"

namespace narrator {

// `characterFile` is the full path of Genie.acs.
InstallFacts probeInstallation(const QString& characterFile);

} // namespace narrator
