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
