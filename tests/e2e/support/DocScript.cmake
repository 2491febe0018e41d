# run_doc_script(): runs one of the README's headless scripts from docs/ the way the
# README says, in WORK (its screenshots go to docs/ relative to where it runs), checks
# that each screenshot it takes is a PNG and sets `state` to the dump at its end.
# script: the file in docs/; prefs: a prefs file in docs/ to start from, or "";
# further arguments go to the program (e.g. --seed 7). With `shop_day_ends` set, the
# prefs' shop day ends then (Unix milliseconds).
function(run_doc_script script prefs)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}/data")
  if(NOT prefs STREQUAL "")
    configure_file("${SRC}/docs/${prefs}" "${WORK}/data/prefs.json" COPYONLY)
    # The saved shop day ends at the next midnight UTC+8, as the README's command sets it.
    if(DEFINED shop_day_ends)
      file(READ "${WORK}/data/prefs.json" saved)
      string(JSON saved SET "${saved}" strings MainShopItemsNextUpdateUnixTimeMillisecondsStr "\"${shop_day_ends}\"")
      file(WRITE "${WORK}/data/prefs.json" "${saved}")
    endif()
  endif()
  file(READ "${SRC}/docs/${script}" text)
  file(WRITE "${WORK}/run.txt" "${text}\ndump ${WORK}/state.json\n")
  string(REGEX MATCHALL "screenshot [^\n]*" shots "${text}")
  foreach(shot ${shots})
    string(REPLACE "screenshot " "" shot "${shot}")
    get_filename_component(folder "${WORK}/${shot}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
  endforeach()
  execute_process(COMMAND "${QUORVEL}" --headless ${ARGN} --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run failed (${rc}): ${err}")
  endif()
  foreach(shot ${shots})
    string(REPLACE "screenshot " "" shot "${shot}")
    file(READ "${WORK}/${shot}" head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${shot} is not a PNG")
    endif()
  endforeach()
  file(READ "${WORK}/state.json" dump)
  set(state "${dump}" PARENT_SCOPE)
endfunction()
