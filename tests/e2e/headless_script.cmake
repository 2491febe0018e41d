# A headless run driven by a script: tap a node by its path, take a screenshot, dump the state.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/run.txt" "
wait 0.5
tap Demo/ToggleButton   # shows the panel
frames 3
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
string(JSON count LENGTH "${state}" nodes)
set(found FALSE)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON path GET "${state}" nodes ${i} path)
  if(path STREQUAL "Demo/Panel")
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "the tapped button should have shown Demo/Panel")
endif()
