# The program's command line as Linux programs answer theirs (cmake -P, with VELKOR and WORK
# set), without a display: help and version go to the standard output with status 0, a
# refused line prints the usage on the standard error with status 2, and a start that would
# play ends with one line naming the display, or the platform that did not start, and status
# 1, never by the toolkit's abort; none of them writes anything, a core file included: each
# runs with core files allowed, where the system lets the limit be raised.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the program with ARGN in WORK, with no display to open a window on and the toolkit's
# own choice of platform; the variables named in ENV (NAME=VALUE) are set on top.
function(velkor_answers status out err)
  cmake_parse_arguments(arg "" "" "ENV" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM --unset=XDG_SESSION_TYPE ${arg_ENV}
                          sh -c "ulimit -c unlimited 2>/dev/null; exec \"$@\"" velkor
                          ${VELKOR} ${arg_UNPARSED_ARGUMENTS}
                  WORKING_DIRECTORY ${WORK} TIMEOUT 60
                  RESULT_VARIABLE got OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT "${got}" STREQUAL "${status}" OR NOT stdout MATCHES "${out}" OR
     NOT stderr MATCHES "${err}")
    message(SEND_ERROR "velkor ${ARGN}: status ${got}\nstdout:\n${stdout}\nstderr:\n${stderr}")
  endif()
endfunction()

set(usage "usage: velkor \\[PATH\\]\n.*-h \\| --help.*-v \\| -V \\| --version.*data folder, src\\.vkd, arc\\.vkd, Vlkr\\.ini.*\\(\\.sav\\).*After --")
set(version "^Velkor 3\\.09\n$")
foreach(help --help -h)
  velkor_answers(0 "^${usage}" "^$" ${help})
endforeach()
foreach(version_option --version -v -V)
  velkor_answers(0 "${version}" "^$" ${version_option})
endforeach()
velkor_answers(2 "^$" "^velkor: more than one path\n${usage}" one two)
foreach(unknown -x --verbose -hv)
  velkor_answers(2 "^$" "^velkor: unknown option ${unknown}\n${usage}" ${unknown})
endforeach()

# Every start that would play: no option, a path, a path after "--" that begins with "-".
set(unset "^velkor: cannot open display: DISPLAY is not set\n$")
velkor_answers(1 "^$" "${unset}")
velkor_answers(1 "^$" "${unset}" game)
velkor_answers(1 "^$" "${unset}" -- -game)
velkor_answers(1 "^$" "^velkor: cannot open display :7391\n$" ENV DISPLAY=:7391)
velkor_answers(1 "^$" "^velkor: cannot open display :7391\n$" ENV DISPLAY=:7391 QT_QPA_PLATFORM=xcb)
# A platform that the toolkit cannot load, as a mistyped name or a library missing makes it.
set(window_system "^velkor: cannot open the window system: ")
velkor_answers(1 "^$" "${window_system}the platform \"nosuchplatform\" did not start\n$"
               ENV QT_QPA_PLATFORM=nosuchplatform)

file(GLOB written ${WORK}/*)
if(written)
  message(FATAL_ERROR "the answers wrote into the working directory: ${written}")
endif()
