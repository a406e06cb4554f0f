# The program asked for its usage or its version (cmake -P, with VELKOR and WORK set): the
# answer goes to the standard output and the program ends with status 0 at once, without a
# display and without writing anything; two paths are refused with the usage and status 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the program with ARGN in WORK, with no display to open a window on.
function(velkor_answers status out err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          QT_QPA_PLATFORM=xcb ${VELKOR} ${ARGN}
                  WORKING_DIRECTORY ${WORK} TIMEOUT 60
                  RESULT_VARIABLE got OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT "${got}" STREQUAL "${status}" OR NOT stdout MATCHES "${out}" OR
     NOT stderr MATCHES "${err}")
    message(FATAL_ERROR "velkor ${ARGN}: status ${got}\nstdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
endfunction()

set(usage "^usage: velkor \\[PATH\\]\n.*--help.*--version.*data folder, src\\.vkd, arc\\.vkd, Vlkr\\.ini.*\\(\\.sav\\)")
velkor_answers(0 "${usage}" "^$" --help)
velkor_answers(0 "^Velkor 3\\.09\n$" "^$" --version)
velkor_answers(2 "^$" "${usage}" one two)

file(GLOB written ${WORK}/*)
if(written)
  message(FATAL_ERROR "the answers wrote into the working directory: ${written}")
endif()
