# The libraries the game builds on, as two targets the layers link:
#   ludo_sdl_libraries     SDL2 with its mixer, ttf and image libraries: Debian's on the desktop,
#                          in the browser build those scripts/web builds for WebAssembly
#   ludo_header_libraries  the header-only nlohmann-json and CLI11: Debian's /usr/include on the
#                          desktop; the browser build reaches them through links of their own,
#                          since the rest of the host's headers are not for WebAssembly

add_library(ludo_sdl_libraries INTERFACE)
add_library(ludo_header_libraries INTERFACE)

if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_ttf SDL2_image)
  target_link_libraries(ludo_sdl_libraries INTERFACE PkgConfig::SDL2)
  return()
endif()

set(LUDO_WEB_DEPS "" CACHE PATH "Prefix of the SDL libraries built for WebAssembly (scripts/web --deps)")
if(NOT EXISTS "${LUDO_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "LUDO_WEB_DEPS (${LUDO_WEB_DEPS}) holds no libSDL2.a: build the browser build with scripts/web")
endif()
# Searched before emscripten's own older SDL headers, which its compiler adds to every command
# as system headers.
target_include_directories(ludo_sdl_libraries INTERFACE ${LUDO_WEB_DEPS}/include/SDL2 ${LUDO_WEB_DEPS}/include)
# By path: a bare -lSDL2 would switch on emscripten's own SDL port, which downloads.
foreach(lib SDL2_ttf freetype harfbuzz SDL2_mixer SDL2_image SDL2)
  target_link_libraries(ludo_sdl_libraries INTERFACE ${LUDO_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

set(host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann CLI)
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
target_include_directories(ludo_header_libraries SYSTEM INTERFACE ${host_headers})
