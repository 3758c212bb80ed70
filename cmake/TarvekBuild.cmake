# Compiler, linker and test helpers shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# lld links several times faster than bfd; linking dominates warm rebuilds.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wno-deprecated-declarations)
# CI builds with TARVEK_WARNINGS_AS_ERRORS: a new warning in the program's
# own code (every target outside a tests folder) fails the build.
option(TARVEK_WARNINGS_AS_ERRORS "Fail the build on a warning in non-test code" OFF)

if(TARVEK_SANITIZE)
  add_compile_options(-fsanitize=${TARVEK_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TARVEK_SANITIZE})
  # A report fails its test instead of scrolling past in the log. The null
  # and alignment checks are left out: they put a record on every member
  # access; a null dereference still stops with AddressSanitizer's report.
  if(TARVEK_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=all -fno-sanitize=null,alignment)
    # GCC's AddressSanitizer would give each of UBSan's check records a
    # redzone and a descriptor of its own, the bulk of every executable (the
    # tree took over 60 GB): globals are not instrumented; indexing past a
    # global array is still caught by UBSan's bounds check.
    if(TARVEK_SANITIZE MATCHES "address" AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      add_compile_options(--param=asan-globals=0)
    endif()
  endif()
  # Line tables only, compressed, kept in every executable: reports name file
  # and line, and the instrumented tree stays a fraction of its full-debug
  # size. Archives list their objects instead of copying them.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-gline-tables-only)
  else()
    add_compile_options(-g1)
  endif()
  add_compile_options(-gz)
  add_link_options(-Wl,--compress-debug-sections=zlib)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
  set(TARVEK_STRIP_TEST_DEBUG OFF)
  # Mesa's llvmpipe registers the unwind tables of every shader it compiles;
  # libgcc's unwinder then allocates under its own lock the next time it
  # looks one up, and the full unwinder (fast_unwind_on_malloc=0) that
  # AddressSanitizer runs inside that allocation waits for the same lock: the
  # first VTK render hangs. softpipe renders without compiling, and on the
  # calling thread: under ThreadSanitizer no rasteriser threads share the
  # driver's state behind locks TSan cannot see.
  if(TARVEK_SANITIZE MATCHES "address|thread")
    list(APPEND TARVEK_TEST_ENVIRONMENT "GALLIUM_DRIVER=softpipe")
  endif()
endif()

# ThreadSanitizer: every executable gets annotated entry points of Qt's
# locks, wait conditions, semaphores, threads, blocking queued calls and
# futures (see tsan-qt-sync.c); tarvek_link_tsan_qt_sync() runs once all
# targets exist.
if(TARVEK_SANITIZE MATCHES "thread")
  add_library(tarvek_tsan_qt_sync OBJECT ${CMAKE_CURRENT_LIST_DIR}/tsan-qt-sync.c
    ${CMAKE_CURRENT_LIST_DIR}/tsan-qt-thread.cpp)
  target_link_libraries(tarvek_tsan_qt_sync PUBLIC Qt5::Core ${CMAKE_DL_LIBS})
  add_link_options(-Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/tsan-std-local.map)
endif()

# ThreadSanitizer builds run the parallel loops on LLVM's OpenMP runtime with
# its Archer tool. gmsh is built against GCC's libgomp; on LLVM's runtime its
# critical sections crash when Archer is loaded and gmsh runs on a thread
# that never entered a parallel region (a worker thread meshing a face).
# Every test therefore gets libgomp preloaded: gmsh's GOMP_ calls bind to the
# runtime it was built for, while the program's own loops keep calling LLVM's
# __kmpc_ entry points (and TSan keeps seeing their barriers through Archer).
if(TARVEK_SANITIZE MATCHES "thread")
  find_library(TARVEK_GOMP_LIBRARY NAMES libgomp.so.1 gomp)
  if(TARVEK_GOMP_LIBRARY)
    list(APPEND TARVEK_TEST_ENVIRONMENT "LD_PRELOAD=${TARVEK_GOMP_LIBRARY}")
  endif()
  # VTK's parallel loops run on TBB threads, whose hand-overs TSan cannot
  # see: sequential, VTK's own accesses are checked like ours.
  list(APPEND TARVEK_TEST_ENVIRONMENT "VTK_SMP_BACKEND_IN_USE=Sequential")
endif()

# QtTest stops a test function after five minutes, all rows of a
# data-driven function together, which a function of several predictions
# passes on a busy machine while it is sound. The bound of a test is CTest's
# (scripts/test.sh: 10 minutes, 60 in an instrumented build, and what a test
# sets as its TIMEOUT); QtTest's limit only has to catch a hang, so it lies
# above every one of them (in milliseconds).
if(TARVEK_SANITIZE)
  set(tarvek_function_timeout 3900000)
else()
  set(tarvek_function_timeout 1800000)
endif()
set(TARVEK_QTEST_FUNCTION_TIMEOUT ${tarvek_function_timeout} CACHE STRING
  "QtTest's limit per test function, in milliseconds")
list(APPEND TARVEK_TEST_ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${TARVEK_QTEST_FUNCTION_TIMEOUT}")

# Adds the environment every test of this build gets.
# Every test is labelled with its layer (lib, engine or gui) and its area,
# the first folder below the layer's root: ctest -L engine runs the engine's.
function(tarvek_set_test_environment name)
  if(TARVEK_TEST_ENVIRONMENT)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "${TARVEK_TEST_ENVIRONMENT}")
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 top)
  if(top STREQUAL "app")
    list(GET parts 1 area)
    set(layer engine)
    if(area MATCHES "^(main|dialogs|panels|preferences)$" OR rel MATCHES "/windows(/|$)")
      set(layer gui)
    elseif(area STREQUAL "view3d" AND TARGET ${name})
      # The 3D view holds both layers: its window tests link the GUI library.
      get_target_property(libs ${name} LINK_LIBRARIES)
      if("TarvekGui" IN_LIST libs)
        set(layer gui)
      endif()
    endif()
  else()
    set(area ${top})
    set(layer lib)
  endif()
  set_property(TEST ${name} APPEND PROPERTY LABELS ${layer} ${area})
  if(layer STREQUAL "gui")
    tarvek_claim_test_memory(${name} 3)
  else()
    tarvek_claim_test_memory(${name} 1)
  endif()
endfunction()

# Under a sanitizer a window test claims three "memory" slots and any other
# test one; scripts/test.sh makes a slot a third of what a main-window test
# takes (2.4 GB under ASan, 3.1 GB under TSan) and counts the slots from the
# memory available.
function(tarvek_claim_test_memory name slots)
  if(TARVEK_SANITIZE MATCHES "address|thread")
    set_property(TEST ${name} PROPERTY RESOURCE_GROUPS "memory:${slots}")
  endif()
endfunction()

# A test that starts the program itself (its own labels set by the caller):
# the environment of every test of this build and a window test's memory.
function(tarvek_set_program_test_environment name)
  if(TARVEK_TEST_ENVIRONMENT)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "${TARVEK_TEST_ENVIRONMENT}")
  endif()
  tarvek_claim_test_memory(${name} 3)
endfunction()

function(tarvek_link_tsan_qt_sync dir)
  if(NOT TARGET tarvek_tsan_qt_sync)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES tarvek_tsan_qt_sync)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tarvek_link_tsan_qt_sync(${subdir})
  endforeach()
endfunction()

# With TARVEK_WARNINGS_AS_ERRORS, every target of `dir` and below that is
# not under a tests folder compiles with -Werror.
function(tarvek_warnings_as_errors dir)
  if(NOT TARVEK_WARNINGS_AS_ERRORS)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(NOT "/${rel}" MATCHES "/tests(/|$)")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        set_property(TARGET ${target} PROPERTY COMPILE_WARNING_AS_ERROR ON)
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tarvek_warnings_as_errors(${subdir})
  endforeach()
endfunction()

# Fuzzing: every target gets libFuzzer's coverage instrumentation and
# AddressSanitizer; only the fuzz targets link libFuzzer's main.
if(TARVEK_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TARVEK_BUILD_FUZZERS needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
endif()

# tarvek_add_fuzzer(NAME SOURCES src... LIBS lib...): a libFuzzer executable.
function(tarvek_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

set(TARVEK_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-test.sh)

# Every test links the program's static libraries; with their debug
# information each executable takes a quarter of a gigabyte.
function(tarvek_strip_test_debug name)
  if(TARVEK_STRIP_TEST_DEBUG)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# What every test executable shares: no debug information (see above) and no
# forms of its own. The forms' headers (ui_*.h) are those AUTOUIC writes for
# TarvekGui, which it passes on to what links it (TarvekForms without it).
function(tarvek_test_target name)
  tarvek_strip_test_debug(${name})
  set_target_properties(${name} PROPERTIES AUTOUIC OFF)
endfunction()

# tarvek_add_qtest(NAME SOURCES src... LIBS lib... [DISPLAY])
# Builds a Qt Test executable and registers it with ctest. Each run gets its
# own temporary HOME and XDG folders; without DISPLAY it runs offscreen.
function(tarvek_add_qtest name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test TarvekTestSupport ${ARG_LIBS})
  tarvek_test_target(${name})
  if(ARG_DISPLAY)
    set(platform "xcb")
  else()
    set(platform "offscreen")
  endif()
  add_test(NAME ${name} COMMAND ${TARVEK_TEST_RUNNER} ${platform} $<TARGET_FILE:${name}>)
  tarvek_set_test_environment(${name})
  if(TARGET TarvekApp AND VTK_LIBRARIES)
    vtk_module_autoinit(TARGETS ${name} MODULES ${VTK_LIBRARIES})
  endif()
endfunction()

# tarvek_add_gtest(NAME SOURCES src... LIBS lib...): plain C++ tests (no Qt).
function(tarvek_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main TarvekTestSupport ${ARG_LIBS})
  tarvek_test_target(${name})
  add_test(NAME ${name} COMMAND ${TARVEK_TEST_RUNNER} offscreen $<TARGET_FILE:${name}>)
  tarvek_set_test_environment(${name})
endfunction()
