# cmake -DIN=copyright.in -DOUT=copyright -DLICENCE_SOURCE=<FreeDict copyright>
#       -DPM_HOMEPAGE=... -DPM_CONTACT_EMAIL=... -P copyright.cmake
# Fills in the template and appends the CC-BY-SA-3.0 licence paragraph: its
# "License:" line and every indented line after it.
file(READ "${IN}" text)
string(CONFIGURE "${text}" text @ONLY)
file(READ "${LICENCE_SOURCE}" source)
string(REGEX MATCH "\nLicense: CC-BY-SA-3.0\n( [^\n]*\n)+" paragraph "${source}")
if(paragraph STREQUAL "")
  message(FATAL_ERROR "${LICENCE_SOURCE} holds no CC-BY-SA-3.0 licence text")
endif()
file(WRITE "${OUT}.tmp" "${text}${paragraph}")
file(RENAME "${OUT}.tmp" "${OUT}")
