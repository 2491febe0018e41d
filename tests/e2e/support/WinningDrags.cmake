# winning_drags(): the script lines that win a level with real drags, found one whole
# line at a time. Each pass replays the run so far (the game is deterministic) and
# reads the board from the state dump, until the level is won.
include("${CMAKE_CURRENT_LIST_DIR}/BoardDrags.cmake")

# dir: a scratch folder; prefs: the text of prefs.json to start from ("" for a new
# player); prefix: the script lines that open the level; args: further options of
# the program (window, language). Sets out to the drags, or fails.
function(winning_drags dir prefs prefix args out)
  set(drags "")
  foreach(pass RANGE 16)
    file(REMOVE_RECURSE "${dir}/data")
    file(MAKE_DIRECTORY "${dir}/data")
    if(NOT prefs STREQUAL "")
      file(WRITE "${dir}/data/prefs.json" "${prefs}")
    endif()
    file(WRITE "${dir}/run.txt" "${prefix}${drags}dump ${dir}/state.json\n")
    execute_process(COMMAND "${QUORVEL}" --headless --seed 7 ${args} --script "${dir}/run.txt"
                            --data-dir "${dir}/data" RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "run failed (${rc}): ${err}")
    endif()
    file(READ "${dir}/state.json" state)
    string(JSON gameState GET "${state}" game gameState)
    if(gameState STREQUAL "Win")
      set(${out} "${drags}" PARENT_SCOPE)
      return()
    endif()
    if(NOT gameState STREQUAL "Playing")
      message(FATAL_ERROR "pass ${pass}: expected Playing, got ${gameState}")
    endif()
    string(JSON board GET "${state}" game board)
    next_drag("${board}" drag)
    if(drag STREQUAL "")
      message(FATAL_ERROR "pass ${pass}: no whole line on the board: ${board}")
    endif()
    string(APPEND drags "${drag}")
  endforeach()
  message(FATAL_ERROR "the level was not won after the drags:\n${drags}")
endfunction()
