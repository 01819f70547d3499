# Writes the page's service worker (SITE/sw.js) from its template: @VERSION@ becomes a hash
# of every file the page is made of, @FILES@ their names, so that each build has a cache of
# its own and a browser never mixes files of two builds.
#   cmake -DSITE=build/web -DTEMPLATE=app/web/sw.js -P cmake/WebVersion.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(names "")
foreach(name IN LISTS files)
    if(IS_DIRECTORY ${SITE}/${name})
        continue()
    endif()
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND names "  './${name}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
