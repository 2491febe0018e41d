# Starts level 1 from the map and wins it with real drags through the input path.
# The board is read from a state dump; each pass replays the drags found so far
# (the game is deterministic) and adds one for a whole straight line still on the
# board, until the level is won.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(prefix "wait 1\ntap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n")
set(drags "")

function(run_script body out_state)
  file(REMOVE_RECURSE "${WORK}/data")
  file(WRITE "${WORK}/run.txt" "${prefix}${body}dump ${WORK}/state.json\n")
  execute_process(COMMAND "${QUORVEL}" --headless --seed 7 --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${err}")
  endif()
  file(READ "${WORK}/state.json" state)
  set(${out_state} "${state}" PARENT_SCOPE)
  # string(JSON) parses the whole text on every call: keep the small board apart.
  string(JSON board GET "${state}" game board)
  set(board "${board}" PARENT_SCOPE)
endfunction()

include("${SRC}/tests/e2e/support/BoardDrags.cmake")

set(won FALSE)
foreach(pass RANGE 12)
  run_script("${drags}" state)
  string(JSON gameState GET "${state}" game gameState)
  if(gameState STREQUAL "Win")
    set(won TRUE)
    break()
  endif()
  if(NOT gameState STREQUAL "Playing")
    message(FATAL_ERROR "pass ${pass}: expected Playing, got ${gameState}")
  endif()
  next_drag("${board}" drag)
  if(drag STREQUAL "")
    message(FATAL_ERROR "pass ${pass}: no whole line on the board: ${state}")
  endif()
  string(APPEND drags "${drag}")
endforeach()
if(NOT won)
  message(FATAL_ERROR "level 1 was not won after the drags:\n${drags}")
endif()

# Let the completed panel count up and show its stars, then look at it.
run_script("${drags}wait 6\nscreenshot ${WORK}/completed.png\n" state)
# Visible nodes are listed by path; the panel must be among them.
string(FIND "${state}" "LevelCompletedPanel\",\"rect\"" at)
set(panel TRUE)
if(at EQUAL -1)
  set(panel FALSE)
endif()
string(JSON finalState GET "${state}" game gameState)
if(NOT finalState STREQUAL "Win")
  message(FATAL_ERROR "expected Win on the completed panel, got ${finalState}")
endif()
if(NOT panel)
  message(FATAL_ERROR "the level-completed panel is not shown")
endif()
message(STATUS "won level 1 with:\n${drags}")
