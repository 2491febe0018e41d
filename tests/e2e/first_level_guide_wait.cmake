# A new player who reads level 1's guide for two minutes still wins it: the clock
# waits under the guide until the first line is cleared.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${SRC}/tests/e2e/support/WinningDrags.cmake")

file(READ "${SRC}/resources/Levels/1.json" layout)
string(JSON limit GET "${layout}" timeLimitInSeconds)
set(prefix "wait 1\ntap MainView/LevelMap/Viewport/Content/Level1\nwait 120\n")

file(MAKE_DIRECTORY "${WORK}/data")
file(WRITE "${WORK}/wait.txt" "${prefix}dump ${WORK}/waited.json\n")
execute_process(COMMAND "${QUORVEL}" --headless --seed 7 --script "${WORK}/wait.txt" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/waited.json" waited)
string(JSON state GET "${waited}" game gameState)
string(JSON left GET "${waited}" game countdownSecondsLeft)
if(NOT state STREQUAL "Playing" OR NOT left EQUAL limit)
  message(FATAL_ERROR "after two minutes on the guide: ${state} with ${left} s of ${limit} left")
endif()

winning_drags("${WORK}/win" "" "${prefix}" "" drags)
file(READ "${WORK}/win/state.json" won)
string(JSON passed GET "${won}" prefs ints PassedLevelCount)
if(NOT passed EQUAL 1)
  message(FATAL_ERROR "level 1 won after the wait but not passed: PassedLevelCount ${passed}")
endif()
