# The Debian package, built by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parlomundo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Parlomundo developers")
set(CPACK_PACKAGE_CONTACT "Parlomundo developers <${PM_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "course in spoken French for travellers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PM_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries the program links come from dpkg-shlibdeps; these are what it
# loads or reads at run time: the French voice, the fonts the windows name,
# Qt's X11 platform and the SQLite driver that Qt Help opens its books with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, fonts-liberation2, qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
# CPack puts the summary first and indents the rest; an empty line becomes " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Parlomundo teaches the French a traveller needs in 38 lessons, from the
alphabet and greetings through numbers, time, travel, the hotel, the
restaurant, shopping and health to emergencies. Genie, an animated
narrator, says each phrase aloud while the lesson shows it with its
translation and a picture.

The course speaks to learners in English, Swedish, Finnish, German,
Spanish or Russian. A dictionary finds the French for a word as it is
typed and says it; lessons can be printed; a user guide and a short
French grammar come with it.")
include(CPack)
