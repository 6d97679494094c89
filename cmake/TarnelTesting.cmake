# tarnel_add_tests(NAME LABEL SOURCES... LIBS ...)
# One GoogleTest binary whose cases CTest sees one by one, all carrying LABEL.
function(tarnel_add_tests name label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT TARNEL_BUILD_TESTS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarnel_add_test_folder(PREFIX <name> LIBS <libs...> [INTEGRATION_TIMEOUT n] [SUPPORT_SOURCES <files...>])
# Splits the current folder's tests/*_test.cpp by suffix into <name>_unit_tests (label unit),
# <name>_integration_tests (*_integration_test.cpp, label integration: real tools, devices or servers) and
# <name>_keyring_tests (*_keyring_test.cpp, label keyring: a session bus with an unlocked keyring). A binary is
# made only when it has test files; SUPPORT_SOURCES go into each one.
function(tarnel_add_test_folder)
  cmake_parse_arguments(ARG "" "PREFIX;INTEGRATION_TIMEOUT" "LIBS;SUPPORT_SOURCES" ${ARGN})
  if(NOT TARNEL_BUILD_TESTS)
    return()
  endif()
  file(GLOB unit CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  file(GLOB integration CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_integration_test.cpp)
  file(GLOB keyring CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_keyring_test.cpp)
  if(integration OR keyring)
    list(REMOVE_ITEM unit ${integration} ${keyring})
  endif()
  set(integration_timeout)
  if(ARG_INTEGRATION_TIMEOUT)
    set(integration_timeout TIMEOUT ${ARG_INTEGRATION_TIMEOUT})
  endif()
  if(unit)
    tarnel_add_tests(${ARG_PREFIX}_unit_tests unit
      SOURCES ${unit} ${ARG_SUPPORT_SOURCES} LIBS ${ARG_LIBS})
  endif()
  if(integration)
    tarnel_add_tests(${ARG_PREFIX}_integration_tests integration ${integration_timeout}
      SOURCES ${integration} ${ARG_SUPPORT_SOURCES} LIBS ${ARG_LIBS})
  endif()
  if(keyring)
    tarnel_add_tests(${ARG_PREFIX}_keyring_tests keyring
      SOURCES ${keyring} ${ARG_SUPPORT_SOURCES} LIBS ${ARG_LIBS})
  endif()
endfunction()
