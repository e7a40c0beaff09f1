# Canvas, widgets, pointer events, touch controls and the input layer.
engine_module(engine_ui DIRS engine/ui engine/input)
