# Two install layouts of the same build.
#
# The program folder (the default of cmake --install): a complete program folder under the
# prefix, as the build lays out in build/Dorvek, with links in bin/, the menu entry and the
# icon. The program keeps its projects in that folder while the user can write it.
#
# The system layout (component "system", used by the Debian package): the executables in
# bin/, the shipped data (Ses, Yardim, DepremHaritalari and the templates test.dvk, bos.dvk)
# in share/dorvek, the menu entry, the icon, the manual pages and the copyright file. Nothing
# under the prefix is ever written by the program: every user gets the projects in a folder of
# their own under the XDG data home, made from the templates on the first start.
#
# In both, the default project and the template are written fresh by the program folder tool
# (a project kept from an earlier install stays as it is); the rest is copied from the build.
include(GNUInstallDirs)
set(DORVEK_INSTALL_DIR lib/dorvek CACHE STRING "Program folder, relative to the install prefix")
set(DORVEK_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/dorvek)

# The shipped data of the system layout, as the program finds it from its executable.
file(RELATIVE_PATH relative_data_dir /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${DORVEK_DATA_INSTALL_DIR})
if(TARGET dorvek_store)
  target_compile_definitions(dorvek_store PRIVATE DORVEK_RELATIVE_DATA_DIR="${relative_data_dir}")
endif()

if(NOT (TARGET Dorvek AND TARGET dorvek-batch AND TARGET dorvek-make-program-folder))
  return()
endif()

set(spoken_option)
if(DORVEK_SPOKEN_SOUNDS)
  set(spoken_option --spoken ${PROJECT_SOURCE_DIR}/tools/program_folder/spoken_sounds.tsv)
endif()

# Writes the templates into the folder (relative to the prefix) at install time.
function(dorvek_install_templates folder)
  install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}\")
    execute_process(COMMAND \"$<TARGET_FILE:dorvek-make-program-folder>\" \"\${folder}\"
                            ${spoken_option}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR \"The projects of \${folder} could not be written\")
    endif()
  " ${ARGN})
endfunction()

# --- the program folder ---
install(TARGETS Dorvek dorvek-batch RUNTIME DESTINATION ${DORVEK_INSTALL_DIR})
install(DIRECTORY ${DORVEK_PROGRAM_DIR}/Ses ${DORVEK_PROGRAM_DIR}/Yardim
                  ${DORVEK_PROGRAM_DIR}/DepremHaritalari
        DESTINATION ${DORVEK_INSTALL_DIR})
dorvek_install_templates(${DORVEK_INSTALL_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  foreach(program Dorvek dorvek-batch)
    string(TOLOWER \${program} link)
    file(CREATE_LINK ../${DORVEK_INSTALL_DIR}/\${program}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${link}\" SYMBOLIC)
  endforeach()
  set(DORVEK_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${DORVEK_INSTALL_DIR}/Dorvek\")
  configure_file(\"${PROJECT_SOURCE_DIR}/app/desktop/dorvek.desktop.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/dorvek.desktop\"
                 @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/dorvek.desktop\")
")
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/dorvek.svg
        DESTINATION share/icons/hicolor/scalable/apps)

# --- the system layout ---
set(system COMPONENT system EXCLUDE_FROM_ALL)
install(TARGETS Dorvek dorvek-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${system})
install(DIRECTORY ${DORVEK_PROGRAM_DIR}/Ses ${DORVEK_PROGRAM_DIR}/Yardim
                  ${DORVEK_PROGRAM_DIR}/DepremHaritalari
        DESTINATION ${DORVEK_DATA_INSTALL_DIR} ${system})
dorvek_install_templates(${DORVEK_DATA_INSTALL_DIR} ${system})
# Commands are lower case; the menu entry starts the program by its name on the PATH.
set(DORVEK_EXECUTABLE dorvek)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/dorvek.desktop.in
               ${CMAKE_BINARY_DIR}/system/dorvek.desktop @ONLY)
install(CODE "
  file(RENAME \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Dorvek\"
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dorvek\")
" ${system})
install(FILES ${CMAKE_BINARY_DIR}/system/dorvek.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${system})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/dorvek.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${system})

# Manual pages: the program's written by hand, the batch command's made from its --help by
# help2man (its --name in ASCII: help2man reads arguments as Latin-1). Both are compressed as
# Debian wants them.
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
set(man_folder ${CMAKE_BINARY_DIR}/man)
set(man_pages)
if(GZIP_EXECUTABLE)
  add_custom_command(OUTPUT ${man_folder}/dorvek.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_folder}
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${PROJECT_SOURCE_DIR}/app/desktop/dorvek.1
            > ${man_folder}/dorvek.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/app/desktop/dorvek.1
    VERBATIM)
  list(APPEND man_pages ${man_folder}/dorvek.1.gz)
  if(HELP2MAN_EXECUTABLE)
    add_custom_command(OUTPUT ${man_folder}/dorvek-batch.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_folder}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN_EXECUTABLE} --no-info --no-discard-stderr --section=1 --locale=C.UTF-8
              "--name=design the column reinforcement of a Dorvek project"
              --output=${man_folder}/dorvek-batch.1 $<TARGET_FILE:dorvek-batch>
      COMMAND ${GZIP_EXECUTABLE} -9nf ${man_folder}/dorvek-batch.1
      DEPENDS dorvek-batch
      VERBATIM)
    list(APPEND man_pages ${man_folder}/dorvek-batch.1.gz)
  else()
    message(STATUS "help2man not found: the system layout has no manual page of dorvek-batch")
  endif()
endif()
# Made with every build, except in the sanitizer builds, whose runs of the batch command for
# help2man would report the leaks of its libraries.
set(man_all ALL)
if(DORVEK_SANITIZE OR DORVEK_BUILD_FUZZ)
  set(man_all)
endif()
add_custom_target(man_pages ${man_all} DEPENDS ${man_pages})
if(man_pages)
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${system})
endif()

# The copyright file and the changelog, as Debian asks of every package (a package whose
# version has no Debian revision keeps its changelog as changelog.gz).
set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/dorvek)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc_folder} ${system})
if(GZIP_EXECUTABLE)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/system/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/system
    COMMAND ${GZIP_EXECUTABLE} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
            > ${CMAKE_BINARY_DIR}/system/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
    VERBATIM)
  add_custom_target(package_changelog DEPENDS ${CMAKE_BINARY_DIR}/system/changelog.gz)
  add_dependencies(man_pages package_changelog)
  install(FILES ${CMAKE_BINARY_DIR}/system/changelog.gz DESTINATION ${doc_folder}
          ${system})
endif()

include(cmake/package.cmake)
