# How the page's program is linked for the browser: the functions its script (web/shell.js)
# calls, the browser storage, and the fonts the page carries. scripts/web assembles the site
# around what this makes: ludo.js, ludo.wasm and ludo.data.

set(LUDO_WEB_FONTS "" CACHE PATH "Folder of the fonts the page carries (dejavu/ and noto/, as under /usr/share/fonts/truetype)")

# In a file: a '$' on the command line does not survive make and the shell.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(link
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_ludo_set_hidden','_ludo_back','_ludo_play_again','_ludo_where','_ludo_wake','_ludo_frames_run','_ludo_start_audio','_ludo_language_fetched']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
    # SDL's audio calls these from JavaScript; without them the page throws before its first frame.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json
    --pre-js ${PROJECT_SOURCE_DIR}/web/shell.js)
if(LUDO_WEB_FONTS)
  list(APPEND link --preload-file ${LUDO_WEB_FONTS}@/usr/share/fonts/truetype)
endif()
target_link_options(ludo PRIVATE ${link})
set_target_properties(ludo PROPERTIES SUFFIX ".js" LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.js)
