# Unity builds and precompiled headers: the same program from far fewer compiler runs.
# A unity batch joins a few sources of one target into one translation unit, so the sources
# must not define the same file-local name twice; a small batch keeps such a clash local.

option(VELKOR_UNITY "Join the sources of each target into a few unity translation units" ON)
set(VELKOR_UNITY_BATCH 8 CACHE STRING "Sources per unity translation unit")
option(VELKOR_PCH "Precompile the heavy shared headers" ON)

set(VELKOR_STD_PCH ${CMAKE_CURRENT_LIST_DIR}/StdPch.h)
set(VELKOR_QT_PCH ${CMAKE_CURRENT_LIST_DIR}/QtPch.h)

# velkor_speed_up(TARGET [PCH header | REUSE other-target] [BATCH sources-per-unit])
# BATCH 0 joins all the target's sources into one translation unit.
function(velkor_speed_up target)
  cmake_parse_arguments(arg "" "PCH;REUSE;BATCH" "" ${ARGN})
  if(NOT DEFINED arg_BATCH)
    set(arg_BATCH ${VELKOR_UNITY_BATCH})
  endif()
  if(VELKOR_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${arg_BATCH}
      UNITY_BUILD_MODE BATCH)
  endif()
  if(NOT VELKOR_PCH)
    return()
  endif()
  if(arg_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE})
  elseif(arg_PCH)
    target_precompile_headers(${target} PRIVATE ${arg_PCH})
  endif()
endfunction()
