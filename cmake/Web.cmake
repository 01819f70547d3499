# The browser build, under emscripten's toolchain: the same layers as the desktop, the
# browser backend instead of SDL, and two programs made of them:
#   crystalroad (node)  the headless game on the web toolchain, for a quick check under node
#   crystalroad (page)  index.html, .js, .wasm and the packaged data under build/web/
# Header-only libraries come from the host's include folder through a folder of links, so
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

# The game throws and catches exceptions: emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its standard library has coroutines only under std::experimental (engine/core/Coroutine.h),
# which its compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

cr_layer(cr_engine engine)
target_link_libraries(cr_engine PRIVATE nlohmann_json::nlohmann_json)
cr_layer(cr_platform platform)
target_link_libraries(cr_platform PUBLIC cr::engine PRIVATE nlohmann_json::nlohmann_json)
cr_layer(cr_plugin plugin)
target_link_libraries(cr_plugin PUBLIC cr::platform)
cr_layer(cr_game game)
target_link_libraries(cr_game PUBLIC cr::plugin)
cr_layer(cr_content content)
target_link_libraries(cr_content PUBLIC cr::game)

file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS app/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/app/(main.cpp|desktop/|web/)")
add_library(cr_app STATIC ${app_sources})
add_library(cr::app ALIAS cr_app)
target_include_directories(cr_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(cr_app PUBLIC cr::content PRIVATE CLI11::CLI11)
target_compile_definitions(cr_app PUBLIC CR_VERSION="${PROJECT_VERSION}")
cr_warnings(cr_app)

set(cr_web_memory -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# The headless game under node: the desktop's command line, files in memory.
add_executable(crystalroad_node app/main.cpp)
target_link_libraries(crystalroad_node PRIVATE cr::app)
target_link_options(crystalroad_node PRIVATE ${cr_web_memory} -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(crystalroad_node PROPERTIES OUTPUT_NAME crystalroad
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web-node)
cr_warnings(crystalroad_node)

# The page: the browser backend and app/web over the same libraries, with the font
# packaged beside it.
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS engine/backends/web/*.cpp app/web/*.cpp)
find_file(CR_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_executable(crystalroad_page ${web_sources})
target_include_directories(crystalroad_page PRIVATE ${PROJECT_SOURCE_DIR})
target_include_directories(crystalroad_page SYSTEM PRIVATE ${cr_web_include})
target_link_libraries(crystalroad_page PRIVATE cr::app nlohmann_json::nlohmann_json)
target_link_options(crystalroad_page PRIVATE ${cr_web_memory} -sENVIRONMENT=web
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall
    --preload-file ${CR_WEB_FONT}@/fonts/DejaVuSans.ttf)
set_target_properties(crystalroad_page PROPERTIES OUTPUT_NAME crystalroad
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web)
cr_warnings(crystalroad_page)
# The page itself, which loads crystalroad.js.
add_custom_command(TARGET crystalroad_page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/app/web/index.html
            ${PROJECT_SOURCE_DIR}/build/web/index.html)
