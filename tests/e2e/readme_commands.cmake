# Every command block of the README works as written, in order, from a fresh clone,
# and none of them changes a committed file (tests/e2e/readme_commands.sh).
file(STRINGS "${BUILD}/CMakeCache.txt" partial REGEX "^QUORVEL_(SANITIZE:BOOL=ON|BENCHMARKS:BOOL=OFF|SERVER:BOOL=OFF)")
if(partial)
  # The README's build is the normal one with everything in it.
  message("QUORVEL-SKIP: the README's commands run against the normal, complete build")
  return()
endif()
find_program(GIT git)
if(NOT GIT OR NOT EXISTS "${SRC}/.git")
  message("QUORVEL-SKIP: the README's commands run from a git clone of the sources")
  return()
endif()
execute_process(COMMAND bash "${SRC}/tests/e2e/readme_commands.sh" "${SRC}" "${BUILD}" "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the README's commands failed (${rc}):\n${err}")
endif()
