// Section of Zelvane::C: delays, canvas-group fades, renderer flicker, timers on components, and the helper
// library's own time scales with the frame/duration conversions built on them.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_timing.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // Which of the helper library's scales applies: Default reads `timeScale`, GameCinematic `timeScaleCinematic`,
  // Unscaled none.
  enum class ETimeScale : int { Default = 0, Unscaled = 1, GameCinematic = 2 };

  // Set before first use; the application may change them, nothing in the framework does.
  static inline float timeScale = 1.0F;
  static inline float timeScaleCinematic = 1.0F;
  // Frames per second assumed by FramesToDuration.
  static inline int ReferenceFPS = 30;

  // ---- Time scales ----------------------------------------------------------------------------------------

  // `timeScale` for Default, `timeScaleCinematic` for GameCinematic, 1 for Unscaled and any other value.
  static float GetTimeScale(ETimeScale kind);
  static float AdjustDeltaTime(float deltaTime, ETimeScale kind = ETimeScale::Default);
  // The duration stretched by the scale (duration / scale); 0 when the scale is 0 or below.
  static float AdjustDuration(float duration, ETimeScale kind = ETimeScale::Default);
  // frames / ReferenceFPS in single precision (a ReferenceFPS of 0 gives infinity, not a trap).
  static float FramesToDuration(int frames);

  // ---- Delays ---------------------------------------------------------------------------------------------

  // A routine (not started) that adds AdjustDeltaTime(engine scaled frame time, kind) after each frame until the
  // sum reaches `delay`; a delay of 0 or less ends on its first step. Unscaled only drops the helper's own scale:
  // the engine's time scale still applies.
  static Engine::Routine ExecuteDelay(float delay, ETimeScale kind = ETimeScale::Default);
  // Starts on `component` an engine routine that calls `action` after `delay` seconds of scaled game time
  // (at the earliest next frame, also for a delay of 0). Stopping the component's routines first drops the call.
  // Raises ArgumentNullException("component") for a null component.
  static Engine::Coroutine Delay(Engine::MonoBehaviour* component, float delay, std::function<void()> action);
  // The same in real (unscaled) time.
  static Engine::Coroutine DelayRealtime(Engine::MonoBehaviour* component, float delay, std::function<void()> action);

  // ---- Fades ----------------------------------------------------------------------------------------------

  // Start an untagged fade of the group's alpha towards `endValue` on the routine scheduler's per-frame segment,
  // after `delay` seconds of that segment's clock when delay is not 0. Each frame the alpha moves by the unscaled
  // frame time x speed; once it has reached or passed `endValue` it is set to exactly `endValue` and the fade ends.
  // A group destroyed meanwhile ends the fade with the engine's missing-object error (logged by the scheduler).
  // `endValue` is taken within the alpha's range [0, 1], so a fade towards a value the group cannot hold still
  // ends; a speed that is not above 0 (or NaN) could never arrive and raises ArgumentOutOfRangeException("speed").
  // Raises ArgumentNullException("canvasGroup") for a null group.
  static Engine::CoroutineHandle FadeOut(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed,
                                         float delay = 0.0F);
  static Engine::CoroutineHandle FadeIn(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed,
                                        float delay = 0.0F);
  // The bare fade routines, not started (the same argument checks).
  static Engine::Routine IEFadeOutImpl(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed);
  static Engine::Routine FadeInImpl(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed);

  // ---- Flicker --------------------------------------------------------------------------------------------

  // A routine (not started) that alternates the renderer's own material colour ("_Color") between flickerColor
  // and initialColor, `flickerSpeed` seconds of scaled time each, until `flickerDuration` seconds of game time
  // have passed, and then leaves initialColor. Ends at once, changing nothing, for a missing renderer, a material
  // without "_Color" or equal colours. A speed of 0 or less switches once per frame.
  static Engine::Routine Flicker(Engine::Renderer* renderer, Engine::Color initialColor, Engine::Color flickerColor,
                                 float flickerSpeed, float flickerDuration);

  // ---- Timers ---------------------------------------------------------------------------------------------

  // A timer advanced once per frame (after Update, with the engine's routines) by the scaled or the real frame
  // time, starting the frame after it was registered. Each advance passes the elapsed time to `onUpdate`; once
  // the elapsed time reaches the duration `onComplete` runs and the timer is done, or, when looped, starts over.
  // It is cancelled when its owner (if any) is destroyed. Callbacks are guarded: an exception is logged.
  class Timer {
  public:
    using UpdateCallback = std::function<void(float)>;

    static std::shared_ptr<Timer> Register(float duration, std::function<void()> onComplete,
                                           UpdateCallback onUpdate = {}, bool isLooped = false,
                                           bool useRealTime = false, Engine::MonoBehaviour* autoDestroyOwner = nullptr);
    // Stop every registered timer (their callbacks are not called).
    static void CancelAllRegisteredTimers();

    void Cancel() noexcept { cancelled_ = true; }
    void Pause() noexcept { paused_ = true; }
    void Resume() noexcept { paused_ = false; }

    float duration() const noexcept { return duration_; }
    bool isLooped() const noexcept { return looped_; }
    bool usesRealTime() const noexcept { return realTime_; }
    bool isCompleted() const noexcept { return completed_; }
    bool isPaused() const noexcept { return paused_; }
    bool isCancelled() const noexcept { return cancelled_; }
    // Completed, cancelled, or its owner destroyed.
    bool isDone() const noexcept;
    float GetTimeElapsed() const noexcept { return elapsed_; }
    float GetTimeRemaining() const noexcept { return duration_ - elapsed_; }

    Timer(float duration, std::function<void()> onComplete, UpdateCallback onUpdate, bool isLooped, bool useRealTime,
          Engine::MonoBehaviour* owner);

  private:
    // Advances by one frame's time (called by the per-frame driver).
    void Advance(float frameTime);

    float duration_;
    std::function<void()> onComplete_;
    UpdateCallback onUpdate_;
    bool looped_;
    bool realTime_;
    bool hasOwner_;
    Engine::Ref<Engine::MonoBehaviour> owner_;
    int registeredFrame_;
    float elapsed_ = 0.0F;
    bool completed_ = false;
    bool paused_ = false;
    bool cancelled_ = false;

    friend class C;
  };

  // Registers a timer owned by `component` with the duration, callbacks and flags given, and returns it.
  static std::shared_ptr<Timer> AttachTimer(Engine::MonoBehaviour* component, float duration,
                                            std::function<void()> onComplete, Timer::UpdateCallback onUpdate = {},
                                            bool isLooped = false, bool useRealTime = false);

private:
  // Advances every registered timer by this frame's time; the per-frame hook.
  static void AdvanceTimers();

public:
