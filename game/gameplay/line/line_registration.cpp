// Field tables of the line drawer and the tutorial panel.
#include "game/gameplay/line/line_registration.h"

#include "game/gameplay/line/create_line.h"
#include "game/gameplay/line/turtorial.h"
#include "platform/assets/component_registration.h"

// Each string is the key a member is registered under, so renaming the member alone leaves the key
// as it was.
ZELVANE_COMPONENT(Turtorial) { fields.Add("Turto", &Turtorial::Turto).Add("isinit", &Turtorial::isinit); }

ZELVANE_COMPONENT(CreateLine) {
  fields.Add("line", &CreateLine::line)
      .Add("HintLine", &CreateLine::HintLine)
      .Add("CurrentLine", &CreateLine::CurrentLine)
      .Add("turtorials", &CreateLine::turtorials)
      .Add("lineRenderer", &CreateLine::lineRenderer)
      .Add("offsetTime", &CreateLine::offsetTime)
      .Add("camlevel", &CreateLine::camlevel);
}

// Names the types whose field tables stand above; a new component needs both a table and a line
// here.
void RegisterLineComponents() {
  ZELVANE_USE_COMPONENT(Turtorial);
  ZELVANE_USE_COMPONENT(CreateLine);
}
