# The flags every library and program of the game is built with, in `ludo_flags`: the warnings
# (one list for the desktop and the browser), the sanitizers and the profile-guided build.

option(LUDO_WERROR "Treat warnings as errors" OFF)
option(LUDO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LUDO_SANITIZE_THREAD "Build with ThreadSanitizer (not together with LUDO_SANITIZE)" OFF)

add_library(ludo_flags INTERFACE)
target_compile_options(ludo_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow $<$<BOOL:${LUDO_WERROR}>:-Werror>)
if(EMSCRIPTEN)
  # libc++ 13 offers coroutines only as std::experimental, and warns at each use; EM_ASM's
  # JavaScript names its arguments $0, $1.
  target_compile_options(ludo_flags INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
endif()

if(LUDO_SANITIZE)
  target_compile_options(ludo_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ludo_flags INTERFACE -fsanitize=address,undefined)
  # Each program gets its own copy, so that LeakSanitizer finds it at start-up.
  target_sources(ludo_flags INTERFACE ${CMAKE_CURRENT_LIST_DIR}/lsan_options.cpp)
  target_compile_definitions(ludo_flags INTERFACE LUDO_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()
if(LUDO_SANITIZE_THREAD)
  if(LUDO_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: choose one")
  endif()
  target_compile_options(ludo_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ludo_flags INTERFACE -fsanitize=thread)
endif()

# A build trained on the simulator's own matches (scripts/bench makes one): "generate" builds a
# game that notes which of its branches and calls run as it plays, into LUDO_PROFILE_DIR; "use"
# compiles with what such a game noted. Both are built in the same tree: the headers are reached
# through the tree's own links, and a profile names the files it was taken from. Code no training
# match ran is compiled as it is without a profile.
set(LUDO_PROFILE "" CACHE STRING "Profile-guided build: generate, use, or empty for none")
set_property(CACHE LUDO_PROFILE PROPERTY STRINGS "" generate use)
set(LUDO_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH
    "Where a generate build writes its profile and a use build reads it")
if(LUDO_PROFILE STREQUAL "generate")
  target_compile_options(ludo_flags INTERFACE -fprofile-generate=${LUDO_PROFILE_DIR} -fprofile-update=prefer-atomic)
  target_link_options(ludo_flags INTERFACE -fprofile-generate=${LUDO_PROFILE_DIR})
elseif(LUDO_PROFILE STREQUAL "use")
  if(NOT IS_DIRECTORY ${LUDO_PROFILE_DIR})
    message(FATAL_ERROR "LUDO_PROFILE=use: no profile in ${LUDO_PROFILE_DIR}; build with "
                        "LUDO_PROFILE=generate and play some matches first (scripts/bench does both)")
  endif()
  # A profile taken before the source last changed still builds, with a warning.
  target_compile_options(ludo_flags INTERFACE -fprofile-use=${LUDO_PROFILE_DIR} -fprofile-partial-training
                         -Wno-missing-profile -Wno-error=coverage-mismatch)
elseif(NOT LUDO_PROFILE STREQUAL "")
  message(FATAL_ERROR "LUDO_PROFILE is '${LUDO_PROFILE}': it takes generate, use or nothing")
endif()
