# Rigid bodies, colliders and queries on Bullet.
find_package(Bullet REQUIRED)
add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

engine_module(engine_physics DIRS engine/physics DEPS bullet_deps)
