# Window, renderer, text, particles, audio and the application services.
engine_module(engine_render DIRS engine/render engine/audio engine/platform DEPS engine_ui)
