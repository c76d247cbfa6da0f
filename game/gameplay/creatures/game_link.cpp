// The game-side answers the creatures and hazards rely on.
#include "game/gameplay/creatures/game_link.h"

#include <any>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>

#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/core/outcome_cause.h"
#include "game/gameplay/core/singleton.h"
#include "game/gameplay/player/game_state_query.h"
#include "game/gameplay/player/player_controller.h"
#include "game/services/sound/sound_controller.h"

namespace GameLink {

namespace {
// Connects hazards, creatures and goals to the play state, the event bus and the sound controller
// through free functions. Two pieces of state outlive each call: an optional play-state probe, and
// the type and object name of the first source that made the character let go. Raise writes that
// record, and it stays until ClearFirstCause empties it, so it can span several events.
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

bool IsPlaying() {
  // An empty std::function tests false, so without a probe the real game state answers; calling an
  // empty one would throw.
  if (Probe()) return Probe()();
  return IsPlayingGame();
}

void SetPlayingProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

bool IsPlayerTagged(const Engine::GameObject* object) { return object != nullptr && object->CompareTag("Player"); }

Engine::GameObject* FindCharacter(Engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  PlayerController* player = object->GetComponentInParent<PlayerController>(true);
  return player != nullptr ? player->gameObject() : nullptr;
}

namespace {
std::string& Cause() {
  static std::string cause;
  return cause;
}
std::string& CauseObject() {
  static std::string name;
  return name;
}
std::string TypeName(const Engine::Component& component) {
  // typeid on a polymorphic reference gives the derived type, so a caller passing this from a base
  // method is still recorded under its concrete class.
  const char* mangled = typeid(component).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && plain != nullptr) ? plain : mangled;
  // The demangler allocates its result with malloc, so it is freed here once name holds a copy;
  // freeing null does nothing.
  std::free(plain);
  return name;
}
}  // namespace

void Raise(Pattern::Observer::EventName eventName, const Engine::Component* source) {
  using Pattern::Observer::EventName;
  std::any payload;
  if (source != nullptr) {
    // Only the first drop is kept: if a saw releases the hand and water does so later, the saw
    // stays recorded. The event itself is dispatched both times.
    if (eventName == EventName::OnReleaseHand && Cause().empty()) {
      Cause() = TypeName(*source);
      CauseObject() = source->gameObject() != nullptr ? source->gameObject()->name() : std::string();
    } else if (eventName == EventName::OnWinGame) {
      payload = OutcomeCause{OutcomeCause::Kind::Goal, TypeName(*source)};
    } else if (eventName == EventName::OnLoseGame) {
      payload = OutcomeCause{OutcomeCause::Kind::Hazard, TypeName(*source)};
    }
  }
  EventDispatcher::Dispatch(eventName, payload);
}

const std::string& FirstCause() { return Cause(); }
const std::string& FirstCauseObject() { return CauseObject(); }
void ClearFirstCause() {
  Cause().clear();
  CauseObject().clear();
}

void PlayFX(SoundType type) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(type);
}

void ShowEffect(Engine::GameObject* effect, const Engine::Vector3* position) {
  if (effect == nullptr) return;
  // Moved before it is switched on, so whatever starts on activation starts at the new place.
  if (position != nullptr) effect->transform()->SetPosition(*position);
  effect->SetActive(true);
}

}  // namespace GameLink
