#include "document/editor.h"

namespace trq {

EditResult Editor::Delete() { BeginCommand(); return EndCommand(); }
EditResult Editor::DeleteSlots() { BeginCommand(); return EndCommand(); }
EditResult Editor::DeletePanelChannel() { BeginCommand(); return EndCommand(); }
EditResult Editor::DeleteRows() { BeginCommand(); return EndCommand(); }
EditResult Editor::InsertEmptySlot() { BeginCommand(); return EndCommand(); }
EditResult Editor::AddTransponder(std::unique_ptr<TTrq_tp>) { BeginCommand(); return EndCommand(); }
EditResult Editor::Clear() { BeginCommand(); return EndCommand(); }
EditResult Editor::MoveTo(std::string_view) { BeginCommand(); return EndCommand(); }
void Editor::MoveSelectedSlots(int) {}
EditResult Editor::Drop(int) { BeginCommand(); return EndCommand(); }
EditResult Editor::InsertChannelOnTransponder(std::string_view,
                                              const std::function<std::optional<NewChannelValues>(int)>&)
{
    BeginCommand();
    return EndCommand();
}

} // namespace trq
