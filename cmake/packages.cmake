# The libraries the engine is built on (Debian 12 packages, see scripts/setup), each
# behind one target that the engine folder using it names.

# Bullet: rigid bodies and queries (engine/physics).
find_package(Bullet REQUIRED)
add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour: navigation meshes and paths (engine/nav). They ship plain libraries
# and headers, no CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATHS /usr/include/recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recast_deps INTERFACE)
target_include_directories(recast_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_deps INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

# SDL2: the window and its events (engine/platform), the sound device (engine/audio).
find_package(SDL2 REQUIRED)

# stb (truetype, image, image_write, vorbis): Debian ships the implementations as libstb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# glTF models and pictures (engine/render); GL itself is loaded at run time through
# the context.
find_package(TinyGLTF REQUIRED)
add_library(gl_deps INTERFACE)
target_link_libraries(gl_deps INTERFACE TinyGLTF::TinyGLTF PkgConfig::STB ${CMAKE_DL_LIBS})
