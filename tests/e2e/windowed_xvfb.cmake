# The windowed game in a real X window (a private Xvfb): left alone on the map it
# presents no frame at all; a tap on a level button presents frames again.
# Then the desktop cases (windowed_desktop.sh) on the same server: the keys that win
# levels 1 and 5 are found headless here, in a window of the same size.
find_program(BASH bash)
include("${SRC}/tests/e2e/support/BoardKeys.cmake")
file(MAKE_DIRECTORY "${WORK}-keys")
set(PREFS5 [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":4,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1},"floats":{},"strings":{}}]=])
set(PREFS_MANY [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":130,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,"HasSeenLength4":1,"HasSeenLength3":1,"HasShownRateUs":1},"floats":{},"strings":{}}]=])
set(open1 "wait 1\nkey Down\nkey Return\nwait 4\n")
set(open5 "wait 1\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Return\nwait 4\n")
winning_keys("${WORK}-keys/1" "" "${open1}" "--window;540x960" keys1)
winning_keys("${WORK}-keys/5" "${PREFS5}" "${open5}" "--window;540x960" keys5)
file(WRITE "${WORK}-keys/keys1.txt" "${open1}${keys1}")
file(WRITE "${WORK}-keys/keys5.txt" "${open5}${keys5}")
set(ENV{PREFS5} "${PREFS5}")
set(ENV{PREFS_MANY} "${PREFS_MANY}")
execute_process(COMMAND "${BASH}" "${SRC}/tests/e2e/windowed_xvfb.sh" "${QUORVEL}" "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "windowed run on Xvfb failed (${rc}): ${err}")
endif()
