# A fresh install in the real program: the main-view guide and a still map, then the
# main menu's share, which puts the invitation on the clipboard (German, so the
# invitation is the translated one).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/run.txt" "
wait 1
dump ${WORK}/fresh.json
tap MainView/TopBar/MenuButton
wait 0.5
tap MainMenu/Frame/Card/Rows/ShareButton
wait 0.5
dump ${WORK}/sharing.json
wait 2
dump ${WORK}/shared.json
")
execute_process(COMMAND "${QUORVEL}" --headless --lang de --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}): ${err}")
endif()

function(expect file expected)
  file(READ "${WORK}/${file}.json" state)
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last})
    list(GET ARGV ${i} pair)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 key)
    list(GET kv 1 want)
    string(REPLACE "." ";" keys "${key}")
    string(JSON got GET "${state}" game ${keys})
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "${file}: ${key} is ${got}, expected ${want}")
    endif()
  endforeach()
endfunction()

expect(fresh x guides.mainView=ON guides.goToProfile=OFF guides.mapBlockScroll=ON mainMenu.shown=OFF)
expect(sharing x mainMenu.shown=ON mainMenu.isSharingGame=ON)
expect(shared x mainMenu.isSharingGame=OFF)
file(READ "${WORK}/shared.json" state)
string(JSON clipboard GET "${state}" game mainMenu clipboard)
string(FIND "${clipboard}" "Lass uns zusammen Quorvel spielen!" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the clipboard should hold the German invitation, holds: ${clipboard}")
endif()
string(FIND "${clipboard}" "Android:" atAndroid)
if(atAndroid EQUAL -1)
  message(FATAL_ERROR "the invitation lacks its store links: ${clipboard}")
endif()
