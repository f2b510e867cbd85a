#include "Autopilot.h"

#include <array>
#include <charconv>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "autopilot/Geometry.h"
#include "autopilot/Goals.h"
#include "autopilot/Hands.h"
#include "autopilot/Route.h"
#include "autopilot/Senses.h"
#include "game/core/LevelQueries.h"
#include "game/core/ObjectiveHandler.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResultPanel.h"
#include "game/core/UiManager.h"
#include "game/world/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"

namespace hh {
namespace {

using namespace autopilot;

// Frames a new level is left alone while its components start and the player takes its place.
constexpr int kSettleFrames = 3;
// A threat a shot drops, in sight and coming at an armed player closer than this, is shot at.
constexpr float kShootWithin = 7.0f;
// A threat seen coming at the player lately (Threat::Coming), or this near, is outrun to the
// objective rather than hidden from; within this reach the run button is held and the way round it
// looked at again this often.
constexpr float kTooNearToHide = 4.0f;
constexpr float kRunFrom = 10.0f;
constexpr double kRethinkEvery = 0.75;
constexpr double kHurryAfterComing = 2.0;
// A zombie heard this near and not seen is looked round at, at most once in so long.
constexpr float kLookWithin = 10.0f;
constexpr double kBetweenLooks = 3.0;
// One heard this near behind cover is waited for while it stays so, up to a few seconds at a time
// and so long in a level.
constexpr float kWaitWithin = 6.0f;
constexpr double kWaitStep = 1.0;
constexpr double kLongestWaiting = 12.0;
// After hiding or shooting, the level's own task has the controls for at least this long.
constexpr double kBetweenInterruptions = 1.0;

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
    void Hold(std::int64_t frame, InputButton button, bool held) {
        Line(frame, std::string(held ? "press " : "release ") + std::string(InputButtonName(button)));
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

}  // namespace

// One level as the autopilot plays it, made afresh for every level: the level's task (use the next
// objective, fetch a key, walk out), over it a goal that answers a threat (hide, shoot), and the
// result screen at the end.
class LevelPlay {
public:
    LevelPlay(PlayerManager& manager, const AutopilotOptions& options) : manager_(manager), options_(options) {
        route_.SetDoors(Doorway::InScene());
        route_.SetRoofs(Roof::InScene());
        // Routes go round what the threats are known to see, and through doors at once when one comes.
        route_.SetWatched([this](const glm::vec3& spot) { return senses_.Watching(view_, spot, now_) != nullptr; });
        route_.SetWary([this](const glm::vec3& spot) { return senses_.Wariness(view_, spot, now_); });
        route_.SetHurry([this] {
            for (const Threat& threat : senses_.Threats())
                if (now_ - threat.lastComing < kHurryAfterComing) return true;
            return false;
        });
        const LevelSetting* setting = CurrentLevelSetting();
        Log::Info("Autopilot: level " + std::to_string(CurrentLevelNumber()) + ", " +
                  std::to_string(setting ? setting->Objects.size() : 0) + " objectives");
    }

    bool Current(const PlayerManager* manager) const { return manager == manager_.Get(); }
    Route& RouteForGoals() { return route_; }
    const Senses& SensesForGoals() const { return senses_; }

    // One frame; true the first frame the level-complete screen shows.
    bool Play(Context& context);

private:
    enum class Stage { Settle, Briefing, Play, Result, Leaving };
    void Enter(Stage stage) {
        stage_ = stage;
        stageFrames_ = 0;
    }
    void Briefing(Context& context);
    void PlayLevel(Context& context);
    bool Result(Context& context);
    void ChooseTask(Context& context);
    std::unique_ptr<Goal> Threatened(Context& context);
    bool Armed(const PlayerView& player) const;
    GameObject* NextObjective() const;
    GameObject* KeyToFetch(const PlayerView& player) const;

    Ref<PlayerManager> manager_;
    const AutopilotOptions& options_;
    Route route_;
    Senses senses_;
    PlayerView view_;  // this frame's, for what the route asks of the senses
    double now_ = 0.0;
    Stage stage_ = Stage::Settle;
    int stageFrames_ = 0;

    std::unique_ptr<Goal> task_;       // what the level asks for next
    Ref<GameObject> taskObject_;       // the objective or key it is about
    bool taskIsKey_ = false;
    std::unique_ptr<Goal> answer_;     // a threat's answer, over the task
    double lastAnswer_ = -1e9;
    double lastRethink_ = -1e9;
    double lastLook_ = -1e9;
    double waited_ = 0.0;
    std::set<const GameObject*> unreachable_;
    std::set<const GameObject*> keysFetched_;
    bool exitAnnounced_ = false;
    bool completeSeen_ = false;
};

bool LevelPlay::Play(Context& context) {
    ++stageFrames_;
    view_ = context.player;
    now_ = context.now;
    senses_.Update(context.player, context.now);
    const bool screenShown = UiManager::Instance && UiManager::Instance->ResultShown();
    if (screenShown && stage_ != Stage::Result && stage_ != Stage::Leaving) Enter(Stage::Result);
    switch (stage_) {
    case Stage::Settle:
        context.hands.Interrupt();
        if (stageFrames_ >= kSettleFrames) {
            // A tap on the briefing skips its typing, as on a touch screen, and brings up its OK
            // button; where the panel takes no tap, "Fire1" does it.
            const ObjectiveHandler* briefing = ObjectiveHandler::Instance.Get();
            if (!briefing || !briefing->gameObject().ActiveInHierarchy() || !context.hands.TapOn(briefing->gameObject()))
                context.hands.out.fire = true;
            Enter(Stage::Briefing);
        }
        return false;
    case Stage::Briefing:
        Briefing(context);
        return false;
    case Stage::Play:
        PlayLevel(context);
        return false;
    case Stage::Result:
        return Result(context);
    case Stage::Leaving:
        // The next scene comes at the end of the tap's frame; a tap that went nowhere is tried again.
        if (stageFrames_ > 60) Enter(Stage::Result);
        return false;
    }
    return false;
}

void LevelPlay::Briefing(Context& context) {
    const ObjectiveHandler* briefing = ObjectiveHandler::Instance.Get();
    const bool open = briefing && briefing->gameObject().ActiveInHierarchy();
    if (open && briefing->OkButton && briefing->OkButton->ActiveInHierarchy()) {
        // The briefing lies over the middle of the screen, result screens' buttons included.
        if (stageFrames_ > 1 && context.frame - context.lastTapFrame > kTapGap) context.hands.TapOn(*briefing->OkButton);
        return;
    }
    if (!open || stageFrames_ > 120) Enter(Stage::Play);
}

bool LevelPlay::Armed(const PlayerView& player) const {
    const PlayerWeapons* weapons = player.controller ? player.controller->weapons.Get() : nullptr;
    return weapons && weapons->CurrentWeaponBehavior() != nullptr;
}

// A threat that asks for an answer now: one coming at an armed player is shot at, one that would
// see the player where it stands is hidden from.
std::unique_ptr<Goal> LevelPlay::Threatened(Context& context) {
    if (context.now - lastAnswer_ < kBetweenInterruptions) return nullptr;
    const Threat* closing = senses_.Closing(context.player, context.now, kShootWithin);
    if (closing && Senses::FallsToAShot(*closing) && Armed(context.player)) return std::make_unique<Shoot>(closing->body);
    // Hiding is from a threat that has not yet come for the player; one already coming is outrun
    // to the objective instead.
    const Threat* watching = senses_.Watching(context.player, context.player.feet, context.now);
    // One just come into sight is watched a moment first: hiding from one already on its way is no use.
    if (watching && watching->lastSeen >= context.now && !watching->MotionKnown() && !watching->standing) return nullptr;
    if (watching && !watching->Coming(context.now) &&
        FlatDistance(watching->position, context.player.feet) > kTooNearToHide)
        return std::make_unique<Hide>(watching->body);
    // A zombie heard near and not seen, where a turn of the head would show it: look.
    if (context.now - lastLook_ >= kBetweenLooks && context.hands.CanTurn()) {
        if (const Threat* heard = senses_.HeardUnseen(context.player, context.now, kLookWithin)) {
            lastLook_ = context.now;
            return std::make_unique<Look>(heard->body, heard->position);
        }
    }
    // One heard walking near behind a wall: let it come to a stand before going on (for a while).
    if (waited_ < kLongestWaiting) {
        if (const Threat* heard = senses_.HeardBehindCover(context.player, context.now, kWaitWithin)) {
            const double most = std::min(kWaitStep, kLongestWaiting - waited_);
            waited_ += most;
            return std::make_unique<Wait>(heard->body, most);
        }
    }
    return nullptr;
}

void LevelPlay::PlayLevel(Context& context) {
    // A threat coming near: run, and look at the way round it again as it moves.
    bool chased = false;
    for (const Threat& threat : senses_.Threats())
        chased |= threat.Coming(context.now) && FlatDistance(threat.position, context.player.feet) < kRunFrom;
    context.hands.SetRunning(chased);
    if (chased && context.now - lastRethink_ >= kRethinkEvery) {
        lastRethink_ = context.now;
        route_.Rethink(context.player.feet);
    }
    if (!answer_) answer_ = Threatened(context);
    if (answer_) {
        const Progress progress = answer_->Step(context);
        if (progress == Progress::Going) return;
        answer_.reset();
        lastAnswer_ = context.now;
        if (task_) task_->Resume(context);
        return;
    }
    if (!task_) ChooseTask(context);
    if (!task_) {
        context.hands.HoldView(context.player);
        return;
    }
    const Progress progress = task_->Step(context);
    if (progress == Progress::Going) return;
    if (progress == Progress::Failed && taskObject_ && !taskIsKey_) {
        const Use* use = dynamic_cast<const Use*>(task_.get());
        if (use && use->NoWay() && KeyToFetch(context.player)) {
            // Something locked is in the way: the keys lying about first, then this again.
            Log::Info("Autopilot: no way to " + taskObject_->name + " yet; looking for a key");
            unreachable_.insert(taskObject_.Get());
        } else {
            Log::Warning("Autopilot: cannot find a way to use " + taskObject_->name + "; going on without it");
            unreachable_.insert(taskObject_.Get());
            keysFetched_.insert(taskObject_.Get());  // and not tried again after a key
        }
    }
    if (taskIsKey_) {
        if (taskObject_) keysFetched_.insert(taskObject_.Get());
        // A door may be open now: the objectives put aside for want of a way are tried again.
        for (auto it = unreachable_.begin(); it != unreachable_.end();)
            it = keysFetched_.count(*it) ? std::next(it) : unreachable_.erase(it);
    }
    task_.reset();
    taskObject_.Reset();
    taskIsKey_ = false;
}

GameObject* LevelPlay::NextObjective() const {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting) return nullptr;
    for (const Ref<GameObject>& objective : setting->Objects)
        if (objective && objective->ActiveInHierarchy() && !unreachable_.count(objective.Get())) return objective.Get();
    return nullptr;
}

// The nearest key lying about that can be walked to and has not been fetched.
GameObject* LevelPlay::KeyToFetch(const PlayerView& player) const {
    GameObject* best = nullptr;
    float bestLength = 1e9f;
    for (Keys* key : Engine::Current().FindObjectsOfType<Keys>()) {
        GameObject& object = key->gameObject();
        if (keysFetched_.count(&object)) continue;
        const glm::vec3 at = object.transform.Position();
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({at.x, player.feet.y, at.z}, 1.0f, hit)) continue;
        const std::optional<float> length = Route::PathLength(player.feet, hit.position);
        if (length && *length < bestLength) {
            bestLength = *length;
            best = &object;
        }
    }
    return best;
}

void LevelPlay::ChooseTask(Context& context) {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting || !manager_) return;
    if (GameObject* objective = NextObjective()) {
        Log::Info("Autopilot: heading for " + objective->name);
        task_ = std::make_unique<Use>(Ref<GameObject>(objective));
        taskObject_ = objective;
        return;
    }
    if (!unreachable_.empty()) {
        if (GameObject* key = KeyToFetch(context.player)) {
            const glm::vec3 at = key->transform.Position();
            NavMeshHit hit;
            NavMesh::SamplePosition({at.x, context.player.feet.y, at.z}, 1.0f, hit);
            Log::Info("Autopilot: fetching " + key->name);
            task_ = std::make_unique<Reach>(hit.position, 0.25f);
            taskObject_ = key;
            taskIsKey_ = true;
            return;
        }
    }
    if (manager_->levelCompleteCheck) return;
    if (setting->OpenButton && setting->OpenButton->ActiveInHierarchy()) {
        Ref<GameObject> button = setting->OpenButton;
        task_ = std::make_unique<Tap>(button, button->name);
        return;
    }
    // The open-able object once the level is armed, else the finish point.
    const GameObject* goal = nullptr;
    for (const Ref<GameObject>& object : setting->EnvironemtnObjects) {
        if (!object || !object->ActiveInHierarchy()) continue;
        if (object->CompareTag("OpenAbleObject") && manager_->grabed) goal = object.Get();
        if (object->CompareTag("Finish") && !goal) goal = object.Get();
    }
    if (!goal) return;
    glm::vec3 centre = goal->transform.Position();
    if (const BoxCollider* box = goal->GetComponent<BoxCollider>()) centre = goal->transform.TransformPoint(box->center);
    NavMeshHit hit;
    if (!NavMesh::SamplePosition({centre.x, context.player.feet.y, centre.z}, 1.5f, hit)) {
        if (!exitAnnounced_) Log::Warning("Autopilot: no way into " + goal->name);
        exitAnnounced_ = true;
        return;
    }
    if (!exitAnnounced_) Log::Info("Autopilot: walking into " + goal->name);
    exitAnnounced_ = true;
    task_ = std::make_unique<Reach>(hit.position, kStandTolerance);
}

bool LevelPlay::Result(Context& context) {
    if (!UiManager::Instance) return false;
    const GameObject* complete = UiManager::Instance->LevelCompleteScreen.Get();
    const GameObject* failed = UiManager::Instance->LevelFailedScreen.Get();
    bool firstSight = false;
    Ref<GameObject> button;
    if (complete && complete->ActiveInHierarchy()) {
        if (!completeSeen_) {
            completeSeen_ = firstSight = true;
            Log::Info("Autopilot: level " + std::to_string(CurrentLevelNumber()) + " completed");
        }
        if (options_.lastLevel > 0 && CurrentLevelNumber() >= options_.lastLevel) {
            context.hands.HoldView(context.player);
            return firstSight;
        }
        if (const LevelCompleteHandler* screen = complete->GetComponent<LevelCompleteHandler>())
            button = screen->NextLevelBtn;
    } else if (failed && failed->ActiveInHierarchy() && options_.restartFailedLevels) {
        if (const levelFailedHandler* screen = failed->GetComponent<levelFailedHandler>()) button = screen->RestartBtn;
    }
    if (!button) {
        context.hands.HoldView(context.player);
        return firstSight;
    }
    Tap tap(button, button->name);
    if (tap.Step(context) == Progress::Done) Enter(Stage::Leaving);
    return firstSight;
}

struct Autopilot::Brain {
    AutopilotOptions options;
    std::deque<std::string> pendingTaps;
    std::int64_t frame = 0;
    std::int64_t lastTapFrame = -100;
    double lastDelta = 0.0;
    int levelsCompleted = 0;
    bool sprintHeld = false;
    Hands hands;
    Ref<PlayerController> controller;
    std::unique_ptr<LevelPlay> level;
    Transcript transcript;

    void Feed(InputState& state, const Clock& clock);
    void MenuTaps();
};

void Autopilot::Brain::Feed(InputState& state, const Clock& clock) {
    frame = clock.frameCount;
    hands.NewFrame(lastDelta);

    MenuTaps();
    PlayerManager* current = PlayerManager::instance.Get();
    if (current && (!level || !level->Current(current))) {
        // A new level (or the same one again): everything about the last one is dropped with it.
        level = std::make_unique<LevelPlay>(*current, options);
        controller.Reset();
        hands.Interrupt();
    }
    if (!current) level.reset();
    if (level) {
        if (!controller) controller = FindObjectOfType<PlayerController>();
        if (const std::optional<PlayerView> player = Observe(controller)) {
            // The route is the level's, carried inside it; the context lends it to the goals.
            Route& route = level->RouteForGoals();
            Context context{*player, clock.gameTime, frame, hands, route, level->SensesForGoals(), lastTapFrame};
            if (level->Play(context)) ++levelsCompleted;
        }
    }

    const Controls& out = hands.out;
    const std::pair<InputAxis, float> axes[] = {{InputAxis::Horizontal, out.move.x},
                                                {InputAxis::Vertical, out.move.y},
                                                {InputAxis::MouseX, out.look.x},
                                                {InputAxis::MouseY, out.look.y}};
    for (const auto& [axis, value] : axes) {
        state.SetAxis(axis, value);
        transcript.Axis(frame, axis, value);
    }
    for (const auto& [pressed, button] : {std::pair{out.use, InputButton::Use}, std::pair{out.fire, InputButton::Fire1}}) {
        if (!pressed) continue;
        state.TapButton(button);
        transcript.Tap(frame, button);
    }
    if (out.sprint != sprintHeld) {
        sprintHeld = out.sprint;
        if (sprintHeld) state.PressButton(InputButton::Sprint); else state.ReleaseButton(InputButton::Sprint);
        transcript.Hold(frame, InputButton::Sprint, sprintHeld);
    }
    if (out.tap) {
        state.TapPointer(*out.tap, true);
        transcript.TapPointer(frame, *out.tap);
        lastTapFrame = frame;
    }
    lastDelta = clock.deltaTime;
}

void Autopilot::Brain::MenuTaps() {
    if (pendingTaps.empty() || frame - lastTapFrame <= kTapGap) return;
    const GameObject* object = GameObject::Find(pendingTaps.front());
    if (!object || !hands.TapOn(*object)) return;
    Log::Info("Autopilot: tapping " + pendingTaps.front());
    pendingTaps.pop_front();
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
