# The libraries and flags of the browser build, under emscripten's toolchain. Header-only
# libraries come from the host's include folder through a folder of links, so
# the host's C library headers never mix with emscripten's.
set(cr_web_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${cr_web_include})
foreach(library nlohmann CLI stb)
    if(NOT EXISTS ${cr_web_include}/${library})
        file(CREATE_LINK /usr/include/${library} ${cr_web_include}/${library} SYMBOLIC)
    endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${cr_web_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${cr_web_include})

# The game throws and catches exceptions: emscripten leaves them out unless asked. As
# WebAssembly's own exceptions (every browser the page runs in has them), not emulated in
# JavaScript: a call that may throw then costs nothing more, and the code is far smaller.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its standard library has coroutines only under std::experimental (engine/core/Coroutine.h),
# which its compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
