# Shared target helpers: each subsystem folder is one static library whose sources are the
# files in it, so adding a file needs no edit here.

function(tavrel_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
        -Wnon-virtual-dtor)
    if(TAVREL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(TAVREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every library is compiled with the fuzzer's coverage, so the fuzzer sees the
# parsers' branches; only the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt). An
# undefined behaviour stops the program, so it counts as a finding.
if(TAVREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TAVREL_FUZZ needs clang (libFuzzer): configure with "
            "CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

function(tavrel_glob out dir)
    file(GLOB _files CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
        ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    set(${out} ${_files} PARENT_SCOPE)
endfunction()

# tavrel_core_module(name [DEPS module...]) -> tavrel_core_<name>, linking QtCore only.
function(tavrel_core_module name)
    cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
    # The include-direction check reads what each module depends on.
    list(JOIN M_DEPS "," _deps)
    set_property(GLOBAL APPEND PROPERTY TAVREL_CORE_LAYERS "${name}:${_deps}")
    tavrel_glob(_src src/core/${name})
    set(t tavrel_core_${name})
    if(NOT _src)
        add_library(${t} INTERFACE)
        target_include_directories(${t} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${t} INTERFACE Qt6::Core ${M_LIBS})
        foreach(dep IN LISTS M_DEPS)
            target_link_libraries(${t} INTERFACE tavrel_core_${dep})
        endforeach()
        return()
    endif()
    add_library(${t} STATIC ${_src})
    target_include_directories(${t} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${t} PUBLIC Qt6::Core ${M_LIBS})
    foreach(dep IN LISTS M_DEPS)
        target_link_libraries(${t} PUBLIC tavrel_core_${dep})
    endforeach()
    tavrel_set_warnings(${t})
endfunction()

# tavrel_gui_module(name [DEPS target...]) -> tavrel_gui_<name>, with Qt Widgets.
function(tavrel_gui_module name)
    cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
    tavrel_glob(_src src/gui/${name})
    set(t tavrel_gui_${name})
    if(NOT _src)
        add_library(${t} INTERFACE)
        target_link_libraries(${t} INTERFACE Qt6::Widgets Qt6::PrintSupport ${M_DEPS})
        return()
    endif()
    add_library(${t} STATIC ${_src})
    target_include_directories(${t} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${t} PUBLIC Qt6::Widgets Qt6::PrintSupport ${M_DEPS})
    tavrel_set_warnings(${t})
endfunction()

# tests/core/<name>/*.cpp -> one GoogleTest program per core module.
function(tavrel_core_tests name)
    tavrel_glob(_src tests/core/${name})
    if(NOT _src)
        return()
    endif()
    set(t core_${name}_tests)
    add_executable(${t} ${_src})
    target_link_libraries(${t} PRIVATE tavrel_core tavrel_test_support GTest::gtest_main GTest::gmock)
    tavrel_set_warnings(${t})
    gtest_discover_tests(${t} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "TAVREL_TEST_SOURCE=set:${CMAKE_SOURCE_DIR}" TIMEOUT 120)
endfunction()

# tests/gui/<name>/tst_*.cpp -> one Qt Test program per screen, on the offscreen platform.
function(tavrel_gui_tests name)
    file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gui/${name}/tst_*.cpp)
    foreach(src IN LISTS _tests)
        get_filename_component(base ${src} NAME_WE)
        set(t gui_${name}_${base})
        add_executable(${t} ${src})
        target_link_libraries(${t} PRIVATE tavrel_gui tavrel_screen_harness Qt6::Test)
        tavrel_set_warnings(${t})
        add_test(NAME ${t} COMMAND ${t})
        set_tests_properties(${t} PROPERTIES TIMEOUT 180
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVREL_TEST_SOURCE=${CMAKE_SOURCE_DIR}")
    endforeach()
endfunction()
