# One copy of the game per data folder; the quit dialog's YES saves and closes; a
# prefs.json that cannot be read is left alone and the player is told.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(box "SystemCanvas/MessageBox/CustomMessageBox")

# YES closes the game at once: the commands after it never run, and the exit saves.
file(WRITE "${WORK}/quit.txt" "wait 1\nkey back\nframes 30\ntap ${box}/Buttons/Button1\nframes 5\ndump ${WORK}/after.json\n")
execute_process(COMMAND "${QUORVEL}" --headless --script "${WORK}/quit.txt" --data-dir "${WORK}/quit"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR EXISTS "${WORK}/after.json" OR NOT EXISTS "${WORK}/quit/prefs.json")
  message(FATAL_ERROR "quit dialog's YES should save and close the game (rc ${rc}): ${err}")
endif()

# A second copy while the folder is locked says so and touches nothing.
set(data "${WORK}/locked")
file(MAKE_DIRECTORY "${data}")
file(WRITE "${data}/prefs.json" "{\"ints\":{\"DiamondCount\":42},\"floats\":{},\"strings\":{}}")
file(WRITE "${data}/prefs.json.tmp-1-0" "left by a killed run")
file(SHA256 "${data}/prefs.json" before)
execute_process(COMMAND flock "${data}/quorvel.lock" sh -c "echo locked; sleep 1"
                COMMAND sh -c "read x && exec \"$0\" --headless --frames 1 --data-dir \"$1\"" "${QUORVEL}" "${data}"
                RESULTS_VARIABLE rcs ERROR_VARIABLE err)
list(GET rcs 1 rc)
file(SHA256 "${data}/prefs.json" after)
if(NOT rc EQUAL 4 OR NOT err MATCHES "the game is already running" OR NOT before STREQUAL after
   OR EXISTS "${data}/quorvel.log" OR NOT EXISTS "${data}/prefs.json.tmp-1-0")
  message(FATAL_ERROR "second copy should stop untouched (rc ${rc}): ${err}")
endif()
# Once the first copy is gone the folder is free again.
execute_process(COMMAND "${QUORVEL}" --headless --frames 1 --data-dir "${data}" --dump "${WORK}/free.json"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${WORK}/free.json" dump)
string(JSON diamonds GET "${dump}" prefs ints DiamondCount)
if(NOT rc EQUAL 0 OR NOT diamonds EQUAL 42 OR EXISTS "${data}/prefs.json.tmp-1-0")
  message(FATAL_ERROR "a free folder should load and sweep its stale temps (rc ${rc}): ${err}")
endif()

# prefs.json replaced by a folder: never written over; a message box says why, and
# the automated run fails.
file(MAKE_DIRECTORY "${WORK}/blocked/prefs.json/inside")
file(WRITE "${WORK}/told.txt" "wait 1\ndump ${WORK}/told.json\nscreenshot ${WORK}/told.png\n")
execute_process(COMMAND "${QUORVEL}" --headless --script "${WORK}/told.txt" --data-dir "${WORK}/blocked"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ "${WORK}/told.json" dump)
if(rc EQUAL 0 OR NOT err MATCHES "progress could not be saved: prefs.json could not be read"
   OR NOT dump MATCHES "Progress cannot be saved" OR NOT IS_DIRECTORY "${WORK}/blocked/prefs.json/inside")
  message(FATAL_ERROR "an unreadable prefs.json should be left alone and told (rc ${rc}): ${err}")
endif()

# Without --data-dir: the saved state in ~/.local/share/quorvel and the log, stamped,
# in ~/.local/state/quorvel; relative XDG paths are ignored.
set(home "${WORK}/home")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" --unset=XDG_DATA_HOME XDG_STATE_HOME=relative/state
                "${QUORVEL}" --headless --frames 2 WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
set(log "${home}/.local/state/quorvel/quorvel.log")
if(NOT rc EQUAL 0 OR NOT EXISTS "${home}/.local/share/quorvel/prefs.json" OR NOT EXISTS "${log}"
   OR EXISTS "${home}/.local/share/quorvel/quorvel.log" OR EXISTS "${WORK}/relative")
  message(FATAL_ERROR "the default folders should be ~/.local/share/quorvel and ~/.local/state/quorvel (rc ${rc}): ${err}")
endif()
file(STRINGS "${log}" lines)
list(GET lines 0 first)
if(NOT first MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9]Z \\[")
  message(FATAL_ERROR "log lines should start with a UTC time stamp: ${first}")
endif()
