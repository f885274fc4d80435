# What `cmake --install` and the Debian package hold: the game, its data (installed by
# engine/resources, beside the lookup that finds it), the desktop entry and the icon. Nothing of
# the tests, benchmarks or developer tools is installed.
include(GNUInstallDirs)
# Packaging builds the game alone (scripts/package.sh builds it first), not every benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS bicycle-ride RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/bicycle-ride.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Drawn by scripts/make-icons.py: the PNG sizes of the desktop's icon theme and the SVG.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package: `cpack -G DEB` in the release build folder (see the README).
set(CPACK_PACKAGE_NAME "bicycle-traffic-ride")
set(CPACK_PACKAGE_VENDOR "The Bicycle Traffic Ride team")
set(CPACK_PACKAGE_CONTACT "Bicycle Traffic Ride team <bicycle-traffic-ride@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D bicycle ride through endless traffic")
set(CPACK_PACKAGE_DESCRIPTION "Ride a bicycle forward on a road with lanes, steer through the traffic, \
collect coins, burn nitrous and score close calls. With a garage, daily rewards, weather and several languages.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/bicycle-traffic-ride")
# The libraries the game runs on, by their Debian 12 package names; Mesa's drivers so it draws
# on any machine. The links and the TLS root certificates are recommended, not required.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-ttf-2.0-0, libepoxy0, libstb0, libbullet3.24, libopenal1, libasound2, libsqlite3-0, libcurl4, libpugixml1v5, libfmt9, libvorbisfile3, libvorbis0a, libogg0, libgl1, libegl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
set(CPACK_GENERATOR "DEB")
include(CPack)
