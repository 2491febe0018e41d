# Keyboard alone, through the script's key names: level 1 (opened from the map with
# the arrows and Return) and level 5 are won; Escape drops a selection before it is
# judged; Tab and Return answer the quit dialog; M switches the sound off.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include("${SRC}/tests/e2e/support/BoardKeys.cmake")

function(run dir prefs script out_state)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}/data")
  if(NOT prefs STREQUAL "")
    file(WRITE "${dir}/data/prefs.json" "${prefs}")
  endif()
  file(WRITE "${dir}/run.txt" "${script}dump ${dir}/state.json\n")
  execute_process(COMMAND "${QUORVEL}" --headless --seed 7 --script "${dir}/run.txt" --data-dir "${dir}/data"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${err}")
  endif()
  file(READ "${dir}/state.json" state)
  set(${out_state} "${state}" PARENT_SCOPE)
endfunction()

# A new player's map: the focus starts on the level to play next; Return opens it.
set(level1 "wait 1\nkey Down\nkey Return\nwait 4\n")
winning_keys("${WORK}/level1" "" "${level1}" "" keys)
string(REGEX MATCHALL "key " presses "${keys}")
list(LENGTH presses count)
message("level 1 won with ${count} key presses")

set(atLevel5 [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":4,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1},
"floats":{},"strings":{}}]=])
# The first arrow puts the focus on the map's first level, four more reach level 5.
set(level5 "wait 1\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Return\nwait 4\n")
winning_keys("${WORK}/level5" "${atLevel5}" "${level5}" "" keys5)
run("${WORK}/level5-check" "${atLevel5}" "${level5}${keys5}" state)
string(JSON level GET "${state}" game currentLevel)
string(JSON gameState GET "${state}" game gameState)
if(NOT level EQUAL 5 OR NOT gameState STREQUAL "Win")
  message(FATAL_ERROR "the keys should have won level 5, got level ${level} in ${gameState}")
endif()

# Escape drops a selection: nothing judged, the level goes on, no quit dialog.
run("${WORK}/drop" "" "${level1}key Left\nkey space\nkey Right\nkey Right\nkey Escape\nwait 0.5\n" state)
string(JSON gameState GET "${state}" game gameState)
if(NOT gameState STREQUAL "Playing" OR state MATCHES "\"path\":\"GameView/PauseMenu\"")
  message(FATAL_ERROR "Escape should only have dropped the selection, got ${gameState}")
endif()

# P pauses; on the pause menu Tab moves the focus and Return presses Continue.
run("${WORK}/pause" "" "${level1}key p\nwait 0.6\n" state)
if(NOT state MATCHES "\"path\":\"GameView/PauseMenu\"")
  message(FATAL_ERROR "P should have opened the pause menu")
endif()
# The quit dialog: Tab focuses its first button (Cancel), Return presses it.
run("${WORK}/quit" "" "wait 1\nkey back\nwait 0.6\nkey Tab\nwait 0.1\ndump ${WORK}/focus.json\nkey Return\nwait 0.6\n" state)
file(READ "${WORK}/focus.json" focus)
if(NOT focus MATCHES "\"path\":\"SystemCanvas/MessageBox" OR NOT focus MATCHES "\"path\":\"KeyFocus\"")
  message(FATAL_ERROR "Tab showed no focus on the quit dialog")
endif()
if(state MATCHES "\"path\":\"SystemCanvas/MessageBox")
  message(FATAL_ERROR "Return on the focused button should have answered the quit dialog")
endif()

# M switches the sound off, anywhere.
run("${WORK}/sound" "" "wait 1\nkey m\nwait 0.2\n" state)
string(JSON sound GET "${state}" prefs ints SoundEnabled)
if(NOT sound EQUAL 0)
  message(FATAL_ERROR "M should have switched the sound off, SoundEnabled is ${sound}")
endif()

# A controller wins level 1: the same moves as D-pad and A presses, in a window on
# SDL's offscreen driver, each press going through SDL's event queue as a
# controller's does.
set(buttons "${level1}${keys}")
foreach(pair "Left;dpleft" "Right;dpright" "Up;dpup" "Down;dpdown" "space;a" "Return;a")
  list(GET pair 0 key)
  list(GET pair 1 button)
  string(REPLACE "key ${key}\n" "button ${button}\n" buttons "${buttons}")
endforeach()
if(buttons MATCHES "key ")
  message(FATAL_ERROR "a key is left among the buttons:\n${buttons}")
endif()
file(REMOVE_RECURSE "${WORK}/controller")
file(MAKE_DIRECTORY "${WORK}/controller/data")
file(WRITE "${WORK}/controller/run.txt" "${buttons}dump ${WORK}/controller/state.json\n")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${QUORVEL}" --seed 7 --window 540x960 --renderer software --script "${WORK}/controller/run.txt"
                        --data-dir "${WORK}/controller/data" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "controller run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/controller/state.json" state)
string(JSON level GET "${state}" game currentLevel)
string(JSON gameState GET "${state}" game gameState)
if(NOT level EQUAL 1 OR NOT gameState STREQUAL "Win")
  message(FATAL_ERROR "the controller should have won level 1, got level ${level} in ${gameState}")
endif()

# The keys' help: from the main menu, shut again with Tab and Return.
run("${WORK}/help" "" "wait 1.5\ntap MainView/TopBar/MenuButton\nwait 1\ntap MainMenu/Frame/Card/KeysButton\nwait 1\ndump ${WORK}/help-open.json\nkey Tab\nkey Return\nwait 0.5\n" state)
file(READ "${WORK}/help-open.json" open)
if(NOT open MATCHES "\"path\":\"KeysHelp/Card\"" OR state MATCHES "\"path\":\"KeysHelp")
  message(FATAL_ERROR "the keys' help should open from the menu and shut with Tab and Return")
endif()
