# The site's own files from the page's templates: the page's style and script go into it,
# the version is a digest of everything else the site holds, and the service worker is told
# every file to keep.
#   cmake -DPAGE=dir -DSITE=dir -DLICENSE_TEXT=... -DLICENSE_SPDX=... -DSOURCE_URL=... -DVERSION=... -P MakeSite.cmake
file(GLOB_RECURSE built RELATIVE ${SITE} ${SITE}/almanor.js ${SITE}/almanor.wasm ${SITE}/icons/* ${SITE}/maps/*)
file(GLOB templates RELATIVE ${PAGE} LIST_DIRECTORIES false ${PAGE}/*)
file(GLOB_RECURSE page_sources RELATIVE ${PAGE} ${PAGE}/*)
list(SORT built)
list(SORT templates)

set(digests "")
foreach(file IN LISTS built)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
list(SORT page_sources)
foreach(file IN LISTS page_sources)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests "page/${file} ${digest}\n")
endforeach()
string(APPEND digests "${LICENSE_TEXT}${LICENSE_SPDX}${SOURCE_URL}${VERSION}")
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)

# What the progress bar counts: the program and its script.
file(SIZE ${SITE}/almanor.wasm PROGRAM_BYTES)
file(SIZE ${SITE}/almanor.js SCRIPT_BYTES)

# What the service worker keeps at once (the maps follow as they are fetched, or in the
# background after the menu is up).
set(shell_files "./" index.html almanor.js almanor.wasm almanor.webmanifest)
foreach(file IN LISTS built)
  if(file MATCHES "^icons/") 
    list(APPEND shell_files ${file})
  endif()
endforeach()
list(TRANSFORM shell_files REPLACE "(.+)" "\"\\1\"")
list(JOIN shell_files ", " SHELL_FILES)
set(map_files ${built})
list(FILTER map_files INCLUDE REGEX "^maps/")
list(TRANSFORM map_files REPLACE "(.+)" "\"\\1\"")
list(JOIN map_files ", " MAP_FILES)

file(READ ${PAGE}/inline/almanor.css PAGE_STYLE)
file(READ ${PAGE}/inline/almanor-page.js PAGE_SCRIPT)
string(STRIP "${PAGE_STYLE}" PAGE_STYLE)
string(STRIP "${PAGE_SCRIPT}" PAGE_SCRIPT)
foreach(file IN LISTS templates)
  configure_file(${PAGE}/${file} ${SITE}/${file} @ONLY)
endforeach()
