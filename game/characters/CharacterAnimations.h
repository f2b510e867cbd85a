#pragma once

#include <string>

namespace hh {

class Animator;
class ClipPlayer;
class GameObject;
struct ClipFile;
struct ControllerFile;

// The characters' clip and controller files (data/characters/anim/<name>.clips.json and
// <name>.controller.json), each read once and shared, read-only, by every character of that kind.
// A bad file logs its errors the first time it is asked for; characters that would play it stay
// unanimated, the others are unaffected.
//
// The clip sets and the ground speeds their gaits are made for (speed 1):
//   npc      idle, walk 1 m/s, jog 3 m/s, run 6 m/s, shoot, die   (the player's body plays them too)
//   butcher  idle, walk 1 m/s, run 6 m/s, shoot (the chop), die
//   zombie   walk 2 m/s, run 3 m/s, crawl 2 m/s, attack, reach (arms out, for layer 1), die
//   kid      idle, walk 1 m/s
//   teacher  idle, head, body, dead, walk 1 m/s
//   ghost    idle (hovering), walk 1 m/s
//   door     open, close (turn the animated object itself about +Y)
// Controllers: npc and butcher (booleans "Idle", "Walk", "Run", "Attacking", and "Dead" for the fall),
// zombie (triggers "walk", "run", "attack", "crawl", "die"; layer 1 "Arms"), kid (triggers "walk",
// "idle"), teacher (triggers "head", "body", "dead"), door and door-opening (bool "openDoor").
const ClipFile& CharacterClips(const std::string& name);
const ControllerFile& CharacterController(const std::string& name);

// A clip player with the named set on `model`; it holds no clips when the file is bad.
ClipPlayer& AddCharacterClips(GameObject& model, const std::string& name);
// A state machine running the named controller on `model`; without one when the file is bad.
Animator& AddCharacterController(GameObject& model, const std::string& name);

}  // namespace hh
