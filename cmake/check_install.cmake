# Installs the build under a prefix of its own and checks what a player's menu and the game need there: the program,
# its assets where it looks for them, the icon, and a desktop entry that starts the program by its path there.
# usage: cmake -DBUILD=FOLDER -DPREFIX=FOLDER -P check_install.cmake
# The component keeps the build's own install_manifest.txt, which lists a real install, as it was.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --component Unspecified
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The install under ${PREFIX} failed")
endif()

foreach(file IN ITEMS bin/vallundo share/vallundo/assets/settings.json share/vallundo/assets/Scenes/Entry.json
                      share/icons/hicolor/256x256/apps/vallundo.png share/applications/vallundo.desktop)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "The install lacks ${file}")
    endif()
endforeach()

file(STRINGS "${PREFIX}/share/applications/vallundo.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/bin/vallundo\"")
    message(FATAL_ERROR "The desktop entry starts '${exec}', not the installed program")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/vallundo.desktop" RESULT_VARIABLE invalid)
    if(invalid)
        message(FATAL_ERROR "The desktop entry is not valid")
    endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
