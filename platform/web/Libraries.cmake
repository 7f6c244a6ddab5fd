# The browser build's libraries, built by platform/web/deps.sh into JIGSAW_WEB_PREFIX from
# Debian's source packages. They are found here once, with targets global to the whole build,
# under the same names the desktop's packages give them.
set(JIGSAW_WEB_PREFIX "" CACHE PATH "Where platform/web/deps.sh installed the browser build's libraries")
if(NOT IS_DIRECTORY "${JIGSAW_WEB_PREFIX}/lib")
  message(FATAL_ERROR "The browser build needs -DJIGSAW_WEB_PREFIX=<the folder platform/web/deps.sh built>")
endif()
list(APPEND CMAKE_PREFIX_PATH "${JIGSAW_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${JIGSAW_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${JIGSAW_WEB_PREFIX}/lib/pkgconfig:${JIGSAW_WEB_PREFIX}/share/pkgconfig")

# Every object of a module with threads shares its memory, and the game's failures are exceptions.
# emscripten's own SDL 1 stays out (its headers would come before SDL 2's), and clang 14's notice
# that experimental coroutines are going away concerns the toolchain, not this code.
add_compile_options(-pthread -fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions -sUSE_SDL=0)

# Only here: emscripten's own folder has an SDL2 of its own, which would fetch its ports.
set(jigsaw_web_only PATHS "${JIGSAW_WEB_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2 REQUIRED GLOBAL ${jigsaw_web_only})
# SDL_mixer's own lookup of vorbisfile knows nothing of what that static library needs in turn.
find_package(Vorbis REQUIRED GLOBAL ${jigsaw_web_only})
set(vorbisfile_LINK_LIBRARIES Vorbis::vorbis CACHE STRING "What the static vorbisfile needs")
foreach(library SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${library} REQUIRED GLOBAL ${jigsaw_web_only})
  # Only static libraries exist here; they link by their path, as a -l name would reach for one of
  # emscripten's own ports instead.
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()
find_package(SQLite3 REQUIRED GLOBAL)
find_package(nlohmann_json REQUIRED GLOBAL ${jigsaw_web_only})
