# Animator, clip and cutscene players, navigation, and the controller/car/camera kits.
engine_module(engine_anim DIRS engine/anim engine/nav engine/kits DEPS engine_physics)
