# Each fuzz program's replay of its corpus, started exactly as the README prints it, from the
# project folder (cmake -P, with SOURCE, PROGRAMS (the folder of the fuzz programs) and WORK
# set), with none of the sanitizers' options that scripts/fuzz sets: it ends with status 0,
# writes nothing into the project folder, and keeps to a temporary folder of its own, which
# is gone when it ends: a folder that another program left in the shared one stays there, and
# the one that a stopped fuzz program left is gone.
file(REMOVE_RECURSE ${WORK})
set(shared ${WORK}/tmp)
# Named and locked as a game's private folder whose program ended without removing it.
set(left ${shared}/velkor-left00)
file(MAKE_DIRECTORY ${left})
file(TOUCH ${left}/lock ${left}/00001.ogg)
# A fuzz program's folder as Ctrl+C leaves it: its lock free, its scratch folder inside.
set(stopped ${shared}/velkor-fuzz-tmp-Stop00)
file(MAKE_DIRECTORY ${stopped}/velkor-fuzz-Ab12Cd)
file(TOUCH ${stopped}/lock ${stopped}/velkor-fuzz-Ab12Cd/fuzz.sav)

function(project_files out)
  file(GLOB top LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
  file(GLOB_RECURSE corpus LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/fuzz/*)
  set(${out} ${top} ${corpus} PARENT_SCOPE)
endfunction()

project_files(before)
foreach(target pack save ini scenario run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ASAN_OPTIONS --unset=LSAN_OPTIONS
                          --unset=UBSAN_OPTIONS --unset=QT_QPA_PLATFORM --unset=SDL_AUDIODRIVER
                          TMPDIR=${shared}
                          ${PROGRAMS}/fuzz_${target} -runs=0 -seed=1 fuzz/corpus/${target}
                  WORKING_DIRECTORY ${SOURCE} TIMEOUT 600
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    string(REGEX REPLACE ".*(\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*)$" "\\1" tail "${err}")
    message(SEND_ERROR "fuzz_${target} replay: status ${status}\n...${tail}")
  endif()
  project_files(after)
  if(NOT after STREQUAL before)
    set(written ${after})
    list(REMOVE_ITEM written ${before})
    message(SEND_ERROR "fuzz_${target} replay changed the project folder: ${written}")
    set(before ${after})
  endif()
  if(NOT EXISTS ${left}/00001.ogg)
    message(SEND_ERROR "fuzz_${target} replay removed the folder another program left")
    file(MAKE_DIRECTORY ${left})
    file(TOUCH ${left}/lock ${left}/00001.ogg)
  endif()
  file(GLOB kept RELATIVE ${shared} ${shared}/*)
  if(NOT kept STREQUAL "velkor-left00")
    message(SEND_ERROR "fuzz_${target} replay left in the temporary folder: ${kept}")
  endif()
endforeach()
