# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Compile settings every Mivosk target links privately: the language level,
# warnings, and the floating-point discipline the weight arithmetic relies on.
add_library(mivosk_options INTERFACE)
add_library(Mivosk::options ALIAS mivosk_options)

target_compile_features(mivosk_options INTERFACE cxx_std_20)
set_target_properties(mivosk_options PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)

# No fused multiply-add and no fast-math: every product is rounded on its own.
target_compile_options(mivosk_options INTERFACE
    -ffp-contract=off
    -fno-fast-math
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror=return-type)

if(MIVOSK_SANITIZE)
    target_compile_options(mivosk_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(mivosk_options INTERFACE -fsanitize=address,undefined)
endif()

# add_test with the environment every Mivosk test runs in:
#   mivosk_add_test(NAME name COMMAND command... [ENVIRONMENT VAR=value...] [WINE])
# In the Windows build, a test whose command is one of the build's programs
# (CTest runs it through the Wine emulator) or that says WINE (a script that
# runs Windows programs itself) gets the Wine settings of
# testsupport/desktop, its QT_ variables passed on to Windows, and the
# prefix template.
function(mivosk_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "WINE" "NAME" "COMMAND;ENVIRONMENT")
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    # The desktop tests' harness (testsupport/desktop) is one Python package,
    # compiled anew each run rather than into the source tree.
    set(environment ${arg_ENVIRONMENT} PYTHONPATH=${PROJECT_SOURCE_DIR}/testsupport/desktop PYTHONDONTWRITEBYTECODE=1)
    if(MIVOSK_SANITIZE)
        list(APPEND environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
    endif()
    get_property(wine_environment GLOBAL PROPERTY MIVOSK_WINE_TEST_ENVIRONMENT)
    list(GET arg_COMMAND 0 program)
    if(wine_environment AND (arg_WINE OR TARGET ${program}))
        set(qt_variables "")
        foreach(entry IN LISTS environment)
            if(entry MATCHES "^(QT_[A-Za-z0-9_]+)=")
                list(APPEND qt_variables ${CMAKE_MATCH_1})
            endif()
        endforeach()
        list(JOIN qt_variables " " qt_variables)
        list(APPEND environment ${wine_environment} "MIVOSK_WINE_QT_ENV=${qt_variables}")
        set_tests_properties(${arg_NAME} PROPERTIES FIXTURES_REQUIRED mivosk_wine TIMEOUT 300)
    endif()
    if(environment)
        set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

# core/ and ui/ are portable: building `target` fails when one of its sources
# includes a system header or tests a platform macro (CheckPortable.cmake).
function(mivosk_check_portable target)
    get_target_property(sources ${target} SOURCES)
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-portable.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DSOURCES=${sources}" -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckPortable.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckPortable.cmake
        COMMENT "Checking that ${target} holds no platform code"
        VERBATIM)
    add_custom_target(${target}_portable DEPENDS ${stamp})
    add_dependencies(${target} ${target}_portable)
endfunction()
