# A packager's plain Release build (-O3, no options of ours): it configures without
# -Werror, and the sources that GCC 12's -Wrestrict and -Wstringop-overflow once
# flagged at -O3 (string prepends) compile without a warning. Only those objects are built, to stay cheap.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SRC}" -B "${WORK}" -G Ninja -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a plain Release build does not configure (${rc}): ${err}")
endif()
file(READ "${WORK}/build.ninja" ninja)
string(FIND "${ninja}" "-Werror" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a plain Release build turns warnings into errors; that belongs to QUORVEL_WERROR")
endif()
execute_process(COMMAND "${CMAKE_MAKE_PROGRAM}" -C "${WORK}" -t targets all OUTPUT_VARIABLE targets RESULT_VARIABLE rc)
set(objects "")
foreach(source bench/platform_bench.cpp tools/levelgen/ReportWriter.cpp src/game/DiamondWallet.cpp
               src/game/GameDialogs.cpp)
  get_filename_component(name "${source}" NAME)
  string(REGEX MATCH "[^\n]*/${name}\\.o" object "${targets}")
  if(object STREQUAL "")
    message(FATAL_ERROR "no object for ${source} in the Release build")
  endif()
  list(APPEND objects "${object}")
endforeach()
execute_process(COMMAND "${CMAKE_MAKE_PROGRAM}" -C "${WORK}" -j 2 ${objects}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Release objects do not build (${rc}):\n${out}")
endif()
string(FIND "${out}" "warning:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the Release objects compile with warnings:\n${out}")
endif()
