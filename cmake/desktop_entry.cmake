# Run by cmake --install: writes the desktop entry with the program's full path under the prefix being installed to,
# so that a menu starts it from any prefix, whether its bin/ is on the PATH or not. DESTDIR stays out of the path.
# Set by the install step: desktop_entry_source, program_folder and entry_folder (relative to the prefix or not), and
# entry, where the written entry waits in the build folder.

cmake_path(ABSOLUTE_PATH program_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE folder)
cmake_path(APPEND folder vallundo OUTPUT_VARIABLE program)

# Exec takes a quoted argument, in which a backslash, a double quote, a backtick and a dollar sign are escaped with a
# backslash; the entry's text then escapes each backslash once more, and a percent sign is doubled.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" program "${program}")
string(REPLACE "\\" "\\\\" program "\"${program}\"")
string(REPLACE "%" "%%" program "${program}")

configure_file("${desktop_entry_source}" "${entry}" @ONLY)
cmake_path(ABSOLUTE_PATH entry_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
file(INSTALL "${entry}" DESTINATION "${entry_folder}")
