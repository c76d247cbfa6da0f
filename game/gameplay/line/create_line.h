// The line drawer: turns the finger's movement after the level's first touch into the drawn line (points every
// 0.2 units once the finger is more than 0.15 from the last point, never across a "ForbiddenArea"), hands the
// points to the tray when the finger lifts, and shows the tutorials and hint lines at a level's start.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "game/gameplay/core/event_name.h"
#include "game/gameplay/line/data_finger.h"
#include "game/gameplay/line/hint_file.h"
#include "game/gameplay/line/turtorial.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"

class CreateLine : public Engine::MonoBehaviour {
public:
  static constexpr float MinFingerTravel = 0.15f;
  static constexpr float FillSpacing = 0.2f;
  static constexpr float LeadIn = 0.01f;
  static constexpr const char* ForbiddenAreaTag = "ForbiddenArea";
  // How long a level start waits for the packaged hint file.
  static constexpr int HintReadTimeoutMilliseconds = 1000;

  Engine::TemplateRef<Engine::GameObject> line;
  Engine::TemplateRef<Engine::GameObject> HintLine;
  Engine::Ref<Engine::GameObject> CurrentLine;
  std::vector<Engine::Ref<Turtorial>> turtorials;
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  std::vector<Engine::Ref<Engine::LineRenderer>> listHintLine;
  std::vector<Engine::Vector3> fingerPositions;
  float offsetTime = 0.08f;
  bool startDraw = false;
  bool showHint = false;
  bool canDraw = false;
  Engine::Ref<Engine::Camera> camlevel;

  // The points that fill the segment: every minDistance from posStart (excluded), always ending with posDis.
  static std::vector<Engine::Vector2> CaculatorPos(Engine::Vector2 posStart, Engine::Vector2 posDis,
                                                   float minDistance);
  // The lines of the level's packaged hint file; empty when it cannot be read.
  static std::vector<std::string> GetAllLineHintsLevel(int currentLevel);
  // The hint lines of the level with at least one point each; lines with bad numbers are left out with a
  // warning that names the file, the line and what is wrong.
  static std::vector<HintFile::ParsedLine> HintLinesOf(int level);
  // Whether a straight segment crosses an area the line may not cross.
  static bool CrossesForbiddenArea(Engine::Vector2 from, Engine::Vector2 to);

  void ShowHint();
  void HideHints();
  void GetDataTurtorial();
  void Drawline();
  bool IsPointerOverUIObject() const;
  // Design aid: writes the current line's renderer points as the current level's hint file in the
  // streaming-assets folder; returns false (logged) when it cannot be written.
  bool SaveHint();

  void OnEnable() override;
  void OnDisable() override;
  // The drawing step runs after every Update of the frame, so a touch the tray turns into a line start in this
  // frame is already seen (a press and release in one frame completes the line at once).
  void LateUpdate() override;

private:
  void OnMapLevelInitCompleteEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnStartDrawEvent(Pattern::Observer::EventName name, const std::any& data);
  void PrepareLevelEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnWinGameEvent(Pattern::Observer::EventName name, const std::any& data);
  void OnStartGameEvent(Pattern::Observer::EventName name, const std::any& data);
  void AddPoint(Engine::Vector2 point);
  static Engine::Vector3 PointerWorldPosition();
  void ShowTutorial(std::size_t index);
};
