"""The animator controller both characters share (assets/animation/controllers/<Who>.json).

Parameters (the same in both controllers):
  Speed     float  horizontal speed in units per second: above 0.2 walks, above 3.5 runs
  V         float  stick forward 0..1 while walking (above 0.1 walks); stick up/down
                   while climbing
  H         float  stick sideways while climbing (V or H beyond 0.1 climbs, else hangs)
  Grounded  bool   default true; false falls, true again lands
  State     int    0 walking, 1 falling, 2 climbing (the climbing controller's state)
  Climbing  bool   climbs while true (or while State is 2)
  Fly       bool   flies while true; false falls and then lands
  Jump      bool   true while a jump is in the air (jumps from the ground states)
  RUN       bool   runs while true
  Crawl     bool   crawls while true
  Pick      trigger  picks something up from the ground states
States: Idle, Walk, Run, Jump, Fall, FreeFall, Land, Climb, ClimbIdle, Fly, Crawl,
Pick, TakeHit. FreeFall and TakeHit are only entered by playing them by name;
FreeFall holds until another state is played (or flying or climbing starts),
TakeHit returns to Idle when it ends.

A game subsystem adds its own parameters, clips and states from its own module in
characters/states/ (see that folder's __init__.py); `build` runs them all after the
base states here.
"""
from .. import discover
from . import states as state_modules
from .clips import base_clips


def cond(parameter, mode=None, threshold=None):
    c = {"parameter": parameter}
    if mode:
        c["mode"] = mode
    if threshold is not None:
        c["threshold"] = threshold
    return c


def go(to, *conditions, duration=0.15, exit_time=None):
    t = {"to": to, "duration": duration}
    if conditions:
        t["conditions"] = list(conditions)
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def interrupts():
    """What takes the player out of any state on the ground or in the air: flying and
    grabbing a wall. A new state usually starts its transitions with these."""
    return [go("Fly", cond("Fly", "if"), duration=0.25),
            go("ClimbIdle", cond("Climbing", "if"), duration=0.1),
            go("ClimbIdle", cond("State", "equals", 2), duration=0.1)]


class Animator:
    """An animator controller being built: parameters, clips, and states in layers.
    Names are checked as they are added, and the whole is checked when written, so a
    module that names an unknown clip, state or parameter fails the build."""

    def __init__(self, who):
        self.who = who
        self.parameters = []
        self.clips = {}
        self.layers = []
        self.added = []  # (state, module) for states added beyond the base ones

    def parameter(self, name, kind, default=None):
        if any(p["name"] == name for p in self.parameters):
            raise ValueError("animator parameter %s is declared twice" % name)
        p = {"name": name, "type": kind}
        if default is not None:
            p["default"] = default
        self.parameters.append(p)

    def clip(self, name, data):
        if name in self.clips:
            raise ValueError("animator clip %s is added twice" % name)
        self.clips[name] = data

    def layer(self, name, default):
        if any(l["name"] == name for l in self.layers):
            raise ValueError("animator layer %s is added twice" % name)
        self.layers.append({"name": name, "default": default, "states": []})

    def _layer(self, name):
        for l in self.layers:
            if l["name"] == name:
                return l
        raise ValueError("no animator layer %s" % name)

    def state(self, name, clip=None, transitions=(), layer="Base"):
        """A new state playing `clip` (its own name when not given)."""
        states = self._layer(layer)["states"]
        if any(s["name"] == name for s in states):
            raise ValueError("animator state %s is added twice to layer %s" % (name, layer))
        s = {"name": name, "clip": clip or name, "transitions": list(transitions)}
        states.append(s)
        return s

    def find(self, name, layer="Base"):
        for s in self._layer(layer)["states"]:
            if s["name"] == name:
                return s
        raise ValueError("no animator state %s in layer %s" % (name, layer))

    def transitions(self, state, *transitions, first=False, layer="Base"):
        """More ways out of an existing state; `first` puts them ahead of its own (the
        first transition whose conditions hold is taken)."""
        s = self.find(state, layer)
        s["transitions"] = list(transitions) + s["transitions"] if first else s["transitions"] + list(transitions)

    def doc(self):
        names = {p["name"] for p in self.parameters}
        for l in self.layers:
            here = {s["name"] for s in l["states"]}
            if l["default"] not in here:
                raise ValueError("layer %s starts in %s, which it does not have" % (l["name"], l["default"]))
            for s in l["states"]:
                if s["clip"] not in self.clips:
                    raise ValueError("state %s plays clip %s, which is not added" % (s["name"], s["clip"]))
                for t in s["transitions"]:
                    if t["to"] not in here:
                        raise ValueError("state %s goes to %s, not in layer %s" % (s["name"], t["to"], l["name"]))
                    for c in t.get("conditions", []):
                        if c["parameter"] not in names:
                            raise ValueError("state %s tests parameter %s, which is not declared" %
                                             (s["name"], c["parameter"]))
        return {"parameters": self.parameters, "clips": self.clips, "layers": self.layers}


def base(a):
    """The parameters, clips and states every character has."""
    for name, kind, default in (("Speed", "float", None), ("V", "float", None), ("H", "float", None),
                                ("Grounded", "bool", True), ("State", "int", None), ("Climbing", "bool", None),
                                ("Fly", "bool", None), ("Jump", "bool", None), ("RUN", "bool", None),
                                ("Crawl", "bool", None), ("Pick", "trigger", None)):
        a.parameter(name, kind, default)
    for name, data in base_clips(a.who).items():
        a.clip(name, data)
    a.layer("Base", "Idle")
    to_fly, *to_climb = interrupts()
    to_fall = [go("Fall", cond("Grounded", "ifNot"), duration=0.2),
               go("Fall", cond("State", "equals", 1), duration=0.2)]
    to_jump = go("Jump", cond("Jump", "if"), duration=0.08)
    to_pick = go("Pick", cond("Pick"), duration=0.15)
    moving = [go("Walk", cond("Speed", "greater", 0.2)), go("Walk", cond("V", "greater", 0.1))]
    still = [cond("Speed", "less", 0.2), cond("V", "less", 0.1)]
    interrupt = [to_fly] + to_climb
    ground = interrupt + [to_jump] + to_fall

    a.state("Idle", transitions=ground + [
        go("Crawl", cond("Crawl", "if"), duration=0.3), go("Run", cond("RUN", "if"), duration=0.2),
        go("Run", cond("Speed", "greater", 3.5), duration=0.2)] + moving + [to_pick])
    a.state("Walk", transitions=ground + [
        go("Crawl", cond("Crawl", "if"), duration=0.3),
        go("Run", cond("RUN", "if"), duration=0.2), go("Run", cond("Speed", "greater", 3.5), duration=0.2),
        go("Idle", *still, duration=0.2), to_pick])
    a.state("Run", transitions=ground + [
        go("Idle", cond("RUN", "ifNot"), *still, duration=0.25),
        go("Walk", cond("RUN", "ifNot"), cond("Speed", "less", 3.5), duration=0.25)])
    a.state("Jump", transitions=interrupt + [
        go("Land", cond("Jump", "ifNot"), cond("Grounded", "if"), cond("State", "notEqual", 1), exit_time=0.95,
           duration=0.1),
        go("Fall", exit_time=1.0, duration=0.15)])
    a.state("Fall", transitions=interrupt + [
        go("Land", cond("Grounded", "if"), cond("State", "notEqual", 1), duration=0.08)])
    a.state("FreeFall", transitions=interrupt)
    a.state("Land", transitions=interrupt + [to_jump] + to_fall + [
        go("Run", cond("RUN", "if"), exit_time=0.8, duration=0.15)] +
        [dict(t, exitTime=0.8) for t in moving] + [go("Idle", exit_time=1.0, duration=0.15)])
    a.state("Climb", transitions=[to_fly] + [
        go("Fall", cond("Climbing", "ifNot"), cond("State", "notEqual", 2), duration=0.15),
        go("ClimbIdle", cond("V", "less", 0.1), cond("V", "greater", -0.1), cond("H", "less", 0.1),
           cond("H", "greater", -0.1), duration=0.2)])
    a.state("ClimbIdle", transitions=[to_fly] + [
        go("Fall", cond("Climbing", "ifNot"), cond("State", "notEqual", 2), duration=0.15),
        go("Climb", cond("V", "greater", 0.1), duration=0.15), go("Climb", cond("V", "less", -0.1), duration=0.15),
        go("Climb", cond("H", "greater", 0.1), duration=0.15), go("Climb", cond("H", "less", -0.1), duration=0.15)])
    a.state("Fly", transitions=[go("Fall", cond("Fly", "ifNot"), duration=0.25)])
    a.state("Crawl", transitions=interrupt + [go("Idle", cond("Crawl", "ifNot"), duration=0.3)])
    a.state("Pick", transitions=interrupt + [go("Idle", exit_time=1.0, duration=0.15)])
    a.state("TakeHit", transitions=interrupt + [go("Idle", exit_time=1.0, duration=0.15)])


def build(who):
    """The controller of `who`: the base, then every module in characters/states/."""
    a = Animator(who)
    base(a)
    for module in discover.modules(state_modules):
        before = {(l["name"], s["name"]) for l in a.layers for s in l["states"]}
        module.add(a)
        a.added += [(s["name"], module.__name__.rsplit(".", 1)[-1]) for l in a.layers for s in l["states"]
                    if (l["name"], s["name"]) not in before]
    return a
