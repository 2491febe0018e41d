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

# The first pass brings level 1's gift: the box waits for a tap, the completed panel
# waits for the claim. Each step is dumped and looked at.
set(gift "GameView/GiftCanvas")
run_script("${drags}wait 6\nscreenshot ${WORK}/gift_box.png\ndump ${WORK}/box.json\n\
tap ${gift}/GiftBox\nwait 0.3\nscreenshot ${WORK}/gift_burst.png\nwait 1.5\n\
screenshot ${WORK}/gift_reward.png\ndump ${WORK}/reward.json\n\
tap ${gift}/RewardPanel/Card/ClaimButton\nwait 4\nscreenshot ${WORK}/completed.png\n" state)

# Visible nodes are listed by path.
function(expect_shown dump path want)
  string(FIND "${dump}" "\"${path}\",\"rect\"" at)
  if(want AND at EQUAL -1)
    message(FATAL_ERROR "${path} is not shown")
  elseif(NOT want AND NOT at EQUAL -1)
    message(FATAL_ERROR "${path} is shown")
  endif()
endfunction()

file(READ "${WORK}/box.json" box)
string(JSON boxShown GET "${box}" game gift boxShown)
string(JSON boxState GET "${box}" game gameState)
if(NOT boxShown OR NOT boxState STREQUAL "Win")
  message(FATAL_ERROR "expected the gift box after the win, got boxShown=${boxShown} in ${boxState}")
endif()
expect_shown("${box}" "GameView/LevelCompletedPanel" FALSE)

file(READ "${WORK}/reward.json" reward)
string(JSON opened GET "${reward}" game gift rewardPanelShown)
string(JSON picture GET "${reward}" game gift pictureShown)
string(JSON boxAfterTap GET "${reward}" game gift boxShown)
if(NOT opened OR NOT picture OR boxAfterTap)
  message(FATAL_ERROR "the tapped box should give way to the picture reward: ${opened} ${picture} ${boxAfterTap}")
endif()
string(JSON giftAfterClaim GET "${state}" game gift shown)
if(giftAfterClaim)
  message(FATAL_ERROR "the gift stays after the claim")
endif()
expect_shown("${state}" "GameView/LevelCompletedPanel" TRUE)
string(JSON finalState GET "${state}" game gameState)
if(NOT finalState STREQUAL "Win")
  message(FATAL_ERROR "expected Win on the completed panel, got ${finalState}")
endif()
message(STATUS "won level 1 with:\n${drags}")
