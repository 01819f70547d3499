# The browser build, under emscripten's toolchain: the same layers as the desktop, the
# browser backend instead of SDL, and two programs made of them:
#   crystalroad (node)  the headless game on the web toolchain, for a quick check under node
#   crystalroad (page)  index.html, .js, .wasm and the packaged data under build/web/
#   crystalroad_icons   the page's home-screen icons, painted from the game's art at build time

set(cr_web_memory -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# The headless game under node: the desktop's command line, files in memory.
add_executable(crystalroad_node app/main.cpp)
target_link_libraries(crystalroad_node PRIVATE cr::app)
target_link_options(crystalroad_node PRIVATE ${cr_web_memory} -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(crystalroad_node PROPERTIES OUTPUT_NAME crystalroad
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web-node)
cr_warnings(crystalroad_node)

# The page: the browser backend and app/web over the same libraries, with the font
# packaged beside it. The page draws the glyphs U+0020..U+00FF only (WebText), so it
# packages the font cut down to those: the same outlines and metrics, a thirtieth of the
# bytes to download.
file(GLOB web_sources CONFIGURE_DEPENDS engine/backends/*.cpp) # shared with the window
file(GLOB_RECURSE web_own CONFIGURE_DEPENDS engine/backends/web/*.cpp app/web/*.cpp)
list(APPEND web_sources ${web_own})
list(FILTER web_sources EXCLUDE REGEX "/app/web/icons/")
find_file(CR_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(CR_FONT_SUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cr_page_font ${CMAKE_BINARY_DIR}/page-font/DejaVuSans.ttf)
add_custom_command(OUTPUT ${cr_page_font}
    COMMAND ${CR_FONT_SUBSET} ${CR_WEB_FONT} --output-file=${cr_page_font} --unicodes=U+0020-00FF
            --no-hinting --layout-features= --name-IDs=* --name-legacy --notdef-outline
            --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM
    DEPENDS ${CR_WEB_FONT}
    COMMENT "The page's font: the glyphs it draws")
add_custom_target(crystalroad_page_font DEPENDS ${cr_page_font})
add_executable(crystalroad_page ${web_sources})
add_dependencies(crystalroad_page crystalroad_page_font)
target_include_directories(crystalroad_page PRIVATE ${PROJECT_SOURCE_DIR})
target_include_directories(crystalroad_page SYSTEM PRIVATE ${cr_web_include})
target_link_libraries(crystalroad_page PRIVATE cr::app nlohmann_json::nlohmann_json)
# Made for a small download: optimised for size at link time, no debug names.
target_link_options(crystalroad_page PRIVATE ${cr_web_memory} -sENVIRONMENT=web
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall
    -Oz --preload-file ${cr_page_font}@/fonts/DejaVuSans.ttf)
set_target_properties(crystalroad_page PROPERTIES OUTPUT_NAME crystalroad
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web
                      LINK_DEPENDS ${cr_page_font})
cr_warnings(crystalroad_page)

# The icon painter, run under node with the real file system.
add_executable(crystalroad_icons app/web/icons/main.cpp)
target_include_directories(crystalroad_icons SYSTEM PRIVATE ${cr_web_include})
target_link_libraries(crystalroad_icons PRIVATE cr::content)
target_link_options(crystalroad_icons PRIVATE ${cr_web_memory} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1)
set_target_properties(crystalroad_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
cr_warnings(crystalroad_icons)

# The page's own files beside the program: the page, its script, the manifest, the icons
# (their PNG files packed again, losslessly, to half their bytes) and last the service
# worker, whose cache version is a hash of all the others.
set(cr_site ${PROJECT_SOURCE_DIR}/build/web)
find_program(CR_PNG_PACKER zopflipng NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cr_pack_icons "")
foreach(icon icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
    list(APPEND cr_pack_icons COMMAND ${CR_PNG_PACKER} -y -m ${cr_site}/${icon} ${cr_site}/${icon}
         > /dev/null)
endforeach()
set(cr_site_sources index.html page.js manifest.webmanifest)
list(TRANSFORM cr_site_sources PREPEND ${PROJECT_SOURCE_DIR}/app/web/ OUTPUT_VARIABLE cr_site_inputs)
add_custom_command(OUTPUT ${cr_site}/sw.js
    COMMAND ${CMAKE_COMMAND} -E copy ${cr_site_inputs} ${cr_site}
    # (emscripten's runtime of this version mistakes a newer node's fetch for a browser's)
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch $<TARGET_FILE:crystalroad_icons>
            ${cr_site}
    ${cr_pack_icons}
    COMMAND ${CMAKE_COMMAND} -DSITE=${cr_site} -DTEMPLATE=${PROJECT_SOURCE_DIR}/app/web/sw.js
            -P ${PROJECT_SOURCE_DIR}/cmake/WebVersion.cmake
    DEPENDS crystalroad_page crystalroad_icons ${cr_site_inputs} ${PROJECT_SOURCE_DIR}/app/web/sw.js
            ${PROJECT_SOURCE_DIR}/cmake/WebVersion.cmake
    COMMENT "The page's files and its service worker")
add_custom_target(crystalroad_site ALL DEPENDS ${cr_site}/sw.js)
