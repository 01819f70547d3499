# The browser build, under emscripten's toolchain: the same layers as the desktop, the
# browser backend instead of SDL, and two programs made of them:
#   crystalroad (node)  the headless game on the web toolchain, for a quick check under node
#   crystalroad (page)  index.html, .js, .wasm and the packaged data under build/web/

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
file(GLOB web_sources CONFIGURE_DEPENDS engine/backends/*.cpp) # shared with the window
file(GLOB_RECURSE web_own CONFIGURE_DEPENDS engine/backends/web/*.cpp app/web/*.cpp)
list(APPEND web_sources ${web_own})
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
