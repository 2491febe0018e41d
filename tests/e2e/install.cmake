# Installs into a temporary DESTDIR and plays from there: the installed copy must
# find its resources relative to itself, and its desktop files must validate.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(root "${WORK}/root")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${root}" ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${out}${err}")
endif()
set(bin "${root}/usr/games/quorvel")
set(share "${root}/usr/share")
foreach(f "${bin}" "${share}/quorvel/Levels/1.json" "${share}/quorvel/Levels/200.json" "${share}/quorvel/i18n/de.json"
          "${share}/applications/org.quorvel.game.desktop" "${share}/metainfo/org.quorvel.game.metainfo.xml"
          "${share}/icons/hicolor/scalable/apps/org.quorvel.game.svg"
          "${share}/icons/hicolor/256x256/apps/org.quorvel.game.png" "${share}/man/man6/quorvel.6.gz"
          "${share}/man/de/man6/quorvel.6.gz" "${share}/doc/quorvel/copyright")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# No path of the source or build tree may be compiled into the program's data
# (a sanitizer build names every source file for its reports, so not there).
file(STRINGS "${BUILD}/CMakeCache.txt" sanitized REGEX "^QUORVEL_SANITIZE:BOOL=ON")
if(NOT sanitized)
  execute_process(COMMAND objcopy -O binary --only-section=.rodata "${bin}" "${WORK}/rodata.bin" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read the installed program's data section")
  endif()
  file(STRINGS "${WORK}/rodata.bin" leaked REGEX "${SRC}|${BUILD}")
  if(leaked)
    message(FATAL_ERROR "build-tree paths compiled into the game: ${leaked}")
  endif()
endif()

# The server's unit starts the program where this install put it, with the settings
# where it put them: under /usr, in /etc and /lib/systemd/system as on Debian.
if(EXISTS "${root}/usr/bin/quorvel-server")
  file(READ "${root}/lib/systemd/system/quorvel-server.service" unit)
  if(NOT unit MATCHES "\nExecStart=/usr/bin/quorvel-server --config-file /etc/quorvel-server/quorvel-server.conf\n")
    message(FATAL_ERROR "the systemd unit does not start /usr/bin/quorvel-server with its conffile:\n${unit}")
  endif()
  if(NOT EXISTS "${root}/etc/quorvel-server/quorvel-server.conf")
    message(FATAL_ERROR "the server's settings were not installed to /etc/quorvel-server")
  endif()
endif()

execute_process(COMMAND "${bin}" --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "quorvel ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${version}' (${rc}), expected 'quorvel ${VERSION}'")
endif()

file(WRITE "${WORK}/run.txt" "
wait 1
tap MainView/LevelMap/Viewport/Content/Level1
wait 1
screenshot ${WORK}/shot.png
dump ${WORK}/state.json
")
execute_process(COMMAND "${bin}" --headless --script "${WORK}/run.txt" --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed run failed (${rc}): ${err}")
endif()
file(READ "${WORK}/shot.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the installed run wrote no PNG")
endif()
file(READ "${WORK}/state.json" state)
string(JSON level GET "${state}" game currentLevel)
if(NOT level EQUAL 1)
  message(FATAL_ERROR "the installed run should be in level 1, is in ${level}")
endif()

# Without its share folder the installed copy must say so, naming where it looked, not
# fall back to the sources.
file(RENAME "${share}/quorvel" "${share}/quorvel.away")
execute_process(COMMAND "${bin}" --headless --frames 1 --data-dir "${WORK}/data2"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(RENAME "${share}/quorvel.away" "${share}/quorvel")
if(rc EQUAL 0 OR NOT err MATCHES "no resources folder found \\(tried ${root}/usr/games/resources, ${root}/usr/share/quorvel; use --resources DIR\\)")
  message(FATAL_ERROR "without share/quorvel the run should fail naming the folders it tried (${rc}): ${err}")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${DESKTOP_VALIDATE} "${share}/applications/org.quorvel.game.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
endif()
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic "${share}/metainfo/org.quorvel.game.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}${err}")
endif()
