# A staged install of the build (cmake -P, with BUILD and STAGE set): the program goes to
# bin/ and its manual, generated page included, to share/velkor/man/, where the installed
# program looks for it. DESTDIR keeps the desktop databases of the machine untouched.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/velkor share/velkor/man/index.html share/velkor/man/commands.html
             share/velkor/man/errors.html share/velkor/man/pitfalls.html share/velkor/man/style.css)
  if(NOT EXISTS ${STAGE}/usr/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
