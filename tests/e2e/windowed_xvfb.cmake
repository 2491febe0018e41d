# The windowed game in a real X window (a private Xvfb): left alone on the map it
# presents no frame at all; a tap on a level button presents frames again.
find_program(BASH bash)
execute_process(COMMAND "${BASH}" "${SRC}/tests/e2e/windowed_xvfb.sh" "${QUORVEL}" "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windowed run on Xvfb failed (${rc}): ${err}")
endif()
