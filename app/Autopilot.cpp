#include "Autopilot.h"

#include "autopilot/Route.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <deque>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "game/core/GamePlayManager.h"
#include "game/core/LevelQueries.h"
#include "game/core/ObjectiveHandler.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResultPanel.h"
#include "game/core/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Frames a new level is left alone while its components start and the player takes its place.
constexpr int kSettleFrames = 3;
// Frames between two taps of the pointer, so that each one's release lands before the next press.
constexpr int kTapGap = 3;
// The look is taken for one that cannot turn after this many commands with no answer.
constexpr int kUnansweredTurns = 6;
// The most the view is asked to turn in one frame, in degrees.
constexpr float kMaxTurnPerFrame = 12.0f;
constexpr float kAimTolerance = 0.6f;       // degrees off the target still counted as on it
constexpr float kStandTolerance = 0.3f;     // metres from a stand point counted as there
constexpr float kLineUpTolerance = 0.025f;  // ... when the view cannot turn and must be lined up
constexpr float kStillSpeed = 0.003f;       // metres the view may drift in a frame and count as still
constexpr int kUseAttempts = 3;
constexpr int kPlansPerObjective = 3;
// Settled looks at a stand point that still miss, before another stand point is tried.
constexpr int kAdjustments = 30;

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}
float YawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
float PitchOf(const glm::vec3& direction) {
    const float length = glm::length(direction);
    return length > 0.0f ? glm::degrees(std::asin(std::clamp(direction.y / length, -1.0f, 1.0f))) : 0.0f;
}
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }

bool InHierarchy(const Transform& candidate, const Transform& root) {
    return &candidate == &root || candidate.IsChildOf(root);
}

// What the player is doing this frame, as the scene shows it.
struct PlayerView {
    Ref<PlayerController> controller;
    glm::vec3 feet{0.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float headingYaw = 0.0f;  // the yaw walking input is taken relative to
    float useDistance = 2.5f;

    float Yaw() const { return YawOf(forward); }
    float Pitch() const { return PitchOf(forward); }
    const Transform& Root() const { return controller->transform(); }
};

std::optional<PlayerView> Observe(const Ref<PlayerController>& controller) {
    if (!controller) return std::nullopt;
    PlayerView view;
    view.controller = controller;
    const Transform& body = controller->transform();
    view.feet = body.Position();
    if (const CharacterMover* mover = controller->GetComponent<CharacterMover>())
        view.feet += mover->center - kUp * (mover->height * 0.5f);
    const Transform& eyes = controller->view ? *controller->view : body;
    view.eye = eyes.Position();
    view.forward = eyes.Forward();
    view.headingYaw = controller->look ? controller->look->transform().EulerAngles().y : body.EulerAngles().y;
    view.useDistance = controller->useDistance;
    return view;
}

// The first solid thing along a ray that is not part of the player.
GameObject* FirstHit(const PlayerView& player, const glm::vec3& from, const glm::vec3& direction, float reach) {
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, reach, LayerMask::kEverything, QueryTriggers::Ignore)) {
        if (InHierarchy(hit.transform(), player.Root())) continue;
        return &hit.gameObject();
    }
    return nullptr;
}

// One axis of the look, steered by what the view actually did with the last command: the answer
// tells how far one unit of input turns the view, whatever the look's sensitivity.
class LookAxis {
public:
    float Command(float error, float angle, bool answerCounts) {
        if (haveLast_ && answerCounts && std::abs(lastCommand_) > 1e-4f) {
            const float turned = WrapDegrees(angle - lastAngle_);
            const float perUnit = turned / lastCommand_;
            if (perUnit > 0.02f && perUnit < 500.0f) {
                degreesPerUnit_ = learned_ ? 0.5f * degreesPerUnit_ + 0.5f * perUnit : perUnit;
                learned_ = true;
                unanswered_ = 0;
            } else if (std::abs(turned) < 1e-3f) {
                ++unanswered_;
            }
        }
        float command = 0.0f;
        if (!Dead() && std::abs(error) > kAimTolerance * 0.25f) {
            if (learned_) {
                const float most = kMaxTurnPerFrame / degreesPerUnit_;
                command = std::clamp(0.6f * error / degreesPerUnit_, -most, most);
            } else {
                // A gentle push first, to feel out the sensitivity.
                command = std::clamp(0.2f * error, -1.0f, 1.0f);
            }
        }
        lastCommand_ = command;
        lastAngle_ = angle;
        haveLast_ = true;
        return command;
    }
    // Forget the last command: the view was moved by something else (a new level, a spawn).
    void Interrupt() { haveLast_ = false; }
    bool Dead() const { return unanswered_ >= kUnansweredTurns; }
    bool Learned() const { return learned_; }

private:
    float degreesPerUnit_ = 1.0f;
    float lastCommand_ = 0.0f;
    float lastAngle_ = 0.0f;
    bool haveLast_ = false;
    bool learned_ = false;
    int unanswered_ = 0;
};

// What the autopilot pressed, written as an input script: one line a change, by frame number.
class Transcript {
public:
    void Open(const std::string& path) {
        out_.open(path, std::ios::trunc);
        if (!out_) {
            Log::Warning("Autopilot: cannot write the transcript " + QuoteOutside(path, 1024));
            return;
        }
        out_ << "# What the autopilot pressed, frame by frame; play it with --input and the same options.\n";
    }
    bool Writing() const { return out_.is_open() && out_.good(); }

    void Axis(std::int64_t frame, InputAxis axis, float value) {
        float& last = axes_[static_cast<std::size_t>(axis)];
        if (value == last) return;
        last = value;
        Line(frame, "axis " + std::string(InputAxisName(axis)) + " " + Number(value));
    }
    void Tap(std::int64_t frame, InputButton button) { Line(frame, "tap " + std::string(InputButtonName(button))); }
    void TapPointer(std::int64_t frame, glm::vec2 at) {
        Line(frame, "tap pointer " + Number(at.x) + " " + Number(at.y));
    }

private:
    // The shortest text that reads back as the same float.
    static std::string Number(float value) {
        char text[32];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value);
        return error == std::errc() ? std::string(text, end) : "0";
    }
    void Line(std::int64_t frame, const std::string& event) {
        if (!Writing()) return;
        out_ << "frame " << frame << ' ' << event << '\n';
        out_.flush();
    }

    std::ofstream out_;
    std::array<float, kInputAxisCount> axes_{};
};

enum class Phase { Settle, Briefing, Objectives, Exit, Result, Leaving };

// Where to stand to use one objective, and how the view must point from there.
struct StandPoint {
    glm::vec3 feet{0.0f};
    bool lineUp = false;  // the look cannot turn: the fixed view must be lined up from here
};

}  // namespace

struct Autopilot::Brain {
    AutopilotOptions options;
    std::deque<std::string> pendingTaps;
    std::int64_t frame = 0;
    std::int64_t lastTapFrame = -100;
    double lastDelta = 0.0;
    int levelsCompleted = 0;

    // The level being played, reset whenever a new player manager appears.
    Ref<PlayerManager> manager;
    Ref<PlayerController> controller;
    Phase phase = Phase::Settle;
    int phaseFrames = 0;
    LookAxis yawAxis;
    LookAxis pitchAxis;
    bool toldCannotTurn = false;
    Route walker;

    Ref<GameObject> target;
    std::set<const GameObject*> unreachable;
    std::vector<glm::vec3> triedStands;
    std::optional<StandPoint> stand;
    int plans = 0;
    int useAttempts = 0;
    int stillFrames = 0;
    int standFrames = 0;
    int adjustments = 0;
    int waitAfterUse = 0;
    glm::vec3 lastEye{0.0f};
    bool exitStarted = false;
    bool completeSeen = false;

    // This frame's output.
    glm::vec2 move{0.0f};
    glm::vec2 look{0.0f};
    bool use = false;
    bool fire = false;
    std::optional<glm::vec2> tap;
    Transcript transcript;

    void Feed(InputState& state, const Clock& clock);

    void StartLevel(PlayerManager& newManager);
    void Enter(Phase next) {
        phase = next;
        phaseFrames = 0;
    }
    bool CanTurn() const { return !yawAxis.Dead(); }

    void Play(const PlayerView& player, const Clock& clock);
    void Briefing();
    void Objectives(const PlayerView& player, const Clock& clock);
    void Exit(const PlayerView& player, const Clock& clock);
    void Result();
    void MenuTaps();

    GameObject* NextObjective() const;
    std::optional<StandPoint> PlanStand(const PlayerView& player, const GameObject& objective) const;
    void WalkTo(const PlayerView& player, const Clock& clock);
    void Face(const PlayerView& player, const glm::vec3& point);
    void HoldView(const PlayerView& player);
    bool TapOn(const GameObject& buttonObject);
};

void Autopilot::Brain::Feed(InputState& state, const Clock& clock) {
    frame = clock.frameCount;
    move = glm::vec2(0.0f);
    look = glm::vec2(0.0f);
    use = false;
    fire = false;
    tap.reset();

    MenuTaps();
    PlayerManager* current = PlayerManager::instance.Get();
    if (current && current != manager.Get()) StartLevel(*current);
    if (current) {
        if (!controller) controller = FindObjectOfType<PlayerController>();
        if (const std::optional<PlayerView> player = Observe(controller)) Play(*player, clock);
    } else {
        manager.Reset();
    }

    const std::pair<InputAxis, float> axes[] = {{InputAxis::Horizontal, move.x},
                                                {InputAxis::Vertical, move.y},
                                                {InputAxis::MouseX, look.x},
                                                {InputAxis::MouseY, look.y}};
    for (const auto& [axis, value] : axes) {
        state.SetAxis(axis, value);
        transcript.Axis(frame, axis, value);
    }
    for (const auto& [pressed, button] : {std::pair{use, InputButton::Use}, std::pair{fire, InputButton::Fire1}}) {
        if (!pressed) continue;
        state.TapButton(button);
        transcript.Tap(frame, button);
    }
    if (tap) {
        state.TapPointer(*tap, true);
        transcript.TapPointer(frame, *tap);
        lastTapFrame = frame;
    }
    lastDelta = clock.deltaTime;
}

void Autopilot::Brain::StartLevel(PlayerManager& newManager) {
    manager = newManager;
    controller.Reset();
    Enter(Phase::Settle);
    yawAxis.Interrupt();
    pitchAxis.Interrupt();
    walker.Stop();
    walker.SetDoors(Doorway::InScene());
    target.Reset();
    unreachable.clear();
    stand.reset();
    triedStands.clear();
    plans = 0;
    useAttempts = 0;
    exitStarted = false;
    completeSeen = false;
    const LevelSetting* setting = CurrentLevelSetting();
    Log::Info("Autopilot: level " + std::to_string(CurrentLevelNumber()) + ", " +
              std::to_string(setting ? setting->Objects.size() : 0) + " objectives");
}

void Autopilot::Brain::Play(const PlayerView& player, const Clock& clock) {
    ++phaseFrames;
    const bool screenShown = UiManager::Instance && ((UiManager::Instance->LevelCompleteScreen &&
                                                      UiManager::Instance->LevelCompleteScreen->ActiveInHierarchy()) ||
                                                     (UiManager::Instance->LevelFailedScreen &&
                                                      UiManager::Instance->LevelFailedScreen->ActiveInHierarchy()));
    if (screenShown && phase != Phase::Result && phase != Phase::Leaving) Enter(Phase::Result);
    switch (phase) {
    case Phase::Settle:
        yawAxis.Interrupt();
        pitchAxis.Interrupt();
        if (phaseFrames >= kSettleFrames) {
            fire = true;  // skips the briefing's typing, which brings up its OK button
            Enter(Phase::Briefing);
        }
        break;
    case Phase::Briefing:
        Briefing();
        break;
    case Phase::Objectives:
        Objectives(player, clock);
        break;
    case Phase::Exit:
        Exit(player, clock);
        break;
    case Phase::Result:
        Result();
        break;
    case Phase::Leaving:
        // The next scene comes at the end of the tap's frame; a tap that went nowhere is tried again.
        if (phaseFrames > 60) Enter(Phase::Result);
        break;
    }
    lastEye = player.eye;
}

void Autopilot::Brain::Briefing() {
    const ObjectiveHandler* briefing = ObjectiveHandler::Instance.Get();
    const bool open = briefing && briefing->gameObject().ActiveInHierarchy();
    if (open && briefing->OkButton && briefing->OkButton->ActiveInHierarchy()) {
        // The briefing lies over the middle of the screen, result screens' buttons included.
        if (phaseFrames > 1 && frame - lastTapFrame > kTapGap) TapOn(*briefing->OkButton);
        return;
    }
    if (!open || phaseFrames > 120) Enter(Phase::Objectives);
}

GameObject* Autopilot::Brain::NextObjective() const {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting) return nullptr;
    for (const Ref<GameObject>& objective : setting->Objects)
        if (objective && objective->ActiveInHierarchy() && !unreachable.count(objective.Get())) return objective.Get();
    return nullptr;
}

std::optional<StandPoint> Autopilot::Brain::PlanStand(const PlayerView& player, const GameObject& objective) const {
    const glm::vec3 centre = objective.transform.Position();
    const float eyeHeight = player.eye.y - player.feet.y;
    const float reach = player.useDistance - 0.1f;
    std::vector<StandPoint> candidates;
    if (CanTurn()) {
        for (const float radius : {1.2f, 0.9f, 1.6f, 2.0f}) {
            for (int i = 0; i < 24; ++i) {
                const float angle = glm::radians(15.0f * static_cast<float>(i));
                candidates.push_back({centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius, false});
            }
        }
    } else {
        const glm::vec3 heading = glm::normalize(glm::vec3(std::sin(glm::radians(player.headingYaw)), 0.0f,
                                                           std::cos(glm::radians(player.headingYaw))));
        for (const float distance : {1.3f, 1.0f, 1.6f, 1.9f, 2.2f, 0.8f})
            candidates.push_back({centre - heading * distance, true});
    }

    std::optional<StandPoint> best;
    float bestCost = std::numeric_limits<float>::infinity();
    for (StandPoint candidate : candidates) {
        NavMeshHit hit;
        const glm::vec3 probe{candidate.feet.x, player.feet.y, candidate.feet.z};
        if (!NavMesh::SamplePosition(probe, 0.6f, hit)) continue;
        if (FlatDistance(hit.position, probe) > (candidate.lineUp ? 0.02f : 0.15f)) continue;
        if (std::abs(hit.position.y - player.feet.y) > 0.5f) continue;
        candidate.feet = hit.position;
        bool tried = false;
        for (const glm::vec3& earlier : triedStands) tried |= FlatDistance(earlier, candidate.feet) < 0.3f;
        if (tried) continue;
        const glm::vec3 eye = candidate.feet + kUp * eyeHeight;
        const glm::vec3 direction = candidate.lineUp ? player.forward : centre - eye;
        if (candidate.lineUp && glm::length(Flat(direction)) < 0.5f) continue;
        if (FirstHit(player, eye, direction, reach) != &objective) continue;
        NavPath path;
        if (!NavMesh::CalculatePath(player.feet, candidate.feet, path) || path.status != NavPathStatus::Complete)
            continue;
        const float cost = path.Length();
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

void Autopilot::Brain::WalkTo(const PlayerView& player, const Clock& clock) {
    const glm::vec3 world = walker.Step(player.feet, static_cast<float>(clock.gameTime));
    const glm::quat heading = EulerToQuat({0.0f, player.headingYaw, 0.0f});
    const glm::vec3 local = glm::inverse(heading) * world;
    move = {local.x, local.z};
    if (glm::length(world) > 0.3f && CanTurn()) {
        // Walk facing the way, as a player would; the input is taken from the actual heading, so
        // the turn never throws the walk off.
        const glm::vec3 ahead = player.eye + glm::normalize(world) * 3.0f;
        Face(player, {ahead.x, player.eye.y, ahead.z});
    } else {
        HoldView(player);
    }
}

void Autopilot::Brain::Face(const PlayerView& player, const glm::vec3& point) {
    const glm::vec3 towards = point - player.eye;
    const bool answerCounts = lastDelta > 0.0;
    look.x = yawAxis.Command(WrapDegrees(YawOf(towards) - player.Yaw()), player.Yaw(), answerCounts);
    const float wantedPitch = std::clamp(PitchOf(towards), -70.0f, 70.0f);
    look.y = pitchAxis.Command(wantedPitch - player.Pitch(), player.Pitch(), answerCounts);
    if (yawAxis.Dead() && !toldCannotTurn) {
        toldCannotTurn = true;
        Log::Info("Autopilot: the look does not turn; lining the view up instead");
    }
}

void Autopilot::Brain::HoldView(const PlayerView& player) {
    look = {yawAxis.Command(0.0f, player.Yaw(), lastDelta > 0.0), pitchAxis.Command(0.0f, player.Pitch(), lastDelta > 0.0)};
}

void Autopilot::Brain::Objectives(const PlayerView& player, const Clock& clock) {
    if (waitAfterUse > 0) {
        // The grab removes the object at the end of the frame that used it.
        --waitAfterUse;
        HoldView(player);
        return;
    }
    if (!target || !target->ActiveInHierarchy()) {
        target = NextObjective();
        stand.reset();
        triedStands.clear();
        plans = 0;
        useAttempts = 0;
        walker.Stop();
        if (!target) {
            Enter(Phase::Exit);
            return;
        }
        Log::Info("Autopilot: heading for " + target->name);
    }
    // Already under the crosshair: use it from here. The use action casts from where the view
    // was left last frame, which is what the scene shows now, as long as the look holds still.
    if (FirstHit(player, player.eye, player.forward, player.useDistance) == target.Get() &&
        useAttempts <= kUseAttempts) {
        Log::Info("Autopilot: using " + target->name);
        use = true;
        waitAfterUse = 3;
        ++useAttempts;
        return;
    }
    if (stand && !stand->lineUp && !CanTurn()) {
        // The look turned out not to turn: plan again, lined up along the view.
        stand.reset();
        triedStands.clear();
        plans = 0;
    }
    if (!stand) {
        stand = PlanStand(player, *target);
        ++plans;
        if (!stand || plans > kPlansPerObjective) {
            Log::Warning("Autopilot: cannot find a way to use " + target->name + "; going on without it");
            unreachable.insert(target.Get());
            target.Reset();
            stand.reset();
            return;
        }
        triedStands.push_back(stand->feet);
        walker.Go(player.feet, stand->feet, stand->lineUp ? kLineUpTolerance : kStandTolerance);
        useAttempts = 0;
        adjustments = 0;
        standFrames = 0;
    }
    if (walker.GaveUp()) {
        stand.reset();
        return;
    }
    if (!walker.Arrived(player.feet)) {
        stillFrames = 0;
        WalkTo(player, clock);
        return;
    }

    // At the stand point: face the objective, wait for the view to settle, check the crosshair.
    const glm::vec3 centre = target->transform.Position();
    if (stand->lineUp) {
        HoldView(player);
    } else {
        Face(player, centre);
    }
    const bool still = glm::length(player.eye - lastEye) < kStillSpeed && std::abs(look.x) < 1e-3f &&
                       std::abs(look.y) < 1e-3f;
    stillFrames = still ? stillFrames + 1 : 0;
    if (++standFrames > 600) {
        stand.reset();  // never settles here: try elsewhere
        return;
    }
    if (stillFrames < 3) return;
    if (useAttempts > kUseAttempts || ++adjustments > kAdjustments) {
        // Settled here and still nothing to use, or used to no effect: try elsewhere.
        stand.reset();
        return;
    }
    if (stand->lineUp) {
        // Shift sideways by what the fixed view misses the objective by, and look again.
        const glm::vec3 flatForward = glm::normalize(Flat(player.forward));
        const glm::vec3 offset = Flat(centre - player.eye);
        const glm::vec3 miss = offset - flatForward * glm::dot(offset, flatForward);
        walker.Go(player.feet, player.feet + miss, kLineUpTolerance);
    }
}

void Autopilot::Brain::Exit(const PlayerView& player, const Clock& clock) {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting || !manager || manager->levelCompleteCheck) {
        HoldView(player);
        return;
    }
    if (setting->OpenButton && setting->OpenButton->ActiveInHierarchy()) {
        HoldView(player);
        if (frame - lastTapFrame > kTapGap && TapOn(*setting->OpenButton))
            Log::Info("Autopilot: tapping " + setting->OpenButton->name);
        return;
    }
    // The open-able object once the level is armed, else the finish point.
    const GameObject* goal = nullptr;
    for (const Ref<GameObject>& object : setting->EnvironemtnObjects) {
        if (!object || !object->ActiveInHierarchy()) continue;
        if (object->CompareTag("OpenAbleObject") && manager->grabed) goal = object.Get();
        if (object->CompareTag("Finish") && !goal) goal = object.Get();
    }
    if (!goal) {
        HoldView(player);
        return;
    }
    if (!exitStarted) {
        exitStarted = true;
        glm::vec3 centre = goal->transform.Position();
        if (const BoxCollider* box = goal->GetComponent<BoxCollider>()) centre = goal->transform.TransformPoint(box->center);
        NavMeshHit hit;
        const glm::vec3 floor{centre.x, player.feet.y, centre.z};
        Log::Info("Autopilot: walking into " + goal->name);
        if (!NavMesh::SamplePosition(floor, 1.5f, hit) || !walker.Go(player.feet, hit.position, kStandTolerance))
            Log::Warning("Autopilot: no way into " + goal->name);
    }
    if (walker.Active() && !walker.Arrived(player.feet)) {
        WalkTo(player, clock);
        return;
    }
    HoldView(player);
}

void Autopilot::Brain::Result() {
    if (!UiManager::Instance) return;
    const GameObject* complete = UiManager::Instance->LevelCompleteScreen.Get();
    const GameObject* failed = UiManager::Instance->LevelFailedScreen.Get();
    Ref<GameObject> button;
    if (complete && complete->ActiveInHierarchy()) {
        if (!completeSeen) {
            completeSeen = true;
            ++levelsCompleted;
            Log::Info("Autopilot: level " + std::to_string(CurrentLevelNumber()) + " completed");
        }
        if (options.lastLevel > 0 && CurrentLevelNumber() >= options.lastLevel) return;
        if (const LevelCompleteHandler* screen = complete->GetComponent<LevelCompleteHandler>())
            button = screen->NextLevelBtn;
    } else if (failed && failed->ActiveInHierarchy() && options.restartFailedLevels) {
        if (const levelFailedHandler* screen = failed->GetComponent<levelFailedHandler>()) button = screen->RestartBtn;
    }
    if (!button || !button->ActiveInHierarchy()) return;
    // Buttons take taps once they have filled in, after the score and cash have counted up.
    const Image* face = button->GetComponent<Image>();
    if (face && face->FillAmount() < 0.999f) return;
    if (frame - lastTapFrame > kTapGap && TapOn(*button)) {
        Log::Info("Autopilot: tapping " + button->name);
        Enter(Phase::Leaving);
    }
}

void Autopilot::Brain::MenuTaps() {
    if (pendingTaps.empty() || frame - lastTapFrame <= kTapGap) return;
    const GameObject* object = GameObject::Find(pendingTaps.front());
    if (!object || !TapOn(*object)) return;
    Log::Info("Autopilot: tapping " + pendingTaps.front());
    pendingTaps.pop_front();
}

bool Autopilot::Brain::TapOn(const GameObject& buttonObject) {
    const RectTransform* rect = buttonObject.GetComponent<RectTransform>();
    Button* button = buttonObject.GetComponent<Button>();
    if (!rect || !button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    const glm::vec2 centre = rect->ScreenRect().Center();
    // Only where a finger would really press it: nothing else drawn over it.
    if (const UiSystem* ui = Engine::Current().GetSystem<UiSystem>(); ui && ui->ButtonAt(centre) != button) return false;
    tap = centre;
    return true;
}

Autopilot::Autopilot(AutopilotOptions options) : brain_(std::make_unique<Brain>()) {
    brain_->options = options;
    if (!options.transcript.empty()) brain_->transcript.Open(options.transcript);
}

Autopilot::~Autopilot() = default;

void Autopilot::Feed(InputState& state, const Clock& clock) { brain_->Feed(state, clock); }

void Autopilot::TapButton(std::string objectName) { brain_->pendingTaps.push_back(std::move(objectName)); }

int Autopilot::LevelsCompleted() const { return brain_->levelsCompleted; }

Autopilot* AttachAutopilot(Engine& engine, AutopilotOptions options) {
    InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) {
        Log::Error("Autopilot: the engine has no input system to play through");
        return nullptr;
    }
    if (!engine.GetSystem<NavMeshSystem>()) {
        NavMeshSystem& navigation = engine.AddSystem<NavMeshSystem>();
        Log::Info("Autopilot: added the navigation it plans its routes on");
        if (engine.ActiveScene().IsLoaded()) navigation.BakeFromScene();
    }
    auto autopilot = std::make_unique<Autopilot>(options);
    Autopilot& added = *autopilot;
    input->AddFeeder(std::move(autopilot));
    return &added;
}

}  // namespace hh
