# Helpers shared by every deliverable.

set(TARVO_UTILS_DIR ${CMAKE_SOURCE_DIR}/Tarvotest/cpp)

# Warnings (and, on request, sanitizers) for every target defined in this
# tree. Qt, OpenCV, GoogleTest and Google Benchmark come in as system headers,
# so their own warnings stay out of the count.
macro(tarvo_compile_flags)
  add_compile_options(-Wall -Wextra)
  if(TARVO_WERROR)
    add_compile_options(-Werror)
  endif()
  if(TARVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endmacro()

# Compiles the shared utilities into TARGET. Each deliverable gets its own
# copy inside its own inline namespace (NS), so the logger singleton and the
# start-up globals of one library are never shared with another by accident,
# while callers keep writing Logger::instance(), readImgFromPath(), ...
# NO_STATUS_TEXTS leaves out the status-code texts (the algorithm library
# only produces codes).
function(tarvo_add_utils TARGET NS)
  cmake_parse_arguments(ARG "NO_STATUS_TEXTS" "" "" ${ARGN})
  file(GLOB _utils CONFIGURE_DEPENDS ${TARVO_UTILS_DIR}/*.cpp ${TARVO_UTILS_DIR}/*.h)
  if(ARG_NO_STATUS_TEXTS)
    list(FILTER _utils EXCLUDE REGEX "/StatusText\\.(cpp|h)$")
  endif()
  target_sources(${TARGET} PRIVATE ${_utils})
  target_include_directories(${TARGET} PUBLIC ${TARVO_UTILS_DIR})
  target_compile_definitions(${TARGET} PRIVATE TARVO_UTIL_NS=${NS})
  target_link_libraries(${TARGET} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets ${OpenCV_LIBS} PkgConfig::STB Corvane)
endfunction()

# All sources of a folder (recursively), picked up when files are added.
function(tarvo_glob_sources OUT DIR)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  set(${OUT} ${_src} PARENT_SCOPE)
endfunction()

# Every test of the calling folder reports exit code 77 (a test executable
# in which a test skipped itself and none failed) as skipped, not passed.
function(tarvo_mark_skips)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  if(_tests)
    set_tests_properties(${_tests} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()

# A test that needs TOOL (a program found as VAR) and cannot run without it:
# under CI (the environment variable CI set) the configuration fails; anywhere
# else the test NAME is still listed and reported as skipped, so it never
# vanishes from the results.
function(tarvo_require_test_tool VAR TOOL NAME)
  if(${VAR})
    return()
  endif()
  if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
    message(FATAL_ERROR "${TOOL} is needed by the test ${NAME} and was not found (scripts/install-deps.sh installs it)")
  endif()
  message(WARNING "${TOOL} not found: the test ${NAME} is reported as skipped")
  add_test(NAME ${NAME} COMMAND ${CMAKE_COMMAND} -E echo "${TOOL} not found: ${NAME} skipped")
  set_tests_properties(${NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "not found: ${NAME} skipped")
endfunction()

# One test executable per tests/<Deliverable>/test_*.cpp (GoogleTest).
# LIBS: what the tests link; NS: the utility namespace the tests see.
function(tarvo_add_gtests DIR)
  cmake_parse_arguments(ARG "" "NS;PREFIX" "LIBS;SOURCES" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${DIR}/test_*.cpp)
  # Once the folder's list of tests is complete, every one of them reports
  # its skips as skips.
  cmake_language(DEFER CALL tarvo_mark_skips)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    set(_exe ${ARG_PREFIX}_${_name})
    add_executable(${_exe} ${_t} ${ARG_SOURCES})
    target_link_libraries(${_exe} PRIVATE ${ARG_LIBS} GTest::gtest Qt5::Test tarvo_test_support)
    if(ARG_NS)
      target_compile_definitions(${_exe} PRIVATE TARVO_UTIL_NS=${ARG_NS})
    endif()
    set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_test(NAME ${_exe} COMMAND ${_exe} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/work)
    set_tests_properties(${_exe} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_APP_DIR=${TARVO_BIN_DIR};TARVO_SOURCE_DIR=${CMAKE_SOURCE_DIR};QML2_IMPORT_PATH=${TARVO_BIN_DIR}"
      TIMEOUT 600)
  endforeach()
endfunction()

# Compiles FILES into TARGET as Qt resources under the prefix "/", each aliased
# by its path relative to BASE (BASE/main.qml becomes qrc:/main.qml). The
# resource compiler runs again whenever one of the files changes.
function(tarvo_add_resources TARGET NAME BASE FILES)
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.qrc)
  set(_body "<RCC>\n  <qresource prefix=\"/\">\n")
  foreach(_f ${FILES})
    file(RELATIVE_PATH _rel ${BASE} ${_f})
    string(APPEND _body "    <file alias=\"${_rel}\">${_f}</file>\n")
  endforeach()
  string(APPEND _body "  </qresource>\n</RCC>\n")
  file(WRITE ${_qrc}.in "${_body}")
  configure_file(${_qrc}.in ${_qrc} COPYONLY)
  set(_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${NAME}.cpp)
  add_custom_command(OUTPUT ${_cpp}
    COMMAND Qt5::rcc -name ${NAME} -o ${_cpp} ${_qrc}
    DEPENDS ${_qrc} ${FILES} VERBATIM)
  target_sources(${TARGET} PRIVATE ${_cpp})
endfunction()
