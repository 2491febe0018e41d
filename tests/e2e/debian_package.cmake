# Builds the Debian packages with CPack from this build, has lintian judge them and
# checks what they declare and hold; then starts the packaged server as its unit does.
file(STRINGS "${BUILD}/CMakeCache.txt" sanitized REGEX "^QUORVEL_SANITIZE:BOOL=ON")
if(sanitized)
  # Packages ship the normal build; this one's programs carry the sanitizers.
  message("QUORVEL-SKIP: the packages are built from the normal build")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}): ${out}${err}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(game_deb "${WORK}/quorvel_${VERSION}-1_${arch}.deb")
set(server_deb "${WORK}/quorvel-server_${VERSION}-1_${arch}.deb")
foreach(deb "${game_deb}" "${server_deb}")
  if(NOT EXISTS "${deb}")
    file(GLOB made "${WORK}/*.deb")
    message(FATAL_ERROR "cpack made no ${deb} (made: ${made})")
  endif()
endforeach()

# No error and no warning; of the informational tags, none about hardening.
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --display-info --fail-on none "${game_deb}" "${server_deb}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE tags ERROR_VARIABLE err)
message("lintian:\n${tags}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian did not run (${rc})")
endif()
string(REGEX MATCHALL "(^|\n)(E|W): [^\n]*|(^|\n)I: [^\n]*hardening[^\n]*" bad "${tags}")
if(bad)
  message(FATAL_ERROR "lintian complains:${bad}")
endif()

function(unpack deb root)
  execute_process(COMMAND dpkg-deb -x "${deb}" "${root}" RESULT_VARIABLE rc)
  execute_process(COMMAND dpkg-deb -e "${deb}" "${root}/DEBIAN" RESULT_VARIABLE rc2)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${deb}")
  endif()
endfunction()
function(expect_files root)
  foreach(f ${ARGN})
    if(NOT EXISTS "${root}/${f}")
      message(FATAL_ERROR "the package lacks /${f}")
    endif()
  endforeach()
endfunction()
function(expect_depends deb)
  execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
  foreach(d ${ARGN})
    if(NOT depends MATCHES "(^|, )${d}( |,|\n|$)")
      message(FATAL_ERROR "${deb} does not depend on ${d}: ${depends}")
    endif()
  endforeach()
endfunction()
# Every manual page is compressed and reads without a complaint from groff.
function(expect_pages root)
  file(GLOB_RECURSE plain "${root}/usr/share/man/*.[0-9]")
  if(plain)
    message(FATAL_ERROR "uncompressed manual pages: ${plain}")
  endif()
  foreach(page ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "${root}/${page}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT text MATCHES "EXIT.STATUS")
      message(FATAL_ERROR "man -l ${page} (${rc}): ${err}")
    endif()
  endforeach()
endfunction()
# The hardening of the packaged build: full RELRO, bound at start, checked calls, canaries.
function(expect_hardened program)
  execute_process(COMMAND readelf --wide --program-headers --dynamic --dyn-syms "${program}" OUTPUT_VARIABLE elf)
  foreach(mark "GNU_RELRO" "BIND_NOW" "__stack_chk_fail" "_chk@")
    string(FIND "${elf}" "${mark}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program} is not hardened: no ${mark}")
    endif()
  endforeach()
endfunction()

set(game "${WORK}/game")
unpack("${game_deb}" "${game}")
expect_depends("${game_deb}" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 fonts-dejavu-core)
expect_files("${game}" usr/games/quorvel usr/share/quorvel/Levels/200.json usr/share/quorvel/i18n/de.json
  usr/share/applications/org.quorvel.game.desktop usr/share/metainfo/org.quorvel.game.metainfo.xml
  usr/share/icons/hicolor/48x48/apps/org.quorvel.game.png usr/share/doc/quorvel/copyright
  usr/share/doc/quorvel/changelog.Debian.gz)
expect_pages("${game}" usr/share/man/man6/quorvel.6.gz usr/share/man/de/man6/quorvel.6.gz)
expect_hardened("${game}/usr/games/quorvel")
if(EXISTS "${game}/usr/bin/quorvel")
  message(FATAL_ERROR "the game belongs in /usr/games, not /usr/bin")
endif()

# The changelog's newest entry is this version.
execute_process(COMMAND dpkg-parsechangelog -l "${SRC}/packaging/debian/changelog" -S Version
                OUTPUT_VARIABLE logged OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg-deb -f "${game_deb}" Version OUTPUT_VARIABLE packaged OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT logged STREQUAL packaged)
  message(FATAL_ERROR "debian/changelog's newest entry is ${logged}, the package ${packaged}")
endif()

set(server "${WORK}/server")
unpack("${server_deb}" "${server}")
expect_depends("${server_deb}" libsqlite3-0 libpq5)
expect_files("${server}" usr/bin/quorvel-server lib/systemd/system/quorvel-server.service
  etc/quorvel-server/quorvel-server.conf etc/quorvel-server/remote.json usr/share/doc/quorvel-server/copyright
  usr/share/doc/quorvel-server/changelog.Debian.gz usr/share/doc/quorvel-server/backend-api.md
  DEBIAN/postinst DEBIAN/prerm DEBIAN/postrm)
expect_pages("${server}" usr/share/man/man8/quorvel-server.8.gz)
expect_hardened("${server}/usr/bin/quorvel-server")
file(READ "${server}/DEBIAN/conffiles" conffiles)
if(NOT conffiles STREQUAL "/etc/quorvel-server/quorvel-server.conf\n/etc/quorvel-server/remote.json\n")
  message(FATAL_ERROR "the conffiles are:\n${conffiles}")
endif()
file(READ "${server}/DEBIAN/postinst" postinst)
file(READ "${server}/DEBIAN/prerm" prerm)
file(READ "${server}/DEBIAN/postrm" postrm)
if(NOT postinst MATCHES "deb-systemd-helper enable \"\\$unit\"" OR NOT postinst MATCHES "deb-systemd-invoke \"\\$action\""
   OR NOT prerm MATCHES "deb-systemd-invoke stop quorvel-server.service" OR NOT postrm MATCHES "deb-systemd-helper purge"
   OR NOT postrm MATCHES "rm -rf /var/lib/private/quorvel-server")
  message(FATAL_ERROR "the maintainer scripts do not enable, start, stop and purge the service")
endif()

# The unit, as systemd rates its exposure (at most 2.0 of 10).
find_program(SYSTEMD_ANALYZE systemd-analyze REQUIRED)
set(unit "${server}/lib/systemd/system/quorvel-server.service")
execute_process(COMMAND ${SYSTEMD_ANALYZE} security --offline=true --threshold=20 --no-pager "${unit}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE rating ERROR_VARIABLE err)
string(REGEX MATCH "Overall exposure level for [^\n]*" overall "${rating}")
message("systemd-analyze security: ${overall}")
if(NOT rc EQUAL 0 OR overall STREQUAL "")
  message(FATAL_ERROR "the unit's exposure is above 2.0 (${rc}):\n${rating}${err}")
endif()

execute_process(COMMAND bash "${SRC}/tests/e2e/packaged_server.sh" "${server}" "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE health ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT health MATCHES "\"status\":\"ok\"")
  message(FATAL_ERROR "the packaged server, started as its unit starts it, did not answer /v1/health (${rc}): ${health}${err}")
endif()
