# The Debian package, built by CPack from the install rules:
#   cmake --build build --target package    (or scripts/build-deb.sh)
# gives build/quelin-center_<version>_<arch>.deb. Its library dependencies are read from the
# programs themselves by dpkg-shlibdeps (package dpkg-dev), so they follow whatever the build
# linked.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelin-center)
set(CPACK_PACKAGE_VENDOR "The Quelin Center developers")
set(CPACK_PACKAGE_CONTACT "Quelin Center maintainers <maintainers@quelin.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control program for a digital theremin")
# The long description: lines under 80 columns, as dpkg shows them.
string(
  CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quelin Center connects to a digital theremin over a serial port or a\n"
    "pair of MIDI ports. It shows the instrument's identity and live state,\n"
    "edits its twelve voices, backs up and restores voices, the whole voice\n"
    "set and waveform tables as files, shows the antennas' live signals,\n"
    "tests the output DACs and updates the firmware from Intel HEX files.\n"
    "\n"
    "The package holds the desktop program quelin-center, quelinctl (the same\n"
    "operations on the command line) and quelin-sim (an emulated instrument\n"
    "for trying them without hardware), with a udev rule that gives the user\n"
    "at the computer access to USB serial adapters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installed programs carry no debugging sections. (Nor paths into the build tree: the install
# step drops the build RPATH by itself, and the programs need none.)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MIDI ports go through ALSA, or through JACK when a JACK server runs; quelin-sim's MIDI side is
# a JACK client. Serial instruments need neither, so the server is only suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
