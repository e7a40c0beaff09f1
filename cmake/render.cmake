# Window, renderer, text, particles, audio and the application services.
find_package(SDL2 REQUIRED)
find_package(TinyGLTF REQUIRED)
find_package(PkgConfig REQUIRED)
# stb (truetype, image, image_write, vorbis): Debian ships the implementations as libstb.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(render_deps INTERFACE)
target_link_libraries(render_deps INTERFACE SDL2::SDL2 TinyGLTF::TinyGLTF PkgConfig::STB ${CMAKE_DL_LIBS})

engine_module(engine_render DIRS engine/render engine/audio engine/platform DEPS engine_ui render_deps)
