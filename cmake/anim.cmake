# Animator, clip and cutscene players, navigation, and the controller/car/camera kits.
# Recast/Detour ship plain libraries and headers, no CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATHS /usr/include/recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(recast_deps INTERFACE)
target_include_directories(recast_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_deps INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

engine_module(engine_anim DIRS engine/anim engine/nav engine/kits DEPS engine_physics engine_render recast_deps)
