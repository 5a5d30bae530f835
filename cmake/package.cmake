# The Debian package: "cpack -G DEB" in the build folder, or the target package_deb, makes
# dorvek_<version>_amd64.deb of the system layout (component "system", prefix /usr).
# Depends comes from the shared libraries the executables load (dpkg-shlibdeps) and names, in
# addition, the SQLite driver of Qt SQL, a plugin loaded at run time that no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dorvek")
set(CPACK_PACKAGE_CONTACT "Dorvek geliştiricileri <dorvek@example.org>" CACHE STRING
    "The package's Maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "longitudinal reinforcement of reinforced-concrete columns (teaching)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dorvek is a desktop teaching tool, with a Turkish user interface, that designs
the longitudinal reinforcement of reinforced-concrete columns under an axial
force with bending about both axes, by strain compatibility with the TS 500
rectangular stress block. It draws the section with its compression zone and
bars, reports the results and has a batch command, dorvek-batch.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Dorvek;system;/")
# Packaging builds nothing more (not the tests): package_deb builds what the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_custom_target(package_deb
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making the Debian package"
  VERBATIM)
add_dependencies(package_deb Dorvek dorvek-batch dorvek-make-program-folder man_pages)
foreach(target spoken_sounds help_documents earthquake_maps limit_pictures plan_pictures)
  if(TARGET ${target})
    add_dependencies(package_deb ${target})
  endif()
endforeach()
