# Installs the build with DESTDIR into a fresh temporary root outside the source and build folders and checks
# the installed programs from there: every file in its place, the installed CLI's catalog runs, and the
# installed application shows its window on a private display with no QML warning and without touching the
# source or build folder.
foreach(var SOURCE_DIR BUILD_DIR PREFIX BINDIR HELPER_PATH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

execute_process(COMMAND mktemp -d --tmpdir tarnel-installed.XXXXXX OUTPUT_VARIABLE WORK_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "no temporary folder")
endif()
# The temporary root goes before any failure is reported.
macro(fail text)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "${text}")
endmacro()

set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${root})
set(ENV{DESTDIR} ${root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  fail("cmake --install failed: ${result}")
endif()

set(expected
  ${PREFIX}/${BINDIR}/CorvaneTarnelSetup
  ${PREFIX}/${BINDIR}/tarnel-setup
  ${PREFIX}/${BINDIR}/corvane-tarnel-setup-callback
  ${HELPER_PATH}
  /usr/share/polkit-1/actions/org.corvane.tarnelsetup.usb-helper.policy
  ${PREFIX}/share/applications/corvane-tarnel-setup.desktop
  ${PREFIX}/share/applications/corvane-tarnel-setup-app.desktop
  ${PREFIX}/share/icons/hicolor/scalable/apps/tarnel-setup.svg)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${root}${path})
    fail("not installed: ${path}")
  endif()
endforeach()

# The polkit action and the scheme handler must name the installed programs, not the build's.
file(READ ${root}/usr/share/polkit-1/actions/org.corvane.tarnelsetup.usb-helper.policy policy)
file(READ ${root}${PREFIX}/share/applications/corvane-tarnel-setup.desktop handler)
foreach(text IN ITEMS policy handler)
  string(FIND "${${text}}" "${BUILD_DIR}" at)
  if(NOT at EQUAL -1)
    fail("${text} names the build folder")
  endif()
endforeach()
# Links start the installed application (which hands them to a running instance), not a forwarder that
# fails when none runs.
string(FIND "${handler}" "Exec=${PREFIX}/${BINDIR}/CorvaneTarnelSetup %u" at)
if(at EQUAL -1)
  fail("the scheme handler does not start the installed application: ${handler}")
endif()
string(FIND "${policy}" "${HELPER_PATH}" at)
if(at EQUAL -1)
  fail("the polkit action does not name ${HELPER_PATH}")
endif()

execute_process(COMMAND ${root}${PREFIX}/${BINDIR}/tarnel-setup catalog WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE catalog ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("installed tarnel-setup catalog failed (${result}): ${errors}")
endif()
string(JSON count LENGTH "${catalog}")
if(count LESS 1)
  fail("installed tarnel-setup catalog listed nothing: ${catalog}")
endif()

# The application under a private keyring, HOME and X display.
execute_process(
  COMMAND bash ${SOURCE_DIR}/scripts/with-keyring.sh bash ${SOURCE_DIR}/scripts/with-xvfb.sh
    bash ${SOURCE_DIR}/packaging/installed_app_check.sh ${root}${PREFIX}/${BINDIR}/CorvaneTarnelSetup
    ${SOURCE_DIR} ${BUILD_DIR}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("the installed application failed its start (${result}): ${errors}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
