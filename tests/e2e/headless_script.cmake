# A headless run driven by a script: tap a node by its path, take a screenshot, dump the state.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/run.txt" "
wait 1
tap MainView/LevelMap/Viewport/Content/Level1   # opens the first level
wait 1
screenshot ${WORK}/shot.png
dump ${WORK}/state.json
")
execute_process(COMMAND "${QUORVEL}" --headless --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/shot.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "screenshot is not a PNG")
endif()
file(READ "${WORK}/state.json" state)
string(JSON width GET "${state}" screen width)
if(NOT width EQUAL 540)
  message(FATAL_ERROR "unexpected screen width ${width}")
endif()
string(FIND "${state}" "\"path\":\"GameView/TopBar/PauseButton\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the tapped level button should have opened the game view")
endif()
string(JSON level GET "${state}" game currentLevel)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "expected level 1, got ${level}")
endif()
