# Level 1 runs out of time; the player watches the rewarded video on the extra-seconds
# panel to its end, gets 30 more seconds and wins with real drags. Each pass replays
# the run so far (the game is deterministic) and adds one drag.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${SRC}/tests/e2e/support/BoardDrags.cmake")

# The panel offers the video only if one has loaded when the time runs out.
set(open "wait 1\nwait-until ads.currRewardedVideoLoaded admob 10\ntap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n")
# The advert's load and its reward cross threads in wall time while headless game time
# races ahead: the script waits for each (at once when it is there, as it nearly always is).
set(watch "wait-until ads.currRewardedVideoLoaded admob 10\ntap GameView/AddingSecondsPanel/WatchAdsButton\nwait 8\n")
set(afterVideo "wait 12\nwait-until game.gameState Playing 10\nwait 10\n")

function(run_script body out_state)
  file(REMOVE_RECURSE "${WORK}/data")
  file(WRITE "${WORK}/run.txt" "${body}dump ${WORK}/state.json\n")
  execute_process(COMMAND "${QUORVEL}" --headless --seed 7 --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${err}")
  endif()
  file(READ "${WORK}/state.json" state)
  set(${out_state} "${state}" PARENT_SCOPE)
  string(JSON board ERROR_VARIABLE noBoard GET "${state}" game board)
  set(board "${board}" PARENT_SCOPE)
endfunction()

# Level 1's clock waits under its guide: clear the first line, then let it run out.
run_script("${open}" state)
next_drag("${board}" firstLine)
file(READ "${SRC}/resources/Levels/1.json" layout)
string(JSON limit GET "${layout}" timeLimitInSeconds)
math(EXPR outOfTime "${limit} + 8")
set(prefix "${open}${firstLine}wait ${outOfTime}\n")

# Out of time: the panel offers the video (one has loaded meanwhile).
run_script("${prefix}" state)
string(JSON gameState GET "${state}" game gameState)
if(NOT gameState STREQUAL "Lose")
  message(FATAL_ERROR "expected Lose after the time limit, got ${gameState}")
endif()
string(FIND "${state}" "GameView/AddingSecondsPanel/WatchAdsButton\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the extra-seconds panel does not offer the video: ${state}")
endif()

# Mid-video: still no seconds, the countdown on screen.
run_script("${prefix}${watch}" state)
string(JSON playing GET "${state}" ads isRewardedVideoPlaying)
string(FIND "${state}" "\"path\":\"Ads/Rewarded/Countdown/Text\"" at)
if(NOT playing OR at EQUAL -1)
  message(FATAL_ERROR "the rewarded video is not playing: ${state}")
endif()
string(JSON gameState GET "${state}" game gameState)
if(NOT gameState STREQUAL "Lose")
  message(FATAL_ERROR "seconds paid before the video ended: ${gameState}")
endif()

# Watched to the end: 30 more seconds, then win.
set(drags "")
set(won FALSE)
foreach(pass RANGE 12)
  run_script("${prefix}${watch}${afterVideo}${drags}" state)
  string(JSON gameState GET "${state}" game gameState)
  if(gameState STREQUAL "Win")
    set(won TRUE)
    break()
  endif()
  if(NOT gameState STREQUAL "Playing")
    message(FATAL_ERROR "pass ${pass}: expected Playing after the video, got ${gameState}")
  endif()
  string(JSON left GET "${state}" game countdownSecondsLeft)
  if(left GREATER 30)
    message(FATAL_ERROR "more than the 30 extra seconds: ${left}")
  endif()
  next_drag("${board}" drag)
  if(drag STREQUAL "")
    message(FATAL_ERROR "pass ${pass}: no whole line on the board: ${state}")
  endif()
  string(APPEND drags "${drag}")
endforeach()
if(NOT won)
  message(FATAL_ERROR "level 1 was not won after the video and the drags:\n${drags}")
endif()
message(STATUS "won level 1 after the video with:\n${prefix}${watch}${afterVideo}${drags}")
