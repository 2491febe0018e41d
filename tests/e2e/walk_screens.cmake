# Walks through every screen of the game: one short headless run a screen, each from
# a data folder prepared for it. The state dump must show the screen; a screenshot of
# it goes to SHOTS, listed in SHOTS/screens.txt for scripts/contact_sheet.py.
# Options: -DSHOTS=DIR (default WORK/shots), -DLANG=de, -DWINDOW=720x1280.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED SHOTS)
  set(SHOTS "${WORK}/shots")
endif()
if(NOT DEFINED LANG)
  set(LANG en)
endif()
if(NOT DEFINED WINDOW)
  set(WINDOW 540x960)
endif()
file(REMOVE_RECURSE "${SHOTS}")
file(MAKE_DIRECTORY "${SHOTS}")
set(args --lang ${LANG} --window ${WINDOW})
file(READ "${SRC}/resources/i18n/${LANG}.json" phrases)
file(READ "${SRC}/resources/Levels/1.json" level1Layout)
include("${SRC}/tests/e2e/support/WinningDrags.cmake")

# Saved states to start from. Flags a real player has by then are set, so that only
# the screen asked for shows.
set(afterLevel1 [=[{"ints":{"PassedLevelCount":1},"floats":{},"strings":{}}]=])
set(atLevel3 [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":2,"HasPlayedBasicModeLevel2":1},"floats":{},"strings":{}}]=])
set(noHints [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":3,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,"HintCount":0},
"floats":{},"strings":{}}]=])
set(atLevel6 [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":5,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1},
"floats":{},"strings":{}}]=])
set(withAdverts [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":16,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,"HasSeenLength4":1,
"HasShownRateUs":1},"floats":{},"strings":{}}]=])
set(allPassed [=[{"ints":{"HasSelectedProfile":1,"PassedLevelCount":200,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1,"HasSeenLength4":1,
"HasSeenLength3":1,"HasShownRateUs":1},"floats":{},"strings":{}}]=])

set(map "wait 1.5\n")
set(level1 "${map}tap MainView/LevelMap/Viewport/Content/Level1\nwait 4\n")
set(level2 "${map}tap MainView/LevelMap/Viewport/Content/Level2\nwait 4\n")
set(level3 "${map}tap MainView/LevelMap/Viewport/Content/Level3\nwait 4\n")
# Answers cross threads in wall time while headless game time races ahead: the scripts
# wait for them (at once when they are there, as they nearly always are by then).
set(videoLoaded "wait-until ads.currRewardedVideoLoaded admob 10\n")
set(interstitialLoaded "wait-until ads.currInterstitialLoaded admob 10\n")
# The server's time: wait for it, then let the screen settle.
set(shop "${map}tap MainView/TopBar/ShopButton\nwait-until shop.offersShown true 10\nwait-until shop.isWaitingTimestamp false 10\nwait 3\n")
set(box "SystemCanvas/MessageBox/CustomMessageBox")
set(profile "${map}tap MainView/TopBar/ProfileButton\nwait 0.5\n")

# The text of the visible node at path, or "" when it is not shown.
function(node_text state path out)
  set(${out} "" PARENT_SCOPE)
  string(FIND "${state}" "{\"path\":\"${path}\"," at)
  if(at EQUAL -1)
    return()
  endif()
  string(SUBSTRING "${state}" ${at} 2000 node)
  string(FIND "${node}" "}" end)
  string(SUBSTRING "${node}" 0 ${end} node)
  if(node MATCHES "\"text\":\"(([^\"\\\\]|\\\\.)*)\"")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# One check on a dump, as "node|PATH" (shown), "phrase|PATH|KEY" (shown with the
# translation of KEY in its text) or "value|A/B/C|EXPECTED" (a dumped value).
function(check state check out)
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 kind)
  list(GET parts 1 what)
  set(${out} "" PARENT_SCOPE)
  if(kind STREQUAL "node")
    string(FIND "${state}" "{\"path\":\"${what}\"," at)
    if(at EQUAL -1)
      set(${out} "${what} is not shown" PARENT_SCOPE)
    endif()
  elseif(kind STREQUAL "phrase")
    list(GET parts 2 key)
    string(JSON phrase ERROR_VARIABLE missing GET "${phrases}" "${key}")
    if(missing)
      set(${out} "no ${LANG} phrase '${key}'" PARENT_SCOPE)
      return()
    endif()
    node_text("${state}" "${what}" text)
    string(FIND "${text}" "${phrase}" at)
    if(at EQUAL -1)
      set(${out} "${what} shows '${text}', not '${phrase}'" PARENT_SCOPE)
    endif()
  elseif(kind STREQUAL "value")
    list(GET parts 2 expected)
    string(REPLACE "/" ";" keys "${what}")
    string(JSON value ERROR_VARIABLE missing GET "${state}" ${keys})
    if(missing)
      set(${out} "no ${what} in the dump" PARENT_SCOPE)
    elseif(NOT value STREQUAL expected)
      set(${out} "${what} is ${value}, expected ${expected}" PARENT_SCOPE)
    endif()
  else()
    message(FATAL_ERROR "unknown check '${check}'")
  endif()
endfunction()

set(failures "")
set(index 0)
# Runs script from prefs, then checks the dump; the screenshot is SHOTS/NN-name.png.
function(screen name label prefs script)
  math(EXPR n "${index} + 1")
  set(index ${n} PARENT_SCOPE)
  if(n LESS 10)
    set(n "0${n}")
  endif()
  set(dir "${WORK}/${name}")
  set(shot "${SHOTS}/${n}-${name}.png")
  file(WRITE "${dir}/run.txt" "${script}screenshot ${shot}\ndump ${dir}/state.json\n")
  file(REMOVE_RECURSE "${dir}/data")
  file(MAKE_DIRECTORY "${dir}/data")
  if(NOT prefs STREQUAL "")
    file(WRITE "${dir}/data/prefs.json" "${prefs}")
  endif()
  execute_process(COMMAND "${QUORVEL}" --headless --seed 7 ${args} --script "${dir}/run.txt" --data-dir "${dir}/data"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(problems "")
  if(NOT rc EQUAL 0)
    string(REGEX MATCH "quorvel: [^\n]*" err "${err}")
    list(APPEND problems "the run failed (${rc}): ${err}")
  else()
    file(READ "${dir}/state.json" state)
    foreach(c ${ARGN})
      check("${state}" "${c}" problem)
      if(NOT problem STREQUAL "")
        list(APPEND problems "${problem}")
      endif()
    endforeach()
  endif()
  if(problems)
    string(REPLACE ";" "; " problems "${problems}")
    set(failures "${failures}\n  ${label}: ${problems}" PARENT_SCOPE)
    file(REMOVE "${shot}")
  else()
    file(APPEND "${SHOTS}/screens.txt" "${n}-${name}.png|${label}\n")
    message(STATUS "reached: ${label}")
  endif()
endfunction()

file(WRITE "${SHOTS}/screens.txt" "")

screen(loading "Loading" "" "frames 1\n" "node|LoadingView/Logo" "node|LoadingView/ProgressRow")
screen(main_view "Main view" "" "${map}"
       "node|MainView/LevelMap/Viewport/Content/Level1" "node|MainView/TopBar/ProfileButton"
       "node|MainView/TopBar/ShopButton" "value|game/gameState|PrepareGame")
screen(main_menu "Main menu" "" "${map}tap MainView/TopBar/MenuButton\nwait 0.5\n" "value|game/mainMenu/shown|ON")
screen(profile_guide "Guide to the picture" "${afterLevel1}" "${map}" "value|game/guides/goToProfile|ON")
set(painted [=[{"ints":{"PassedLevelCount":1,"HasSelectedProfile":1,"HasColoredProfile":1},"floats":{},"strings":{}}]=])
screen(level2_guide "Guide to level 2" "${painted}" "${map}" "value|game/guides/goToLevel2|ON"
       "value|game/guides/goToProfile|OFF")
screen(level1_guide "Level 1 guide" "" "${level1}" "node|GameView/FirstLevelOnboarding/Hole"
       "value|game/currentLevel|1" "value|game/gameState|Playing")
screen(level_playing "Level being played" "${afterLevel1}" "${level2}" "node|GameView/TopBar/PauseButton"
       "value|game/currentLevel|2" "value|game/gameState|Playing")
screen(pause_menu "Pause menu" "${afterLevel1}" "${level2}tap GameView/TopBar/PauseButton\nwait 0.5\n"
       "node|GameView/PauseMenu/ContinueButton" "value|game/gameState|Pausing")

winning_drags("${WORK}/drags" "" "${level1}" "${args}" winLevel1)
set(gift "GameView/GiftCanvas")
screen(gift_box "Gift box" "" "${level1}${winLevel1}wait 6\n" "node|${gift}/GiftBox" "value|game/gameState|Win")
set(giftOpened "${level1}${winLevel1}wait 6\ntap ${gift}/GiftBox\nwait 1.5\n")
screen(gift_picture "Gift opened: a picture" "" "${giftOpened}" "node|${gift}/RewardPanel/Card/ProfileCanvas"
       "node|${gift}/RewardPanel/Card/ClaimButton")
screen(level_completed "Level completed" "" "${giftOpened}tap ${gift}/RewardPanel/Card/ClaimButton\nwait 2\n"
       "node|GameView/LevelCompletedPanel/NextButton" "value|game/gameState|Win")
# Level 3's pack holds colours only.
set(beforeLevel3 [=[{"ints":{"PassedLevelCount":2,"HasPlayedBasicModeLevel2":1,"UsedHintCount":1},"floats":{},"strings":{}}]=])
winning_drags("${WORK}/drags3" "${beforeLevel3}" "${level3}" "${args}" winLevel3)
screen(gift_colours "Gift opened: colours" "${beforeLevel3}" "${level3}${winLevel3}wait 6\ntap ${gift}/GiftBox\nwait 1.5\n"
       "node|${gift}/RewardPanel/Card/ColorsCanvas")
string(REGEX MATCH "^drag [^\n]*\nwait 1\n" firstLine "${winLevel1}")
# Level 1's clock waits under its guide: it runs out only after the first line.
string(JSON level1Limit GET "${level1Layout}" timeLimitInSeconds)
math(EXPR outOfTime "${level1Limit} + 5")
set(timeUp "${level1}${firstLine}wait ${outOfTime}\n")
screen(leave_confirmation "Leave confirmation" ""
       "${level1}${firstLine}tap GameView/TopBar/PauseButton\nwait 0.5\ntap GameView/PauseMenu/ExitButton\nwait 0.5\n"
       "phrase|${box}/Body|Are you sure you want to leave?")

screen(extra_seconds "Extra-seconds offer" "" "${timeUp}" "node|GameView/AddingSecondsPanel/GiveUpButton"
       "value|game/gameState|Lose")
screen(rewarded_ad "Rewarded advert" "" "${timeUp}${videoLoaded}tap GameView/AddingSecondsPanel/WatchAdsButton\nwait 3\n"
       "node|Ads/Rewarded/Countdown/Text" "value|ads/isRewardedVideoPlaying|ON")
screen(level_failed "Level failed" "" "${timeUp}tap GameView/AddingSecondsPanel/GiveUpButton\nwait 1\n"
       "node|GameView/LevelFailedPanel/RestartButton" "value|game/gameState|Lose")

screen(length_dialog "Line-length dialog" "${atLevel6}"
       "${map}tap MainView/LevelMap/Viewport/Content/Level6\nwait 4\n"
       "node|GameView/LengthChangeDialog/GotItButton" "value|game/board/lineLength|4")
screen(use_hint_guide "Use-hint guide (level 3)" "${atLevel3}" "${level3}" "node|GameView/UseHintOnboarding/Card/Text")
screen(hint_confirmation "Hint confirmation" "${atLevel3}" "${level3}tap GameView/HintGroup/HintButton\nwait 0.5\n"
       "phrase|${box}/Body|Use hints now? We'll show you a gradient row, try to find and clear it.")
screen(hint_tutorial "Hint tutorial" "${atLevel3}"
       "${level3}tap GameView/HintGroup/HintButton\nwait 0.5\ntap ${box}/Buttons/Button1\nwait 1\n"
       "node|GameView/HintTutorial/Text" "value|game/gameState|Playing")
screen(hint_shop "Hint shop" "${noHints}"
       "${map}tap MainView/LevelMap/Viewport/Content/Level4\nwait 4\ntap GameView/HintGroup/DisabledHintButton\nwait 0.5\n"
       "node|HintShopMenu/FreeHint/WatchButton" "value|shop/shown/0|HintShopMenu")

screen(main_shop "Main shop" "" "${shop}" "node|MainShopMenu/Offers/Content/BrushS/BuyButton"
       "value|shop/shown/0|MainShopMenu" "value|shop/cannotConnect|OFF")
screen(not_enough_diamonds "Not enough diamonds" "" "${shop}tap MainShopMenu/Offers/Content/BrushS/BuyButton\nwait 0.5\n"
       "phrase|${box}/Body|You don't have enough diamonds. Get some more?")
screen(diamond_shop "Diamond shop" ""
       "${shop}tap MainShopMenu/Offers/Content/BrushS/BuyButton\nwait 0.5\ntap ${box}/Buttons/Button1\nwait 0.5\n"
       "node|DiamondShopMenu/FreeDiamonds/WatchButton" "value|shop/shown/1|DiamondShopMenu")

screen(profile_selection "Picture selection" "" "${profile}" "node|ProfilePictureSelectingPanel/ColoringButton")
screen(profile_coloring "Picture colouring" "" "${profile}tap ProfilePictureSelectingPanel/ColoringButton\nwait 0.5\n"
       "node|ProfileColoringPanel/DoneButton")

screen(interstitial "Interstitial advert" "${withAdverts}"
       "${level2}tap GameView/TopBar/PauseButton\nwait 0.5\n${interstitialLoaded}tap GameView/PauseMenu/RestartButton\nwait 1\n"
       "node|Ads/Interstitial/Title" "value|ads/isInterstitialShowing|ON")
screen(all_levels_finished "All levels finished" "${allPassed}" "${map}" "node|AllLevelsFinishedDialog/OkButton")
screen(quit_dialog "Quit dialog" "${atLevel3}" "${map}key back\nwait 0.5\n"
       "phrase|${box}/Body|Are you sure you want to exit the game?")

# The contact sheet is drawn from these screenshots by our script (python3-pil).
execute_process(COMMAND /usr/bin/python3 "${SRC}/scripts/contact_sheet.py" "${SHOTS}" "${WORK}/sheet.png"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(APPEND failures "\n  contact sheet: ${err}")
else()
  file(READ "${WORK}/sheet.png" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    string(APPEND failures "\n  contact sheet: not a PNG")
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "screens not reached (${LANG}, ${WINDOW}):${failures}")
endif()
