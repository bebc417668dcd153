# Runs orvenda-cli on SCRIPT (through EMULATOR when given) and compares its
# standard output with EXPECTED byte for byte. EXIT is the exit status it must
# end with (0 unless given); with STDERR_REGEX, standard error must match it,
# otherwise it must be empty.
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
# Standard output goes to a file: an output variable would lose the CR of CR LF.
# Named after the script: tests that share an expected file run at once.
get_filename_component(name ${SCRIPT} NAME)
set(kept ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
execute_process(
  COMMAND ${EMULATOR} ${CLI} ${SCRIPT}
  OUTPUT_FILE ${kept}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "orvenda-cli ${SCRIPT} ended with ${status}, expected ${EXIT}\nstderr: ${errors}")
endif()
if(DEFINED STDERR_REGEX)
  if(NOT errors MATCHES "${STDERR_REGEX}")
    message(FATAL_ERROR "stderr does not match '${STDERR_REGEX}':\n${errors}")
  endif()
elseif(NOT errors STREQUAL "")
  message(FATAL_ERROR "unexpected stderr:\n${errors}")
endif()

# How soon `solve` found its first plan depends on the machine: the expected
# file says "first plan after: N ms" for any number.
file(READ ${kept} output)
string(REGEX REPLACE "(^|\n)first plan after: [0-9]+ ms" "\\1first plan after: N ms" masked "${output}")
if(NOT masked STREQUAL output)
  file(WRITE ${kept} "${masked}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${kept} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "output differs from ${EXPECTED}; it is kept in ${kept}\n"
                      "compare: diff ${EXPECTED} ${kept}")
endif()
file(REMOVE ${kept})
