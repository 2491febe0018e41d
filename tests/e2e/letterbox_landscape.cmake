# A landscape window letterboxes the portrait layout: a tap by node path opens level 1,
# and the dump's rects (window pixels) of the board and of every button lie inside
# the window, on the centred 405 x 720 canvas.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/run.txt" "
wait 1
tap MainView/LevelMap/Viewport/Content/Level1
wait 4
dump ${WORK}/state.json
")
execute_process(COMMAND "${QUORVEL}" --headless --window 1280x720 --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/state.json" state)
string(JSON width GET "${state}" screen width)
string(JSON height GET "${state}" screen height)
if(NOT width EQUAL 1280 OR NOT height EQUAL 720)
  message(FATAL_ERROR "expected a 1280 x 720 screen, got ${width} x ${height}")
endif()
string(JSON level GET "${state}" game currentLevel)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "the tap on Level1 should have opened level 1, got ${level}")
endif()

# Inside the canvas (x 438 to 843, y 0 to 720), a pixel of rounding allowed.
function(check_inside what rect)
  string(REGEX MATCHALL "-?[0-9.]+" v "${rect}")
  list(GET v 0 x)
  list(GET v 1 y)
  list(GET v 2 w)
  list(GET v 3 h)
  foreach(n x y w h)
    string(REGEX REPLACE "\\..*" "" ${n} "${${n}}")
  endforeach()
  math(EXPR right "${x} + ${w}")
  math(EXPR bottom "${y} + ${h}")
  if(x LESS 437 OR y LESS -1 OR right GREATER 844 OR bottom GREATER 721 OR w LESS 1 OR h LESS 1)
    message(FATAL_ERROR "${what} at ${rect} is not inside the letterboxed canvas of the 1280 x 720 window")
  endif()
endfunction()

string(JSON board GET "${state}" game board rect)
check_inside("the board" "${board}")
# Every button of the game view; the map's scrolled-off tiles lie outside by design.
string(REGEX MATCHALL "\"path\":\"GameView/[^\"]*\",\"rect\":\\[[^]]*\\][^}]*\"button\":true" buttons "${state}")
list(LENGTH buttons count)
if(count LESS 1)
  message(FATAL_ERROR "no button of the game view in the dump")
endif()
foreach(b ${buttons})
  string(REGEX MATCH "GameView/[^\"]*" path "${b}")
  string(REGEX MATCH "\\[[^]]*\\]" rect "${b}")
  check_inside("${path}" "${rect}")
endforeach()
