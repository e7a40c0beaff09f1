# The engine's layers, bottom first. Each folder of engine/ is one static library that
# names the engine libraries it uses (USES) and the packages it is built on (PACKAGES);
# those declared edges are the layer order. Every library shares the source root as its
# include folder, so scripts/check-layers (run by the default build) reads each folder's
# includes against these edges and fails the build on one that runs against them.
#
# A new engine folder gets one line here, in its place in the order; adding a file to
# a folder needs no edit (each folder's sources are globbed).
function(engine_module folder)
  cmake_parse_arguments(M "" "" "USES;PACKAGES" ${ARGN})
  set(name engine_${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${folder}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set(uses)
  set(rule "engine/${folder}:")
  foreach(u ${M_USES})
    list(APPEND uses engine_${u})
    string(APPEND rule " engine/${u}")
  endforeach()
  target_link_libraries(${name} PUBLIC ${uses} ${M_PACKAGES})
  set_property(GLOBAL APPEND PROPERTY ENGINE_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY TOWNPLAY_LAYER_RULES "${rule}")
endfunction()

engine_module(core)
target_link_libraries(engine_core PUBLIC nlohmann_json::nlohmann_json glm::glm SQLite::SQLite3 Threads::Threads)
target_compile_definitions(engine_core PUBLIC GLM_FORCE_SILENT_WARNINGS
  TOWNPLAY_DEFAULT_ASSETS="${TOWNPLAY_ASSETS}")

engine_module(physics  USES core                          PACKAGES bullet_deps)
engine_module(ui       USES core)
engine_module(input    USES core ui)
engine_module(audio    USES core                          PACKAGES SDL2::SDL2 PkgConfig::STB)
engine_module(anim     USES core physics)
engine_module(nav      USES core physics anim             PACKAGES recast_deps)
engine_module(render   USES core ui                       PACKAGES gl_deps)
engine_module(platform USES core ui input audio render    PACKAGES SDL2::SDL2)
engine_module(kits     USES core physics input anim render)
