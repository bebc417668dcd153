# The solver on the new game's opening, its plan fed back: orvenda-cli runs
# PREAMBLE then `solve SECONDS`, the printed plan (proven shortest) is appended
# to PREAMBLE, and that script, run again, must end in the congratulations
# window. The plan is taken from the output, not written down, so a better
# solver passes as well.
set(work ${CMAKE_CURRENT_BINARY_DIR}/solve-replay-${NAME})
file(MAKE_DIRECTORY ${work})
string(REPLACE ";" "\n" preamble "${PREAMBLE}")

# Runs orvenda-cli on a script of `text` (saved as work/name.txt); its standard
# output goes to `out`. It must end well and print nothing on standard error.
function(run_cli name text out)
  file(WRITE ${work}/${name}.txt "${text}")
  execute_process(COMMAND ${EMULATOR} ${CLI} ${work}/${name}.txt
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "the ${name} script ended with ${status}\nstderr: ${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

run_cli(solve "${preamble}\nsolve ${SECONDS}\n" solved)
if(NOT solved MATCHES "plan: ([0-9]+) pairs, ([0-9]+) fills\r?\n(.*)shortest: (yes|no)\r?\nfirst plan after: [0-9]+ ms\r?\n$")
  message(FATAL_ERROR "no plan printed:\n${solved}")
endif()
set(plan "${CMAKE_MATCH_3}")
# The opening's search ends well within the time: its plan is proven shortest.
if(NOT CMAKE_MATCH_4 STREQUAL "yes")
  message(FATAL_ERROR "the plan was not proven shortest:\n${solved}")
endif()
math(EXPR clicks "2 * ${CMAKE_MATCH_1}")
set(fills ${CMAKE_MATCH_2})
string(REGEX MATCHALL "click [0-8] [0-9]+" click_lines "${plan}")
string(REGEX MATCHALL "(^|\n)fill\r?(\n|$)" fill_lines "${plan}")
list(LENGTH click_lines click_count)
list(LENGTH fill_lines fill_count)
if(NOT click_count EQUAL clicks OR NOT fill_count EQUAL fills)
  message(FATAL_ERROR "the plan's commands do not match its heading:\n${solved}")
endif()

run_cli(replay "${preamble}\n${plan}state\n" replayed)
if(replayed MATCHES "refused:")
  message(FATAL_ERROR "a move of the plan was refused:\n${replayed}")
endif()
foreach(line "window: Поздравляю!!!" "LeftCount: 0" "StatusText: ПОЗДРАВЛЯЮ ВЫ ВЫИГРАЛИ!!!" "Board: hidden")
  if(NOT replayed MATCHES "${line}")
    message(FATAL_ERROR "the replay did not end in the congratulations window (no '${line}'):\n${replayed}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
