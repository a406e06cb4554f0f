# The seed maker run as the fuzz_seeds build target runs it (cmake -P, with PROGRAM and WORK
# set), into an empty corpus folder: it ends with status 0, the seeds written, and leaves
# nothing in the system's temporary folder, where each game it starts keeps its temporary
# copies of sounds in a folder of its own.
file(REMOVE_RECURSE ${WORK})
set(shared ${WORK}/tmp)
set(corpus ${WORK}/corpus)
# The toolkit keeps its runtime files in the temporary folder when the session names no other
# place: here they have one of their own, as in a desktop session.
set(runtime ${WORK}/runtime)
file(MAKE_DIRECTORY ${shared} ${corpus} ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${shared} XDG_RUNTIME_DIR=${runtime}
                        QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ${PROGRAM} ${corpus}
                TIMEOUT 600 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(SEND_ERROR "velkor_fuzz_seeds: status ${status}\n${err}")
endif()
if(NOT EXISTS ${corpus}/pack/scene.pkg OR NOT EXISTS ${corpus}/save/scene0.sav)
  message(SEND_ERROR "velkor_fuzz_seeds wrote no seeds:\n${out}")
endif()
file(GLOB kept RELATIVE ${shared} ${shared}/*)
if(kept)
  message(SEND_ERROR "velkor_fuzz_seeds left in the temporary folder: ${kept}")
endif()
