# Builds the Debian packages with CPack and checks what they declare and hold.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}): ${out}${err}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ "${BUILD}/CPackConfig.cmake" config)

function(check_package file)
  cmake_parse_arguments(P "" "" "DEPENDS;FILES" ${ARGN})
  if(NOT EXISTS "${WORK}/${file}")
    message(FATAL_ERROR "cpack made no ${file}")
  endif()
  execute_process(COMMAND dpkg-deb -f "${WORK}/${file}" Depends OUTPUT_VARIABLE depends)
  foreach(d ${P_DEPENDS})
    if(NOT depends MATCHES "(^|, )${d}( |,|\n|$)")
      message(FATAL_ERROR "${file} does not depend on ${d}: ${depends}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb -c "${WORK}/${file}" OUTPUT_VARIABLE contents)
  foreach(f ${P_FILES})
    string(FIND "${contents}" " ./${f}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} lacks ${f}")
    endif()
  endforeach()
endfunction()

check_package(quorvel_${VERSION}_${arch}.deb
  DEPENDS libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 fonts-dejavu-core
  FILES usr/bin/quorvel usr/share/quorvel/Levels/200.json usr/share/quorvel/i18n/de.json
        usr/share/applications/org.quorvel.game.desktop usr/share/metainfo/org.quorvel.game.metainfo.xml
        usr/share/icons/hicolor/48x48/apps/org.quorvel.game.png usr/share/man/man6/quorvel.6)
if(config MATCHES "CPACK_COMPONENTS_ALL \"[^\"]*server")
  check_package(quorvel-server_${VERSION}_${arch}.deb
    DEPENDS libsqlite3-0 libpq5
    FILES usr/bin/quorvel-server usr/lib/systemd/system/quorvel-server.service usr/share/man/man8/quorvel-server.8)
endif()

if(config MATCHES "CPACK_COMPONENTS_ALL \"[^\"]*server")
  # The packaged unit starts the packaged program.
  execute_process(COMMAND dpkg-deb --fsys-tarfile "${WORK}/quorvel-server_${VERSION}_${arch}.deb"
                  COMMAND tar -xO ./usr/lib/systemd/system/quorvel-server.service OUTPUT_VARIABLE unit)
  if(NOT unit MATCHES "\nExecStart=/usr/bin/quorvel-server ")
    message(FATAL_ERROR "the packaged systemd unit does not start /usr/bin/quorvel-server:\n${unit}")
  endif()
endif()
