# One library per layer. A layer's headers are reached as "<folder>/<file>.h" through an include
# root of its own under the build tree, holding links to that layer's headers alone; a library
# sees the roots of the layers it links and no others, so an include that reaches upwards (the
# runtime naming "scenes/...", the match naming "sim/...") does not build. Each folder is globbed
# so that adding a source file needs no edit.

set(LUDO_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Sets `out_root` to an include root named `name` holding links to the headers of the folders
# (paths from the source tree's top, such as src/runtime/sdl, reached as "runtime/sdl/...").
function(ludo_include_root name out_root)
  set(root ${LUDO_INCLUDE_ROOTS}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    string(REGEX REPLACE "^src/" "" inside ${dir})
    file(MAKE_DIRECTORY ${root}/${inside})
    foreach(header IN LISTS headers)
      get_filename_component(file ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${inside}/${file} SYMBOLIC)
    endforeach()
  endforeach()
  set(${out_root} ${root} PARENT_SCOPE)
endfunction()

# Sets `out_sources` to the sources of the folders.
function(ludo_folder_sources out_sources)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out_sources} ${sources} PARENT_SCOPE)
endfunction()

# ludo_layer(NAME DIRS folder... LINK layer-or-library...): the static library of a layer.
function(ludo_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;LINK")
  ludo_folder_sources(sources ${arg_DIRS})
  ludo_include_root(${name} root ${arg_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ludo_flags ludo_header_libraries ${arg_LINK})
endfunction()

# ludo_program(NAME DIRS folder... [HEADERS folder...] [SOURCES file...] LINK layer...): a program
# built from its folders, which may also reach the headers of HEADERS and compile single SOURCES
# of theirs (what the page's program shares with the window's).
function(ludo_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;HEADERS;SOURCES;LINK")
  ludo_folder_sources(sources ${arg_DIRS})
  list(TRANSFORM arg_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
  ludo_include_root(${name} root ${arg_DIRS} ${arg_HEADERS})
  add_executable(${name} ${sources} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ludo_flags ludo_header_libraries ${arg_LINK})
endfunction()
