#include "document/editor.h"

namespace trq {

EditResult Editor::Undo() { BeginCommand(); return EndCommand(); }
EditResult Editor::UndoChannelStep() { BeginCommand(); return EndCommand(); }
EditResult Editor::UndoTransponderStep() { BeginCommand(); return EndCommand(); }

} // namespace trq
