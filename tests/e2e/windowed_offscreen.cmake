# The windowed front end (SDL's renderer), on SDL's offscreen video driver: runs a
# script and takes a screenshot through the window's own renderer.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/run.txt" "frames 5\nscreenshot ${WORK}/window.png\n")
set(ENV{SDL_VIDEODRIVER} offscreen)
# SDL's video start-up leaves a few system-library strings behind (strdup in a
# module without symbols); our own leaks are checked by every other test.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${QUORVEL}" --window 480x854 --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windowed run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/window.png" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 magic)
string(SUBSTRING "${head}" 32 16 size)  # IHDR width and height
if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "000001e000000356")
  message(FATAL_ERROR "expected a 480x854 PNG, got header ${head}")
endif()
